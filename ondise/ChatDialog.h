// The module's one chat window (dialog 5001). The module object owns it by
// value, creates it without a parent and keeps it disabled until the room is
// entered. Its set-up, layout and paint are in ChatDialogLayout.cpp and
// ChatDialogPaint.cpp, its command handler in ChatDialogCommand.cpp. Its log
// keeps copies of the lines and commands it handled, for its neighbours' tests.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/ConfigInfo.h"
#include "hosts/ondise/controls/FkTabCtrl.h"
#include "hosts/ondise/controls/KqButton.h"
#include "hosts/ondise/controls/KqCheckbox.h"
#include "hosts/ondise/controls/KqUrlLabel.h"
#include "hosts/ondise/controls/QZBaseDialog.h"
#include "hosts/ondise/controls/RichEditCtrlGS.h"
#include "hosts/ondise/controls/SkinImage.h"
#include "hosts/ondise/controls/SplitterControl.h"
#include "mfc/ComboBox.h"
#include "mfc/Rect.h"
#include "ondise/BrowImageList.h"
#include "ondise/CartoonImageList.h"
#include "ondise/ChatContentDlg.h"
#include "ondise/ChatDialogLog.h"
#include "ondise/ChatRecorder.h"
#include "ondise/ChatTab.h"
#include "ondise/ChatTabDraft.h"
#include "ondise/ChatTargetList.h"
#include "ondise/DlgAutoReply.h"
#include "ondise/FontInfoDlg.h"
#include "ondise/GiftImageList.h"
#include "ondise/ItemList.h"
#include "ondise/PopupProfile.h"
#include "ondise/ItemName.h"
#include "mfc/Menu.h"
#include "ondise/RaceRoom/race_room.h"
#include "ondise/PackageFile.h"
#include "ondise/ReplyRichEditCtrl.h"
#include "ondise/SendRules.h"
#include "ondise/StopSpeakList.h"
#include "ondise/VariantProfile.h"

constexpr UINT IDD_CHAT_DIALOG = 5001;
constexpr UINT IDC_INPUT_EDIT = 5002;
constexpr UINT IDC_BTN_EMOTION = 5005;
constexpr UINT IDC_BTN_GIFT = 5007;
constexpr UINT IDC_BTN_SEND = 5008;
constexpr UINT IDC_BTN_WINK = 5012;
constexpr UINT IDC_TAB_STRIP = 5018;
constexpr UINT IDC_RACE_TABS = 5019;
constexpr UINT IDC_BTN_FONT = 5021;
constexpr UINT IDC_BTN_PHOTO = 5024;
constexpr UINT IDC_BTN_RECORD = 5026;
constexpr UINT IDC_BTN_UNUSED = 5032;
constexpr UINT IDC_BTN_AUTOREPLY = 5036;
constexpr UINT IDC_LINK_1 = 5037;
constexpr UINT IDC_LINK_2 = 5038;
constexpr UINT IDC_LINK_3 = 5039;
constexpr UINT IDC_BTN_FLOWER = 5041;
constexpr UINT IDC_CHECK_WHISPER = 5042;
constexpr UINT IDC_BTN_VIEWMENU = 5054;
constexpr UINT IDC_BTN_WHISPER = 5055;
constexpr UINT IDC_SPLITTER = 5058;
constexpr UINT IDC_TARGET_COMBO = 5059;

// An item for an outside window (kind 'i'), posted with message 5025; the
// receiving window owns it from a successful post on.
struct STRU_ITEM_APPLY {
    CString strFile;
    BYTE byPresent = 0;
    BYTE byReplace = 0;
};

// One private-chat tab's page: its peer and its own view.
struct STRU_TAB_PAGE {
    INT64 i64UserID = 0;
    BYTE byFlag = 0;  // the target's private flag when the page was made
    std::unique_ptr<CChatContentDlg> pView;
};

