/*
 * Looks the sender up through g_pGlobal on each call, before building anything; true means the
 * packet was handed to Send, not that it arrived.
 */
#include "tavrin/GamePackets.h"

#include "tavrin/TavrinGlobals.h"
#include "tavrin/WireRecords.h"

bool SendGamePacket(std::uint16_t opcode, const std::uint8_t* payload, int length, int capacity) {
    INetSender* net = g_pGlobal ? g_pGlobal->m_pNetSender : nullptr;
    if (!net) return false;
    std::vector<std::uint8_t> packet = BuildPacket(opcode, payload, length, capacity);
    if (packet.empty()) return false;
    net->Send(packet.data(), static_cast<int>(packet.size()));
    return true;
}
