// The receive path of game events 88, 89 and 173: the first byte picks the
// event, the rest is the payload, of any length and content. The hub hands
// the module a heap copy of exactly that length, so any read outside it is
// caught.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "HeadlessGame.h"

namespace {

constexpr int kEvents[] = {88, 89, 173};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    tavrin_fuzz::HeadlessGame& game = tavrin_fuzz::HeadlessGame::Get();
    int event = kEvents[data[0] % 3];
    std::vector<std::uint8_t> payload(data + 1, data + size);
    // Most chat records name the player entity, so the bubble path runs too.
    if (event == 88 && payload.size() >= 12 && (data[0] & 0x80)) {
        payload[4] = tavrin_fuzz::kPlayerEntity;
        for (int i = 5; i < 12; ++i) payload[static_cast<std::size_t>(i)] = 0;
    }
    game.host.state.InjectPacket(event, payload);
    game.Trim();
    return 0;
}