// The window is the owner of its chat views: their link blocks come back
// through Command. Its base is the control library's skinned dialog, which
// stays a plain dialog unless the build's profile skins the window.
class CChatDialog : public CQZBaseDialog, public IChatViewOwner, public IRaceRoomNotify {
public:
    CChatDialog();
    ~CChatDialog() override;

    // Creates the window from template 5001 without a parent.
    BOOL CreateChatWindow();
    void SetModule(IChannelModuleForDlg* module) { m_pModule = module; }
    IChannelModuleForDlg* GetModule() const { return m_pModule; }

    // The chat window's one entry for message blocks.
    void Command(STRU_CHANNEL_MSG* msg);
    void Command(STRU_CHANNEL_MSG& msg) override { Command(&msg); }
    // What the views ask of the window (folders without a trailing backslash).
    INT64 GetSelfID() const override;
    std::u16string GetSelfNickName() const override;
    std::u16string GetUserPath() const override;
    std::u16string GetAppPath() const override;
    std::u16string GetRoomPassword() const override;
    bool MayKickUsers() const override;
    // The one road of a chat line into the views. The source of the texts
    // follows the sender unless the caller names it.
    void AddChatLine(int type, INT64 sender, INT64 addressee, const CString& prefix,
                     const CString& format, const CString& text, BYTE itemKind = 0,
                     const CString& extraText = CString(), BYTE extraFlag = 0);
    void AddChatLine(ELineSource source, int type, INT64 sender, INT64 addressee,
                     const CString& prefix, const CString& format, const CString& text,
                     BYTE itemKind = 0, const CString& extraText = CString(), BYTE extraFlag = 0);
    // The word filter; true when the text is acceptable.
    bool IsLegalText(const CString& text);
    // Stops the user's speech for five minutes.
    void AutoStopSpeak(INT64 user);
    // Host requests (ChatDialogRequests.cpp). Each block goes from the own
    // user; one addressed to a system id (0 is everyone) is not sent.
    // A user operation with a refusal code to user (message 541).
    void SendUserOperate(WORD code, INT64 user);
    // Command 1517: an answer link of a question line was clicked.
    void OnQuestionLink(const STRU_QUESTION_ANSWER* answer);
    // Answers the 1:1 talk request of user; a refused acceptance keeps the line.
    void AnswerTalkRequest(const CString& elementId, INT64 user, int accept, const CString& text);
    // Window message 11028: the room-information record 1518 for inviting a friend.
    void OnBnClickedButtonInvaFriend();
    static constexpr UINT kMsgInviteFriend = 11028;
    // Talk requests shown and not answered yet, by requester.
    int PendingTalkRequests(INT64 user) const;

    // Send path (ChatDialogSend.cpp).
    void OnBnClickedButtonSend();
    // The send rules; text and format code are the rules' own copies.
    bool CheckSendRules(int type, INT64 target, CString text, CString format, BYTE kind);
    bool CheckHostLineRules(int type, INT64 target, CString text, CString format, BYTE kind);
    void SendFlower();
    // Use report 4502 {40, n, value, -1} through the window's own Command.
    void ReportClick(int n, int value) override;
    // Mic operation 520: 12 forbids the user's speech, 13 allows it again.
    void ForbidUserSpeak(INT64 user, BOOL forbid);
    // Timer 103: lifts the stops that are five minutes old.
    void OnStopSpeakTimer();
    static constexpr UINT_PTR kStopSpeakTimer = 103;
    const CStopSpeakList& StopSpeakList() const { return m_StopSpeakList; }
    const CSendRules& SendRules() const { return m_SendRules; }

