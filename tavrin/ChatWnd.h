// The chat window, window 101: the toolbar buttons and the two input lines
// are its children; every other window of the module is a window of the
// desktop that this window builds once and then only links to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/tavrin/game/Global.h"
#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/ChatCommands.h"
#include "tavrin/ChatRecordSet.h"
#include "tavrin/IChatOutput.h"

class ChannelFilterWnd;
class ChannelSelectWnd;
class ChatHistoryWnd;
class ChatInputEdit;
class ChatPaneWnd;
class FacePanelWnd;
class FloatNoticeWnd;
class ImeSelectWnd;
class NameMenuWnd;
class NoticeBarWnd;
class PingMeterWnd;
class PopupListWnd;
class PrivateTargetEdit;
class PrivateTargetListWnd;
struct ChatRecord;

// GetWindowType of the chat window, so that a window 101 found on the
// desktop is only taken as the chat window when it is one.
constexpr int kChatWndType = 0x1001;
constexpr int kNoticeBarId = 212;
constexpr int kConsignBrowserId = 213;
constexpr int kChatWndChildren = 13;
constexpr int kChatWndButtons = 11;
constexpr int kInputEditChild = 11;
constexpr int kTargetEditChild = 12;
constexpr int kFilterWndArg = 80;
// Received text kept of a record: the text buffer less its terminator.
constexpr std::size_t kReceivedTextLimit = 1023;
constexpr std::size_t kBubbleTextLimit = 1000;
constexpr std::size_t kInputLineLimit = 250;
// The outgoing record is 1024 bytes; its text starts at 32 and ends with a
// terminator, and the whole record stays within 1018 bytes.
constexpr std::size_t kOutRecordSize = 1024;
constexpr std::size_t kOutRecordLimit = 1018;
constexpr std::size_t kOutTextLimit = kOutRecordLimit - 33;
constexpr std::uint32_t kEnterGuardMs = 80;
constexpr std::size_t kFilterOutputSize = 256;
constexpr std::int32_t kEmoteLevel = 30;
constexpr int kModShiftOnly = 1;

// The toolbar buttons by child index of the window-101 resource.
enum ChatWndChild {
    kFaceChild = 0,
    kDisplayChild = 1,
    kHistoryChild = 2,
    kCopyChild = 3,
    kScrollChild = 4,
    kSettingsChild = 5,
    kPaneChild = 6,
    kChannelChild = 7,
    kTargetListChild = 8,
    kSayListChild = 9,
    kImeChild = 10,
};

class ChatWndBase : public XMainWnd, public IUiEventListener {};

class ChatWnd : public ChatWndBase, public IChatOutput {
public:
    ChatWnd();
    ~ChatWnd() override;

    int GetWindowType() override { return kChatWndType; }
    bool IsTransparent() override { return false; }
    void LoadAllImage() override {}
    void ReleaseAllImage() override {}
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseUp(int button, int flags, XPoint pt) override;
    int OnKeyDown(int key, int modifiers) override;
    int OnAccelKey(int key, int modifiers) override;
    void OnActivate(int active) override;

    // Builds the window tree once; the window then belongs to the desktop.
    // A missing resource object skips its window, which stays null.
    void Build(CPlexarHelper* helper, XDesktop* desktop, IResObject* res, int id,
               IResPackage* script);
    bool OnEvent(int event, UiWord word1, UiWord word2) override;

    // IChatOutput
    void SendSystem(std::string text) override;
    void SendWhisper(std::string prefix, std::string target, std::string echoPrefix,
                     std::string text) override;
    void SendPrefixed(const std::string& prefix, const std::string& argument) override;
    void SendChat(const char* text) override;
    void ShowBoxedLine(const std::string& text) override;

    void OnEnter();
    void SendSystemRecord(const std::string& text);
    // Hands a text to the floating notice; returns 1.
    int ShowFloatNotice(const std::string& text);
    void StartFloatNoticeTimer();
    // Takes the events of window 101 from this hub (null: from none), and
    // no longer from the one before.
    void ListenTo(IUiEventHub* hub);
    void ShowLines(const std::vector<HistoryEntry>& lines);
    int ShowHistoryLine(const std::string& line);

    void ToggleChannelSelect();
    void TogglePane();
    void ToggleTargetList();
    void ToggleSayList();
    void ToggleImeSelect();
    void ToggleFacePanel();
    void ToggleHistoryWnd();
    void ToggleFilterWnd();
    void CycleDisplayFilter();
    void ToggleCopyMode();
    void ToggleAutoScroll();
    void OnTargetEnter();
    void OnMouseEnterWindow(XWindow* window);
    void OnInputLanguageChanged(XLanguageEvent event);
    void LeaveCopyMode();

