// The chat window's incoming-record event with any record of any length,
// as the hub hands it: a heap copy of exactly that length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "HeadlessGame.h"
#include "tavrin/UiEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrin_fuzz::HeadlessGame* game = &tavrin_fuzz::HeadlessGame::Get();
    if (!game->wnd) std::abort();
    std::vector<std::uint8_t> record(data, data + size);
    // A record from the player entity now and then, so the bubble runs.
    if (record.size() >= 12 && (record[0] & 0x80)) {
        record[0] &= 1;
        record[4] = tavrin_fuzz::kPlayerEntity;
        for (int i = 5; i < 12; ++i) record[static_cast<std::size_t>(i)] = 0;
    }
    bool taken =
        game->wnd->OnEvent(kUiIncomingChat, reinterpret_cast<UiWord>(record.data()), record.size());
    if (taken != (size >= 32)) std::abort();
    for (const HistoryEntry& e : game->wnd->History()->AllLines()) {
        if (e.text.size() > kReceivedTextLimit) std::abort();
    }
    game->Trim();
    return 0;
}