    // Incoming path and its neighbours (ChatDialogIncoming*.cpp).
    struct LINE_VIEWS {
        CChatContentDlg* pMain = nullptr;
        CChatContentDlg* pExtra = nullptr;
    };
    LINE_VIEWS GetLineView(int type, INT64 sender, INT64 addressee);
    CChatContentDlg* FindTabView(INT64 sender, INT64 addressee);
    int FindTabPageIndex(const CChatContentDlg* view) const;
    void NotifyNewLine(INT64 addressee, int type);
    // Line item kind 0 emotion, 1 gift, 2 wink; other kinds are not requested.
    void RequestItemDownload(int kind, const CString& name);
    void SendDownloadRequest(char kind, const CString& url, const CString& folder, int use);
    // Takes over the notice's text buffer and releases it.
    // The payload is a STRU_XML_NOTICE, or in a build with wide notices a
    // STRU_XML_NOTICE_W.
    void ShowXmlNotice(void* payload);
    void ShowArrivedItem(char kind, const CString& name);
    void SetRoomBackground(const STRU_ROOM_BACKGROUND* background);
    void UpdateRoomBackground();
    void SelectTabOfUser(INT64 id);
    void SendHostLine(const STRU_HOST_LINE* line);
    void SendHostPrivateLine(const STRU_HOST_LINE* line, INT64 addressee);
    void ProbeAllUsers();
    void ShowMessengerHint(int n);
    // Posted by the look-alike worker, the user id's low 32 bits in wParam
    // and its high 32 bits in lParam (ChatDialogKick.cpp).
    static constexpr UINT kMsgKickPrompt = 11027;
    static constexpr UINT kMsgForbidLookAlike = 11029;
    // Offers the manager to kick a user whose nickname imitates theirs.
    void OnKickPrompt(INT64 user);
    // Stops the speech of a user of a look-alike burst.
    void OnForbidLookAlike(INT64 user);
    void SendAnnouncement(const CString& text);
    void RefreshUserInfo(INT64 id);
    void ToggleRecording();
    const CChatRecorder& Recorder() const { return m_Recorder; }
    // Scheme and host of the item server (a setting); the item paths are fixed.
    static constexpr const char16_t* kDefaultItemServer = u"http://img.show.example";
    void SetItemServer(const CString& server) { m_strItemServer = server; }

    const STRU_CHAT_TARGET& GetCurrentTarget() const { return m_CurrentTarget; }
    // The window has a current target from its set-up on.
    bool HasCurrentTarget() const;

    // Picked items, recent-use lists and downloads (ChatDialogItems.cpp).
    // Recent-use list kinds.
    static constexpr int kRecentEmotions = 0;
    static constexpr int kRecentWinks = 1;
    static constexpr int kRecentGifts = 2;
    static constexpr UINT kMsgOutsideItem = 5025;
    // A pick routed to the window; kind 'e', 'f' or 'g'.
    void OnItemPicked(const STRU_ITEM_PICK& pick, char kind);
    // Uses an item whose file is there; replace: a download answer.
    void ApplyItem(BYTE present, char kind, const CString& file, BYTE replace);
    void SendGift(const CString& file);
    void SendWink(const CString& file);
    // Item kind 1 gift, 2 wink.
    void ShowSentItem(BYTE itemKind, const CString& file);
    void AddRecentItem(const CString& file, char kind);
    void PushRecentItem(int listKind, const STRU_IMAGE_ITEM& item, std::size_t limit);
    void WriteRecentList(int listKind, const CString& path);
    // Reads the list's file once; later calls keep the list as it is.
    void LoadRecentItems(int listKind);
    // The list, read from its file first when it has not been.
    const ondise::ItemVector& RecentItems(int listKind);
    void ClearRecentLists();
    void DeleteEmptyItemFile(char kind, const CString& file);
    // The cartoon player is not part of this window: the path is dropped.
    void PlayFlash(const CString& path);

