// The history viewer (window 201): reads back every line received since
// the module loaded, one channel or all together, scrolls in steps of 200
// pixels and appends the whole history to a text file.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/ChatHistoryStore.h"

class ChatLineInfo;
class ChatParser;
class ChatRecordSet;

constexpr int kHistoryWndId = 201;
constexpr int kHistoryScrollStep = 200;
constexpr int kHistoryViewChild = 10;

class ChatHistoryWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // The record set is the chat window's and lives as long as it.
    void Bind(ChatRecordSet* set);
    bool IsTransparent() override { return false; }
    void OnActivate(int active) override;

    void ShowChannel(int channel);
    void ShowAll();
    void ShowSystem();
    void ShowList(std::vector<HistoryEntry> lines);
    void ShowLine(const std::string& text);
    void ShowPlainList(std::vector<HistoryEntry> lines);
    void ShowNotice(const std::string& text);
    void ScrollDown();
    void ScrollUp();
    // Appends every line, then CR LF, to "聊天记录.txt" in the current folder.
    void Export();
    void Close();

    XChat* View() const { return m_View; }
    std::uint32_t LastDeactivateTick() const { return m_LastDeactivate; }

private:
    void Relayout();
    // The six channel buttons, children 0..5.
    void ShowNearby() { ShowChannel(0); }
    void ShowTeam() { ShowChannel(1); }
    void ShowClan() { ShowChannel(2); }
    void ShowPrivate() { ShowChannel(3); }
    void ShowWorld() { ShowChannel(4); }
    void ShowRumour() { ShowChannel(5); }

    XChat* m_View = nullptr;                // child 10
    ChatHistoryStore* m_History = nullptr;  // in the chat window's record set
    ChatLineInfo* m_LineInfo = nullptr;
    ChatParser* m_Parser = nullptr;
    std::uint32_t m_LastDeactivate = 0;
};
