// Passes incoming chat records (game event 88) and announcements (89) on
// to the chat window as UI events 3 and 5.
#pragma once

#include "tavrin/GameEventDelegate.h"

class ChatObserver {
public:
    // False without the game-state hub.
    bool Init();
    void Release();

    void OnChatRecord(const void* data, int length, int extra);
    void OnAnnouncement(const void* data, int length, int extra);

private:
    GameEventDelegate m_ChatDelegate;
    GameEventDelegate m_AnnounceDelegate;
};
