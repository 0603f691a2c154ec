/*
 * Answers the events that the chat window raises on the UI hub, using the game state and entity
 * table reached through g_pGlobal. Init posts the player's own name to the window and then binds
 * the four handlers. The two send handlers write the player's id into the window's record buffer
 * and pass it on as a game packet, while the two query handlers post their answer back to the
 * window. Hubs are looked up again for every event, and a missing one ends the handler without a
 * reply.
 */
#include "tavrin/ChatController.h"

#include <string>
#include <vector>

#include "tavrin/ChatLineInfo.h"
#include "tavrin/GamePackets.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WireRecords.h"

namespace {

IGameStateHub* GameHub() {
    return g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
}
IUiEventHub* UiHub() {
    return g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr;
}

// No record the game exchanges comes near this; a larger length is garbage.
constexpr UiWord kMaxRecordLength = 0x10000;

// Word2 of a UI event as a length; an impossible one is -1.
int LengthOf(UiWord word) {
    // Compared while still a UiWord, before the narrowing to int: 0x10000 passes, 0x10001 gives
    // -1, which the minimum lengths in the send handlers refuse.
    return word > kMaxRecordLength ? -1 : static_cast<int>(word);
}

}  // namespace

bool ChatController::Init() {
    IGameStateHub* hub = GameHub();
    if (IUiEventHub* ui = UiHub()) {
        const char* name = hub ? hub->GetOwnName() : "";
        // A missing hub or name goes out as an empty text, so the word is never a null pointer.
        ui->Post(kChatWindowId, kUiOwnName, reinterpret_cast<UiWord>(name ? name : ""), 0);
    }
    SubscribeAll();
    return true;
}

void ChatController::SubscribeAll() {
    IUiEventHub* ui = UiHub();
    m_SendChat.Bind(ui, kChatWindowId, kUiSendChat, this, &ChatController::OnSendChat);
    m_SendFilter.Bind(ui, kChatWindowId, kUiSendFilter, this, &ChatController::OnSendFilter);
    m_LevelQuery.Bind(ui, kChatWindowId, kUiLevelQuery, this, &ChatController::OnLevelQuery);
    m_BubbleQuery.Bind(ui, kChatWindowId, kUiBubbleQuery, this, &ChatController::OnBubbleQuery);
}

void ChatController::OnSendChat(UiWord record, UiWord length, int) {
    IGameStateHub* hub = GameHub();
    int n = LengthOf(length);
    // The whole 64-bit sender field must fit in the record before it is overwritten below.
    if (!hub || !record || n < ChatRecord::kSenderOffset + 8) return;
    auto* bytes = reinterpret_cast<std::uint8_t*>(record);
    // The id is written in place, so whatever sender the window filled in is replaced in its own
    // buffer.
    wire::PutU64(bytes + ChatRecord::kSenderOffset, hub->GetOwnId());
    SendGamePacket(kOpChat, bytes, n, kChatPacketCapacity);
}

void ChatController::OnSendFilter(UiWord record, UiWord length, int) {
    IGameStateHub* hub = GameHub();
    int n = LengthOf(length);
    // A filter record begins with the id, so 8 bytes are the least it can have.
    if (!hub || !record || n < 8) return;
    auto* bytes = reinterpret_cast<std::uint8_t*>(record);
    wire::PutU64(bytes, hub->GetOwnId());
    SendGamePacket(kOpFilter, bytes, n, kChatPacketCapacity);
}

void ChatController::OnLevelQuery(UiWord, UiWord, int) {
    IGameStateHub* hub = GameHub();
    if (!hub) return;
    std::int32_t v = hub->GetAttribute(kAttrLevel);
    // Vitality under a fifth of the reference replaces the level by 9. With a reference of 100, 19
    // gives 95 and so 9, while 20 gives exactly 100 and keeps the level.
    std::int64_t vitality = hub->GetAttribute(kAttrVitality);
    std::int64_t reference = hub->GetAttribute(kAttrVitalityRef);
    // 64 bits: vitality × 5 overflows 32 bits for large values.
    if (vitality * 5 < reference) v = 9;
    if (v == 0) return;
    if (IUiEventHub* ui = UiHub()) {
        // The step through 32 unsigned bits keeps a negative value from being sign-extended in a
        // wider word.
        ui->Post(kChatWindowId, kUiLevelValue, static_cast<UiWord>(static_cast<std::uint32_t>(v)),
                 0);
    }
}

void ChatController::OnBubbleQuery(UiWord record, UiWord length, int) {
    auto chat = ChatRecord::Decode(reinterpret_cast<const std::uint8_t*>(record), LengthOf(length));
    if (!chat) return;
    if (chat->channel != kChannelNearby && chat->channel != kChannelTeam) return;
    IEntityTable* table = g_pGlobal ? g_pGlobal->m_pEntityTable : nullptr;
    IEntityLookup* lookup = table ? table->GetLookup() : nullptr;
    IGameEntity* entity = lookup ? lookup->FindEntity(chat->sender) : nullptr;
    // Only a player entity that is currently found under the sender's id can have a bubble.
    if (!entity || entity->GetKind() != kEntityKindPlayer) return;
    IPropertySet* set = entity->GetPropertySet();
    if (!set) return;
    void* slot = nullptr;
    if (!set->Query(kPropertyBubbleSlot, &slot, 0) || !slot) return;
    IUiEventHub* ui = UiHub();
    if (!ui) return;
    // The text is handed on as a terminated copy that lives through the
    // synchronous post, so a record without a terminator is never read past.
    ui->Post(kChatWindowId, kUiBubble, reinterpret_cast<UiWord>(slot),
             reinterpret_cast<UiWord>(chat->text.c_str()));
}
