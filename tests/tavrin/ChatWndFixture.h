// A running module with its chat window, as the game runs it: the host's
// hubs, the window script, an emote table with two emotes, and helpers that
// type, press keys and read what left and what the chat view shows.
#pragma once

#include <string>
#include <vector>

#include "tavrin/ChatWnd.h"
#include "tavrin/LibraryLoader.h"
#include "tavrin/WireRecords.h"
#include "tests/tavrin/TavrinTestFixture.h"

class ITavrin;

class NoLibraryFiles : public ILibraryLoader {
public:
    void* Load(const std::string&) override { return nullptr; }
    void* Symbol(void*, const char*) override { return nullptr; }
};

class ChatWndTest : public TavrinHostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Type(const std::string& text);
    // Enter in the focused input line, as the game delivers the key.
    void PressEnter();
    std::string Input() const;
    // The chat records sent as packet 88, in order.
    std::vector<ChatRecord> Sent() const;
    // The chat view's lines as a person reads them.
    std::vector<std::string> Shown() const;
    std::string LastShown() const;
    // The floating notice's lines joined, oldest first (a long notice
    // takes several lines).
    std::string FloatText() const;
    XItemContainer& View() const { return *wnd->GetChatView()->GetItemContainer(); }
    void Receive(std::uint32_t channel, std::uint64_t sender, const std::string& text);

    ITavrin* module = nullptr;
    ChatWnd* wnd = nullptr;
    NoLibraryFiles libraries;
};

// "(" tag ")" CR sender LF text, the form of a received player line.
std::string PlayerLine(const char8_t* tag, const char8_t* sender, const std::string& text);