    XChat* GetChatView() const { return m_ChatView; }
    FloatNoticeWnd* GetFloatNotice() const { return m_FloatNotice; }
    ChatInputEdit* GetInputEdit() const { return m_InputEdit; }
    PrivateTargetEdit* GetTargetEdit() const { return m_TargetEdit; }
    NoticeBarWnd* GetNoticeBar() const { return m_NoticeBar; }
    ChannelSelectWnd* GetChannelSelect() const { return m_ChannelSelect; }
    PingMeterWnd* GetPingMeter() const { return m_PingMeter; }
    PopupListWnd* GetSayList() const { return m_SayList; }
    PrivateTargetListWnd* GetTargetList() const { return m_TargetList; }
    ChatPaneWnd* GetChatPane() const { return m_ChatPane; }
    ImeSelectWnd* GetImeSelect() const { return m_ImeSelect; }
    FacePanelWnd* GetFacePanel() const { return m_FacePanel; }
    ChatRecordSet& RecordSet() { return m_RecordSet; }
    ChatParser* Parser() { return m_Parser; }
    ChatLineInfo* LineInfo() { return m_LineInfo; }
    ChatHistoryStore* History() { return m_History; }
    ChatCommandManager& Commands() { return m_Commands; }
    // The toolbar button of a child index 0..10, null when it is missing.
    XButton* GetButton(int child) const;
    int GetCopyMode() const { return m_CopyMode; }
    int GetDisplayMode() const { return m_DisplayMode; }
    ChatHistoryWnd* GetHistoryWnd() const { return m_HistoryWnd; }
    ChannelFilterWnd* GetFilterWnd() const { return m_FilterWnd; }
    int GetAutoScroll() const { return m_AutoScroll; }
    std::uint32_t LastEnterTick() const { return m_LastEnterTick; }
    const std::array<std::uint8_t, kOutRecordSize>& OutRecord() const { return m_OutRecord; }

private:
    bool OnIncomingChat(UiWord record, UiWord length);
    bool OnAnnouncement(UiWord record, UiWord length);
    bool OnOwnName();
    bool OnLevelValue(UiWord value);
    bool OnBubble(UiWord slot, UiWord text);
    bool OnPrivateTarget(UiWord name);
    bool OnNotice(UiWord text);
    bool OnHistoryFilter(UiWord first, UiWord last);
    bool OnAppendInput(UiWord text);
    void ShowReceivedLine(const std::string& text, std::uint64_t sender, bool emote);
    void Rescroll(int rememberedPos);
    // Brings the chat view to its last line once, whatever auto-scroll says.
    void ScrollViewToEnd();

    void BuildButtons(IResObject* res);
    void BuildEdits(IResObject* res);
    void BuildPopups(IResPackage* script);
    void BuildTopWindows(IResPackage* script);
    void ConnectSignals();
    void RegisterAccelerators(XDesktop* desktop);
    IResObject* WindowResource(IResPackage* script, int id);

    void ShowRefusal(int result);
    void ShowNotice(const std::string& text);
    bool SendWhisperLine(const std::string& text, int channel);
    void WriteOutRecord(int channel, std::uint32_t tick, const std::string& text);
    void WriteOutText(int channel, const std::string& text);
    void FireOutRecord();
    void FocusInput();
    void SetInputText(const std::string& text);
    std::string InputText() const;
    std::string TargetText() const;

    XButton* m_DisplayButton = nullptr;  // the buttons are this window's children
    XButton* m_HistoryButton = nullptr;
    XButton* m_CopyButton = nullptr;
    XButton* m_ScrollButton = nullptr;
    XButton* m_SettingsButton = nullptr;
    XButton* m_PaneButton = nullptr;
    XButton* m_FaceButton = nullptr;
    XButton* m_ImeButton = nullptr;
    std::array<IBitmap, 2> m_CopyOffImages{};  // owned, freed by the destructor
    std::array<IBitmap, 2> m_CopyOnImages{};
    std::array<IBitmap, 2> m_ListMarkers{};  // the two lists' markers, owned here
    // The windows below are the desktop's; they live as long as it.
    ChannelFilterWnd* m_FilterWnd = nullptr;
    FacePanelWnd* m_FacePanel = nullptr;
    ChatHistoryWnd* m_HistoryWnd = nullptr;
    CPlexarHelper* m_Helper = nullptr;  // module-wide object
    IResPackage* m_Script = nullptr;    // open for the process
    ChatPaneWnd* m_ChatPane = nullptr;
    ChatRecordSet m_RecordSet;
    ChatHistoryStore* m_History;
    ChatLineInfo* m_LineInfo;
    XDesktop* m_Desktop = nullptr;
    XButton* m_ChannelButton = nullptr;
    ChatInputEdit* m_InputEdit = nullptr;       // child 11
    PrivateTargetEdit* m_TargetEdit = nullptr;  // child 12
    ChannelSelectWnd* m_ChannelSelect = nullptr;
    int m_DisplayMode = 0;
    int m_AutoScroll = 1;
    int m_FilterWndArg = kFilterWndArg;
    int m_CopyMode = 0;
    std::int64_t m_LastWhisperTime = 0;
    std::array<std::uint8_t, kOutRecordSize> m_OutRecord{};
    std::uint32_t m_LastEnterTick = 0;
    // The first Enter is never inside the guard, whatever the tick count.
    bool m_EnterSeen = false;
    // Set by a whisper that the one-second rule (or a too long head) refused.
    bool m_WhisperRefused = false;
    std::size_t m_OutTextLength = 0;
    PrivateTargetListWnd* m_TargetList = nullptr;
    PopupListWnd* m_SayList = nullptr;
    XButton* m_TargetListButton = nullptr;
    XButton* m_SayListButton = nullptr;
    ImeSelectWnd* m_ImeSelect = nullptr;
    NameMenuWnd* m_NameMenu = nullptr;
    PingMeterWnd* m_PingMeter = nullptr;
    NoticeBarWnd* m_NoticeBar = nullptr;
    XChat* m_ChatView = nullptr;  // child of the chat pane
    FloatNoticeWnd* m_FloatNotice = nullptr;
    ChatParser* m_Parser;
    ChatCommandManager m_Commands;
    IUiEventHub* m_UiHub = nullptr;  // the host's, let go of when the module is released
};
