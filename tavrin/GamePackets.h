// Sending one packet to the game server through the host's network sender.
#pragma once

#include <cstdint>

// Header and payload in a zero-filled buffer of capacity bytes. A payload
// that does not fit sends nothing (false) rather than a header that claims
// a record it lacks; so does a host without a network sender.
bool SendGamePacket(std::uint16_t opcode, const std::uint8_t* payload, int length, int capacity);
