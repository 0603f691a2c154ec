// Handles the UI events the chat window fires for the game: sending a chat
// line (1) or the channel filter (2), the level query (4) and the bubble
// query (8).
#pragma once

#include "tavrin/UiEventSubscription.h"

constexpr int kChatPacketCapacity = 1024;

class ChatController {
public:
    virtual ~ChatController() = default;

    bool Init();
    void SubscribeAll();

    void OnSendChat(UiWord record, UiWord length, int extra);
    void OnSendFilter(UiWord record, UiWord length, int extra);
    void OnLevelQuery(UiWord word1, UiWord word2, int extra);
    void OnBubbleQuery(UiWord record, UiWord length, int extra);

private:
    // Member order is the unsubscribe order reversed.
    UiEventSubscription m_SendFilter;
    UiEventSubscription m_SendChat;
    UiEventSubscription m_LevelQuery;
    UiEventSubscription m_BubbleQuery;
};