    // Private-chat tabs and the chat-target list (ChatDialogTabs*.cpp). Tab n
    // (n >= 1) belongs to tab peer n-1 and to tab page n; page 0 is the room's.
    static constexpr std::size_t kMaxPrivateTabs = 6;
    void InitTargetList();
    void InitTabs(const STRU_CHAT_TARGET& target);
    // The index of the user's tab peer, or -1.
    int FindTabPeer(INT64 id) const;
    // True (after telling the person) when no further tab may open.
    bool CheckTabLimit(INT64 id);
    void OnUserPrivate(const STRU_CHAT_TARGET& target);
    // The older build's form of command 1004 (ChatDialogVariant.cpp).
    void OnPrivateRequestInPlace(const STRU_CHAT_TARGET& target);
    // After the view menu switched split screen: the older build reports the
    // new state as 4502 {2, off}; the show-room build as its use report
    // {40, 29, off, -1}.
    void NotifySplitScreen();
    // The hall closes the channel (older host only): traced, nothing else.
    void OnHallCloseChannel();
    void OpenTab(STRU_CHAT_TARGET target);
    void SelectTab(int tab);
    void SelectTarget(const STRU_CHAT_TARGET& target);
    bool CloseTabOfUser(INT64 id);
    void OnCloseTab(int tab);
    // forget: the user left; the user's target entry goes too.
    void CloseTab(int tab, bool forget);
    void AddTarget(STRU_CHAT_TARGET target);
    void RemoveTarget(INT64 id);
    void PruneTargets();
    void ShowTargetMenu();
    void OnTargetMenuCommand(int item);
    void UpdateTargetState();
    void FillTargetCombo();
    void UpdateCurrentTarget();
    void UpdateFirstTabCaption();
    void UpdateWhisperCheck(int tab);
    void ReadWhisperCheck();
    void SetWhisperFlag(bool whisper);
    const CChatTargetList& Targets() const { return m_Targets; }
    const std::vector<std::unique_ptr<STRU_CHAT_TARGET>>& TabPeers() const { return m_TabPeers; }
    const CTabDraftList& Drafts() const { return m_Drafts; }

    // Keys, menus, private messages and tool-row buttons (ChatDialogKeys.cpp,
    // ChatDialogMessages.cpp, ChatDialogPickers.cpp).
    static constexpr UINT kMsgPickedItem = 1516;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Commands of the input box's menu 5009 and of the view menu 5056.
    void OnInputMenu(UINT command);
    void OnViewMenu(UINT command);
    void OnBnClickedButtonViewMenu();
    void ToggleAutoScroll();
    // Hides the font bar and the auto-reply editor for the host, or shows
    // them again; flag 0 hides them in any case.
    void TogglePopups(int flag);
    void OnBnClickedButtonEmotion();
    void OnBnClickedButtonGift();
    void OnBnClickedButtonWink();
    void OnBnClickedButtonFont();
    void OnBnClickedButtonPicFolder();
    void OnBnClickedButtonRecord();
    void OnBnClickedButtonAutoReply();
    // Message 1516: a pick for the window itself.
    void OnPickedItemMessage(char kind, const STRU_ITEM_PICK* pick);
    // Window command 1515: the next pick goes to this outside window.
    void SetEmotionRequester(HWND requester);
    bool PickerGuard() const { return m_bPickerGuard != 0; }
    int FocusBlock() const { return m_nFocusBlock; }
    int FontBarState() const { return m_nFontBarState; }
    int AutoReplyState() const { return m_nAutoReplyState; }
    // Scheme and host of the room entry address (1469) and of the
    // membership page (4026); settings with example defaults.
    static constexpr const char16_t* kDefaultRoomEntryHost = u"http://chat.show.example/";
    static constexpr const char16_t* kDefaultMembershipHost = u"http://vip.show.example";
    void SetRoomEntryHost(const CString& host) { m_strRoomEntryHost = host; }
    void SetMembershipHost(const CString& host) { m_strMembershipHost = host; }
    // What every chat pane is given when it is made: the show site's own web
    // domain, the messenger's download page and the room backgrounds' base
    // address; settings with example defaults.
    static STRU_CHAT_VIEW_SETTINGS DefaultViewSettings() {
        return {u"show.example", u"http://im.show.example/download/",
                u"http://img.show.example/roombg/"};
    }
    void SetViewSettings(STRU_CHAT_VIEW_SETTINGS settings) { m_viewSettings = std::move(settings); }

