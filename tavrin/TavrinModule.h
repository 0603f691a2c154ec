// The module object the game receives as ITavrin.
#pragma once

#include "hosts/tavrin/game/ITavrin.h"
#include "tavrin/ChatController.h"
#include "tavrin/ChatObserver.h"
#include "tavrin/ConsignObserver.h"

class ChatWnd;

class TavrinModule : public ITavrin {
public:
    TavrinModule();
    TavrinModule(const TavrinModule&) = delete;
    TavrinModule& operator=(const TavrinModule&) = delete;
    void Release() override;
    bool RenderLine(XItemContainer* target, const char* text) override;
    virtual ~TavrinModule();

    bool Init();
    static void LoadSiftwell();

private:
    ChatObserver m_Observer;
    ChatController m_Controller;
    ConsignObserver m_Consign;
};

// Window 101 of the game desktop when it is the chat window, else null.
ChatWnd* FindChatWnd();
