// The chat window, window 101. Built so far: its tree of stock buttons and
// input lines, the chat pane with its view, the announcement bar and the
// consignment browser, the record set, and the UI events of incoming
// lines, announcements, the own name and the level value, and the
// floating notices.
#pragma once

#include <array>
#include <cstdint>

#include "hosts/tavrin/game/Global.h"
#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XEdit.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/ChatRecordSet.h"

class ConsignBrowserWnd;
class FloatNoticeWnd;
class NoticeBarWnd;

// GetWindowType of the chat window, so that a window 101 found on the
// desktop is only taken as the chat window when it is one.
constexpr int kChatWndType = 0x1001;
constexpr int kChatPaneId = 206;
constexpr int kNoticeBarId = 212;
constexpr int kConsignBrowserId = 213;
constexpr int kChatWndChildren = 13;
constexpr int kInputEditChild = 11;
constexpr int kTargetEditChild = 12;
constexpr std::size_t kReceivedTextLimit = 1023;

class ChatWndBase : public XMainWnd, public IUiEventListener {};

class ChatWnd : public ChatWndBase {
public:
    ChatWnd();
    ~ChatWnd() override;

    int GetWindowType() override { return kChatWndType; }
    bool IsTransparent() override { return false; }
    void LoadAllImage() override {}
    void ReleaseAllImage() override {}

    // Builds the window tree once; the window then belongs to the desktop.
    void Build(CPlexarHelper* helper, XDesktop* desktop, IResObject* res, int id,
               IResPackage* script);
    bool OnEvent(int event, UiWord word1, UiWord word2) override;

    // Hands a text to the floating notice; returns 1.
    int ShowFloatNotice(const std::string& text);
    void StartFloatNoticeTimer();

    XChat* GetChatView() const { return m_ChatView; }
    FloatNoticeWnd* GetFloatNotice() const { return m_FloatNotice; }
    XEdit* GetInputEdit() const { return m_InputEdit; }
    XEdit* GetTargetEdit() const { return m_TargetEdit; }
    NoticeBarWnd* GetNoticeBar() const { return m_NoticeBar; }
    ChatRecordSet& RecordSet() { return m_RecordSet; }
    ChatParser* Parser() { return m_Parser; }
    ChatLineInfo* LineInfo() { return m_LineInfo; }
    ChatHistoryStore* History() { return m_History; }
    XWindow* GetButton(int child) const;
    XMainWnd* GetChatPane() const { return m_ChatPane; }

private:
    bool OnIncomingChat(UiWord record, UiWord length);
    bool OnAnnouncement(UiWord record, UiWord length);
    bool OnOwnName();
    bool OnLevelValue(UiWord value);
    void BuildChatPane(IResPackage* script);
    void BuildTopWindows(IResPackage* script);

    std::array<XWindow*, 11> m_Buttons{};  // children 0..10, owned by this window
    std::array<IBitmap, 2> m_CopyOffImages{};
    std::array<IBitmap, 2> m_CopyOnImages{};
    CPlexarHelper* m_Helper = nullptr;  // module-wide object
    IResPackage* m_Script = nullptr;    // open for the process
    XMainWnd* m_ChatPane = nullptr;     // owned by the desktop
    ChatRecordSet m_RecordSet;
    ChatHistoryStore* m_History;
    ChatLineInfo* m_LineInfo;
    XDesktop* m_Desktop = nullptr;
    XEdit* m_InputEdit = nullptr;   // child 11
    XEdit* m_TargetEdit = nullptr;  // child 12
    int m_DisplayMode = 0;
    int m_AutoScroll = 1;
    int m_CopyMode = 0;
    XChat* m_ChatView = nullptr;              // child of the chat pane
    NoticeBarWnd* m_NoticeBar = nullptr;      // owned by the desktop
    FloatNoticeWnd* m_FloatNotice = nullptr;  // owned by the desktop
    ChatParser* m_Parser;
    IUiEventHub* m_UiHub = nullptr;  // the host's; it outlives the desktop's windows
};