    // The auto-reply editor and the font bar, while they have windows.
    CWnd* GetAutoReplyWnd() const { return AutoReplyWnd(); }
    CWnd* GetFontBarWnd() const { return FontBarWnd(); }
    // The popups the window owns, made on first use (the font bar at set-up).
    // The emotion picker is the build's form; EmotionPicker() is the show-room one.
    CBaseImageDlg& EmotionPickerWindow() { return *m_pEmotionPicker; }
    CBrowImageList& EmotionPicker() { return dynamic_cast<CBrowImageList&>(*m_pEmotionPicker); }
    CGiftImageList& GiftPicker() { return m_GiftPicker; }
    CCartoonImageList& WinkPicker() { return m_WinkPicker; }
    CFontInfoDlg& FontBar() { return m_FontBar; }
    CDlgAutoReply& AutoReplyEditor() { return m_AutoReply; }

    // Layout: each reads the client rectangle and does nothing for controls
    // without a window.
    void LayoutToolBar();
    // The build's own layout of the bottom controls; false: there is none.
    bool LayoutBottomByRule();
    void LayoutInput();
    void LayoutTabStrip();
    void LayoutChatView(CChatContentDlg* view);
    void LayoutPanes(int tab);
    void LayoutRaceView(const CRect& rect);
    CRect GetRaceViewRect() const;
    // The contest window's offset and trims in this build.
    ondise::RACE_VIEW_PLACE RaceViewPlace() const;
    void SkinRaceTabs();
    void MoveRaceView();
    void UpdateRaceMode();
    void PlaceFontBar();
    // Places rect (its width and height kept) above the button, inside the screen.
    void AdjustPopupRect(CWnd* button, CRect& rect) const;
    void LayoutTabPages();
    void ShowTabPage(int tab);
    void MoveTabPage(int tab, const CRect& rect);
    bool IsRaceRoom() const;
    int CurrentTab() const;

    // What the window's parts are, for its neighbours and tests.
    CChatContentDlg& PublicPane() { return m_PublicPane; }
    CChatContentDlg& PrivatePane() { return m_PrivatePane; }
    CReplyRichEditCtrl& InputBox() { return m_InputEdit; }
    CChatTab& TabStrip() { return m_TabCtrl; }
    CFkTabCtrl& RaceTabs() { return m_RaceTabCtrl; }
    CKqCheckbox& WhisperCheck() { return m_chkWhisper; }
    CComboBox& TargetCombo() { return m_TargetCombo; }
    CSplitterControl& Splitter() { return m_Splitter; }
    CKqButton* Button(UINT id);
    CKqUrlLabel& LinkLabel(int index) { return m_LinkLabels[index]; }
    // The target combo's pictures; not loaded where the build has none.
    const CSkinImage& TargetComboBackImage() const { return m_imgComboBack; }
    const CSkinImage& TargetComboItemImage() const { return m_imgComboItem; }
    bool IsSplitScreen() const { return m_bSplitScreen != 0; }
    void SetSplitScreen(bool on) { m_bSplitScreen = on ? 1 : 0; }
    bool IsAutoScroll() const { return m_bAutoScroll != 0; }
    int LowerPaneHeight() const { return m_nLowerHeight; }
    void SetLowerPaneHeight(int height) { m_nLowerHeight = height; }
    int RoomMode() const { return m_nRoomMode; }
    std::vector<std::unique_ptr<STRU_TAB_PAGE>>& TabPages() { return m_TabPages; }

