/*
 * Turns two kinds of game event into posts to the chat window. Init binds and subscribes one
 * delegate per event, and each handler passes the record's pointer and length on as two plain
 * words without copying the bytes. The UI hub is looked up for each event, so an event that finds
 * none is dropped.
 */
#include "tavrin/ChatObserver.h"

#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WireRecords.h"

namespace {

IUiEventHub* UiHub() {
    return g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr;
}

}  // namespace

bool ChatObserver::Init() {
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    if (!hub) return false;
    m_ChatDelegate.Bind(this, &ChatObserver::OnChatRecord);
    m_ChatDelegate.Subscribe(hub, kGameEventChat);
    m_AnnounceDelegate.Bind(this, &ChatObserver::OnAnnouncement);
    m_AnnounceDelegate.Subscribe(hub, kGameEventAnnounce);
    return true;
}

void ChatObserver::Release() {
    m_ChatDelegate.Unsubscribe();
    m_AnnounceDelegate.Unsubscribe();
}

void ChatObserver::OnChatRecord(const void* data, int length, int) {
    if (!data || length < ChatRecord::kHeadSize) return;
    if (IUiEventHub* ui = UiHub()) {
        ui->Post(kChatWindowId, kUiIncomingChat, reinterpret_cast<UiWord>(data),
                 static_cast<UiWord>(length));
    }
}

void ChatObserver::OnAnnouncement(const void* data, int length, int) {
    // Length 0 passes, so an empty announcement is still posted.
    if (!data || length < 0) return;
    if (IUiEventHub* ui = UiHub()) {
        ui->Post(kChatWindowId, kUiAnnouncement, reinterpret_cast<UiWord>(data),
                 static_cast<UiWord>(length));
    }
}