    const CHAT_DIALOG_LOG& Log() const { return m_log; }
    void ClearLog() { m_log = CHAT_DIALOG_LOG(); }
    // The upgrade page that the 1528 notice points to (a setting).
    static constexpr const char16_t* kDefaultUpgradeUrl = u"http://www.show.example/upgrade/";
    void SetUpgradeUrl(const CString& url) { m_strUpgradeUrl = url; }
    // The 32-bit number of the last 3505 and the payload of the last 3520.
    DWORD HostNumber() const { return m_dwHostNumber; }
    void* HostData() const { return m_pHostData; }
    HWND EmotionRequester() const { return m_hRequester; }
    void SetFocusBlock(bool on) { m_nFocusBlock = on ? 1 : 0; }

    // Contest rooms (ChatDialogRace.cpp): the contest window's row clicks.
    void OnProgramClick(int index, const _STRU_PLAYBILL_INFO& program) override;
    void OnScoreClick(int index, const _STRU_PLAYBILL_INFO& program) override;
    void OnAnnounceClick(int index, const _STRU_PLAYBILL_INFO& program) override;
    // The contest room, once command 1013 made it; null before.
    IRaceRoom* RaceRoom() const { return m_pRaceRoom.get(); }
    // The payload of the window's own user refresh (1014): the number 1, not an address.
    static void* OwnRefreshMarker() { return reinterpret_cast<void*>(std::uintptr_t{1}); }
    // Scheme and host of the show site's contest page (a setting).
    static constexpr const char16_t* kDefaultContestPageHost = u"http://www.show.example/";
    void SetContestPageHost(const CString& host) { m_strContestPageHost = host; }
    // The show site's password cipher for the contest page, when the host has
    // one; without it, or when it gives nothing, the page opens without the
    // password, which never travels readable in the address.
    using ContestCipher = std::string (*)(std::string_view text);
    void SetContestCipher(ContestCipher cipher) { m_ContestCipher = cipher; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The window's timers; 103 is the stop-speak expiry (ChatDialogSend.cpp).
    void OnTimer(UINT_PTR id) override;
    // Clicks of the send button 5008 and the flower button 5041 (ChatDialogSend.cpp).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Keys, menus, private messages, buttons and popups.
    void OnPrivateMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    BOOL OnPopupMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    bool OnToolCommand(WORD id);
    void ShowInputMenu();
    void NotifyModal(WORD id, LPARAM lParam);
    void CopyRoomAddress();
    void OpenMembershipPage();
    void SendHallName();
    void ClearAutoReplyFlag();
    void HidePopups();
    void OnPickerButton(UINT button);
    void OpenPicker(UINT button);
    void OnPickerItemPicked(WPARAM kind, LPARAM item);
    void HidePicker(char kind);
    void EndPickers();
    void OfferToPickers(MSG* msg);
    void ShowAutoReplyEditor();
    CWnd* FontBarWnd() const;
    CWnd* AutoReplyWnd() const;
    CBaseImageDlg* Picker(char kind);
    void LoadPickerImages(char kind);
    CString m_strRoomEntryHost = kDefaultRoomEntryHost;
    CString m_strMembershipHost = kDefaultMembershipHost;
    STRU_CHAT_VIEW_SETTINGS m_viewSettings = DefaultViewSettings();

    // The room-information record 1518 that the invite button sends.
    void SendRoomInfo();
    bool CommandOfVariant(STRU_CHANNEL_MSG& msg, const COMMAND_CALL& call);
    void ShowTarget(const STRU_CHAT_TARGET& target);
    // Set-up steps of OnInitDialog.
    static constexpr int kWindowSkin = 0;  // the library's skin a skinned window takes
    void SetUpButtonImages();
    void SetUpTooltipsAndColours();
    // The member that keeps the button's image, or null when none does.
    std::unique_ptr<CSkinImage>* KeptImage(UINT id);
    void CreatePanes();
    void CreateSplitter();
    std::u16string SkinPath(const char16_t* file) const;
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnPaint();
    void ReadRoomMode();
    void CreateFontBar();
    // Command's cases that take more than a line.
    void OnItemArrived(const STRU_DOWNLOAD_INFO& download);
    void OnRoomEntered();
    void OnUpgradeNotice(INT64 user);
    void OnInvisibleCheck();
    void OnPlaybill(const STRU_PLAYBILL_LIST& list);
    void SendBlockToHost(STRU_CHANNEL_MSG* msg);

    // Items (ChatDialogItems.cpp).
    CString ItemFolder(ondise::EItemKind kind) const;
    CString DownloadUrl(ondise::EItemKind kind, const CString& name) const;
    bool ItemFileExists(ondise::EItemKind kind, const CString& name) const;
    int ItemLineType() const;
    void PickEmotion(const STRU_ITEM_PICK& pick);
    void PickGift(const STRU_ITEM_PICK& pick);
    void PickWink(const STRU_ITEM_PICK& pick);
    void ApplyEmotion(const CString& file, bool replace);
    void ApplyWink(bool present, const CString& file);
    void SendItemOperate(BYTE itemKind, BYTE isPrivate, const CString& file);
    void InsertAutoReplyEmotion(const CString& file, bool present, bool replace);
    void PostOutsideItem(const CString& file, bool present, bool replace);
    HWND OutsideItemWindow() const;
    ondise::ItemVector* RecentList(int listKind);
    void ReloadPickerGrids(int listKind);
    ondise::ItemVector m_RecentEmotions, m_RecentWinks, m_RecentGifts;
    std::map<int, ondise::ItemVector*> m_RecentLists = {{kRecentEmotions, &m_RecentEmotions},
                                                       {kRecentWinks, &m_RecentWinks},
                                                       {kRecentGifts, &m_RecentGifts}};
    bool m_RecentLoaded[3] = {false, false, false};

    IChannelModuleForDlg* m_pModule = nullptr;  // the module object, which owns this window
    STRU_CHAT_TARGET m_CurrentTarget;
    CHAT_DIALOG_LOG m_log;

    // Controls bound to template 5001.
    CReplyRichEditCtrl m_InputEdit;
    CKqButton m_btnSend, m_btnEmotion, m_btnGift, m_btnWink, m_btnFont, m_btnWhisper, m_btnViewMenu,
        m_btnPhoto, m_btnRecord, m_btnUnused, m_btnAutoReply, m_btnFlower;
    CChatTab m_TabCtrl;
    CFkTabCtrl m_RaceTabCtrl;
    CComboBox m_TargetCombo;
    CKqUrlLabel m_LinkLabels[3];
    std::unique_ptr<ondise::IChatShell> m_pShell;  // the build's own parts, if any
    CKqCheckbox m_chkWhisper;
    CSplitterControl m_Splitter;

    // The button images the window keeps; the others go once a button took them.
    std::unique_ptr<CSkinImage> m_imgSend, m_imgEmotion, m_imgWink, m_imgGift;
    std::unique_ptr<CSkinImage> m_imgRaceNormal, m_imgRaceSel, m_imgRaceBack;
    // The picture behind the tool buttons, and the target combo's back and
    // item pictures, where the build has them.
    std::unique_ptr<CSkinImage> m_imgButtonBack;
    CSkinImage m_imgComboBack, m_imgComboItem;
    CChatContentDlg m_PrivatePane;
    CChatContentDlg m_PublicPane;
    BYTE m_bSplitScreen = 1;
    BYTE m_bAutoScroll = 1;
    BYTE m_bPickerGuard = 1;
    CString m_strRoomBackground;
    std::recursive_mutex m_TargetLock;
    int m_nRoomMode = 0;  // room property 2; 2 and 4 are contest rooms
    int m_nLowerHeight = 150;
    std::vector<std::unique_ptr<STRU_TAB_PAGE>> m_TabPages;
    int m_nFontBarState = 0;
    int m_nAutoReplyState = 0;
    HWND m_hRequester = nullptr;  // the outside window that asked for the emotion picker
    int m_nFocusBlock = 0;
    DWORD m_dwHostNumber = 0;     // the number of the last 3505
    void* m_pHostData = nullptr;  // the payload of the last 3520, kept alive by the host
    CString m_strUpgradeUrl = kDefaultUpgradeUrl;

    // Contest rooms (ChatDialogRace.cpp).
    void OnContestRole();
    void OnContestUser(const STRU_CHANNEL_MSG& msg);
    void OpenContestPage(const _STRU_PLAYBILL_INFO& program, int type);
    void PlaceRaceView();
    std::unique_ptr<IRaceRoom> m_pRaceRoom;
    CString m_strContestPageHost = kDefaultContestPageHost;
    ContestCipher m_ContestCipher = nullptr;  // null: none configured

    // Tabs and targets.
    bool IsPrivateTab(int tab) const;
    bool WhisperChecked() const;
    bool WinkAllowed(bool whisper) const;
    void EnableWink(bool enable);
    bool OnTabMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    bool OnTabCommand(WORD id, WORD code);
    void OnTabSelChange(HWND strip, const TAB_SEL_CHANGE* change);
    void SwitchTabDraft(int from, int to);
    void CreateTabPage(const STRU_CHAT_TARGET& target);
    INT64 RemoveTabPeer(int tab);
    void DeleteTabPage(int tab);
    void ForgetTabUser(INT64 id, bool forget);
    void ShowTabMenu(int tab);
    void OnSplitterMoved(int delta);
    void ChooseTarget(const STRU_CHAT_TARGET& target);
    void FillTargetMenu(CMenu& menu);
    void OnTargetComboSelChange();
    void OnWhisperChanged(bool whisper);
    void OnWhisperToggle();
    std::vector<std::unique_ptr<STRU_CHAT_TARGET>> m_TabPeers;  // at most kMaxPrivateTabs
    CChatTargetList m_Targets;
    CTabDraftList m_Drafts;

    // Send and incoming paths.
    int CurrentLineType() const;
    void ResetInputBox();
    bool ApplySendRules(ESendRuleSet set, int type, INT64 target, CString text, CString format,
                        BYTE kind);
    void RefreshTargets();
    void OnSendTargetLeft(ESendRuleSet set, INT64 target);
    bool PassesReceiveFilter(int type, INT64 sender, INT64 addressee, const CString& prefix,
                             BYTE itemKind);
    void SendAutoReply(INT64 sender, const CConfigInfo& config);
    static std::u16string ExtraTextHtml(int type, ELineSource source, const CString& extra);
    void FlashTabOf(CChatContentDlg* view);
    CChatContentDlg* FrontPane();
    void RecordLine(const std::u16string& html);
    void ShowFileInUse();

    CSendRules m_SendRules;
    CStopSpeakList m_StopSpeakList;  // entries still listed at the end are dropped unlifted
    CChatRecorder m_Recorder;
    CPkgFile m_PkgFile;
    CString m_strItemServer = kDefaultItemServer;
    // Host requests.
    void NoteTalkRequest(INT64 user);
    bool RefuseTalkAcceptance(INT64 user);
    void ReplaceQuestionLine(const CString& elementId, const CString& text);
    std::map<INT64, int> m_PendingTalk;  // requester -> question lines not yet answered

    // The popups; they keep this window as their owner and go before it.
    std::unique_ptr<CBaseImageDlg> m_pEmotionPicker = ondise::MakeEmotionPicker();
    CGiftImageList m_GiftPicker;
    CCartoonImageList m_WinkPicker;
    CFontInfoDlg m_FontBar;
    CDlgAutoReply m_AutoReply;
};

// Whether another handle holds the file exclusively; false when the file
// does not exist.
bool IsFileInUse(const std::u16string& path);

// Registers dialog template 5001 with the window system.
void RegisterChatDialogTemplate();
