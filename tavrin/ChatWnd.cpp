/*
 * Builds the chat window with its buttons and edit lines, then the pane, lists and notice windows
 * around it, and wires them together. Build drives this in a fixed order, because later steps hand
 * out pointers that earlier ones have stored. A missing resource is logged and leaves its member
 * null, and the later steps check for that, so the chat can run with parts absent. The record set
 * inside the window supplies the parser that lays out lines in the pane's view. UI events start to
 * arrive once ListenTo has registered the window with the hub.
 */
#include "tavrin/ChatWnd.h"

#include "tavrin/BubbleSet.h"
#include "tavrin/ChannelFilterWnd.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatHistoryWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatPaneWnd.h"
#include "tavrin/ConsignBrowserWnd.h"
#include "tavrin/FacePanelWnd.h"
#include "tavrin/FloatNoticeWnd.h"
#include "tavrin/ImeSelectWnd.h"
#include "tavrin/NameMenuWnd.h"
#include "tavrin/NoticeBarWnd.h"
#include "tavrin/PingMeterWnd.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/WriteLog.h"

namespace {

const char* const kCopyOffUp = "chat\\main\\btn_copy_u.tga";
const char* const kCopyOffDown = "chat\\main\\btn_copy_d.tga";
const char* const kCopyOnUp = "chat\\main\\btn_copy_b_u.tga";
const char* const kCopyOnDown = "chat\\main\\btn_copy_b_d.tga";
const char* const kTargetMarker = "chat\\pri_select.tga";
const char* const kSayMarker = "chat\\say_select.bmp";

// The chords the chat window takes from the whole desktop.
struct Accel {
    int key;
    int modifiers;
};
// Enter and Ctrl+Enter are separate entries, since a chord is registered as a key together with
// its modifiers.
constexpr Accel kAccels[] = {{kKeyEnter, 0},  {kKeyEnter, kModCtrl}, {'1', kModCtrl},
                             {'2', kModCtrl}, {'3', kModCtrl},       {'4', kModCtrl},
                             {'5', kModCtrl}, {'6', kModCtrl},       {kKeyTab, kModCtrl}};

XButton* AsButton(XWindow* w) {
    if (!w) return nullptr;
    // The type is checked before the cast, because a resource can place another kind of window
    // under a button's id. A wrong kind is treated like a missing button.
    int type = w->GetWindowType();
    bool button = type == static_cast<int>(XWindowKind::Button) ||
                  type == static_cast<int>(XWindowKind::CheckBox);
    return button ? static_cast<XButton*>(w) : nullptr;
}

// A null button is skipped without a word, so a button has to be looked up before its click is
// connected.
template <class Fn>
void OnClick(XButton* button, ChatWnd* wnd, Fn fn) {
    if (button) button->sigClick.connect(wnd, fn);
}

}  // namespace

// The three pointers lead into m_RecordSet, a member of this window, so they must not be kept by
// anything that outlives it. The globals are reset too: all channels are shown, and no consignment
// browser exists until BuildTopWindows makes one.
ChatWnd::ChatWnd()
    : m_History(m_RecordSet.GetHistory()),
      m_LineInfo(m_RecordSet.GetLineInfo()),
      m_Parser(m_RecordSet.GetParser()) {
    g_DisplayMask = kAllChannelsMask;
    g_ConsignBrowser = nullptr;
    g_SpeakChannel = 0;
}

ChatWnd::~ChatWnd() {
    // The hub holds a bare pointer to this window and would go on posting to it after its end, so
    // the window signs off first.
    if (m_UiHub) m_UiHub->SetListener(kChatWindowId, nullptr);
    // m_Desktop is set late in Build, so a window that was never built has no connections to undo
    // here.
    if (m_Desktop) {
        m_Desktop->sigMouseEnter.disconnect(this);
        m_Desktop->sigInputLanguage.disconnect(this);
    }
    // The window loaded these images itself and frees them here. The buttons and lists that show
    // them only borrow them.
    for (IBitmap b : m_CopyOffImages) CImageLoader::FreeImage(b);
    for (IBitmap b : m_CopyOnImages) CImageLoader::FreeImage(b);
    for (IBitmap b : m_ListMarkers) CImageLoader::FreeImage(b);
}

// Null means either an unknown child number or a button that the resource did not supply, so
// callers have to check the result.
XButton* ChatWnd::GetButton(int child) const {
    switch (child) {
        case kFaceChild:
            return m_FaceButton;
        case kDisplayChild:
            return m_DisplayButton;
        case kHistoryChild:
            return m_HistoryButton;
        case kCopyChild:
            return m_CopyButton;
        case kScrollChild:
            return m_ScrollButton;
        case kSettingsChild:
            return m_SettingsButton;
        case kPaneChild:
            return m_PaneButton;
        case kChannelChild:
            return m_ChannelButton;
        case kTargetListChild:
            return m_TargetListButton;
        case kSayListChild:
            return m_SayListButton;
        case kImeChild:
            return m_ImeButton;
        default:
            return nullptr;
    }
}

// Finds a window's resource and logs a miss by its id. Callers test the result and leave that one
// window out, while the rest of the build goes on.
IResObject* ChatWnd::WindowResource(IResPackage* script, int id) {
    IResObject* res = script ? script->GetObject(id) : nullptr;
    if (!res) WriteLog(g_traceHolder, "tavrin chat window: no resource for window %d", id);
    return res;
}

void ChatWnd::Build(CPlexarHelper* helper, XDesktop* desktop, IResObject* res, int id,
                    IResPackage* script) {
    CImageLoader loader;
    // Index 0 is the image for the button up and index 1 for the button down, in both the off and
    // the on pair.
    m_CopyOffImages = {loader.LoadImageA(kCopyOffUp), loader.LoadImageA(kCopyOffDown)};
    m_CopyOnImages = {loader.LoadImageA(kCopyOnUp), loader.LoadImageA(kCopyOnDown)};
    m_Helper = helper;
    m_Script = script;

    // BuildPopups and BuildTopWindows fetch the desktop through GetParent, so the parent has to be
    // set before them.
    SetParent(desktop);
    if (helper) helper->CreateStockProperty(this, res, id);
    if (desktop) desktop->AddWindow(this);
    m_Parser->Faces().Load();
    if (!res) WriteLog(g_traceHolder, "tavrin chat window: no resource for window %d", id);

    BuildButtons(res);
    // The pane is a child of the desktop and not of this window. It comes ahead of the popups
    // because the filter window takes the address of its alpha value.
    if (IResObject* paneRes = WindowResource(script, kChatPaneId); paneRes && desktop) {
        m_ChatPane = new ChatPaneWnd;
        m_ChatPane->Create(helper, desktop, paneRes, kChatPaneId);
        m_ChatView = m_ChatPane->GetChatView();
        if (!m_ChatView) WriteLog(g_traceHolder, "tavrin chat pane: no chat view");
    }
    BuildEdits(res);
    if (IResObject* selRes = WindowResource(script, kChannelSelectId); selRes && desktop) {
        m_ChannelSelect = new ChannelSelectWnd;
        m_ChannelSelect->Create(helper, desktop, selRes, kChannelSelectId);
        // The selector is given the channel button and the input line, so it can only be linked
        // once BuildButtons and BuildEdits have run. The target line is then linked back to it.
        m_ChannelSelect->SetLinks(m_ChannelButton, m_InputEdit, this);
        if (m_TargetEdit) m_TargetEdit->SetSelector(m_ChannelSelect);
    }
    if (m_ChannelButton) m_ChannelButton->sigClick.connect(this, &ChatWnd::ToggleChannelSelect);
    // Enter is connected once: a second connection would act on every
    // Enter twice, leaving only the 80 ms rule between them.
    if (m_InputEdit) m_InputEdit->sigEnter.connect(this, &ChatWnd::OnEnter);
    BuildPopups(script);
    BuildTopWindows(script);
    ConnectSignals();

    m_Desktop = desktop;
    m_Parser->SetView(m_ChatView, nullptr);
    m_Parser->SetInputLine(m_InputEdit);
    // The history window is bound to the same record set that the parser comes from, so both work
    // on one set of data.
    if (m_HistoryWnd) m_HistoryWnd->Bind(&m_RecordSet);
    if (m_ChatView) m_ChatView->GetVScrollBar()->SetScrollRange(0, 0, 0);
    RegisterAccelerators(desktop);

    if (m_TargetEdit) m_TargetEdit->SetTextColor(ChatLineInfo::GetChannelColor(kChannelPrivate));
    SetMovable(0);
    m_Commands.SetOutput(this);
    m_Parser->SetChatView(m_ChatView);
    if (m_ChannelSelect) {
        m_ChannelSelect->SetPaneValue(m_ChatView);
        m_ChannelSelect->SetParser(m_Parser);
    }
    // Listening starts last, so that an event finds the view, the parser and the windows already
    // in place.
    ListenTo(g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr);
}

// Moves the registration from one hub to another. The old hub is cleared before the new one is
// set, the same hub again changes nothing, and null only signs off.
void ChatWnd::ListenTo(IUiEventHub* hub) {
    if (hub == m_UiHub) return;
    if (m_UiHub) m_UiHub->SetListener(kChatWindowId, nullptr);
    m_UiHub = hub;
    if (m_UiHub) m_UiHub->SetListener(kChatWindowId, this);
}

void ChatWnd::BuildButtons(IResObject* res) {
    int children = res ? res->GetChildCount() : 0;
    // Too few children are logged but do not stop the build; buttons that cannot be found stay
    // null.
    if (children < kChatWndChildren) {
        WriteLog(g_traceHolder, "tavrin chat window: %d children, %d expected", children,
                 kChatWndChildren);
    }
    // The last two children are left out here, as the edit lines need classes of their own and are
    // made in BuildEdits. With 13 children i runs from 0 to 10, and with fewer than three the loop
    // does not run. The index doubles as the window id that the lookups below search for.
    for (int i = 0; m_Helper && i < children - 2; ++i) {
        if (IResObject* child = res->GetChildObject(i))
            m_Helper->CreateXWindow(this, child, i, nullptr);
    }
    m_FaceButton = AsButton(FindWindowByID(kFaceChild));
    m_DisplayButton = AsButton(FindWindowByID(kDisplayChild));
    m_HistoryButton = AsButton(FindWindowByID(kHistoryChild));
    m_CopyButton = AsButton(FindWindowByID(kCopyChild));
    m_ScrollButton = AsButton(FindWindowByID(kScrollChild));
    m_SettingsButton = AsButton(FindWindowByID(kSettingsChild));
    m_PaneButton = AsButton(FindWindowByID(kPaneChild));
    m_ChannelButton = AsButton(FindWindowByID(kChannelChild));
    m_TargetListButton = AsButton(FindWindowByID(kTargetListChild));
    m_SayListButton = AsButton(FindWindowByID(kSayListChild));
    m_ImeButton = AsButton(FindWindowByID(kImeChild));
}

// Each edit line is checked against the child count by itself, so a short resource can still give
// one of them.
void ChatWnd::BuildEdits(IResObject* res) {
    int children = res ? res->GetChildCount() : 0;
    IResObject* inputRes =
        children > kInputEditChild ? res->GetChildObject(kInputEditChild) : nullptr;
    IResObject* targetRes =
        children > kTargetEditChild ? res->GetChildObject(kTargetEditChild) : nullptr;
    if (m_Helper && inputRes) {
        // The cast back relies on the ChatInputEdit passed in being the window that the helper
        // returns. The target line below works in the same way.
        m_InputEdit = static_cast<ChatInputEdit*>(
            m_Helper->CreateXWindow(this, inputRes, kInputEditChild, new ChatInputEdit));
    } else {
        WriteLog(g_traceHolder, "tavrin chat window: no input line");
    }
    if (m_Helper && targetRes) {
        m_TargetEdit = static_cast<PrivateTargetEdit*>(
            m_Helper->CreateXWindow(this, targetRes, kTargetEditChild, new PrivateTargetEdit));
    } else {
        WriteLog(g_traceHolder, "tavrin chat window: no target line");
    }
}

// Makes the windows that the buttons open. It runs after the edit lines, the pane and the channel
// selector exist, because their pointers are handed over here as they stand; a null one would not
// be filled in later.
void ChatWnd::BuildPopups(IResPackage* script) {
    XWindow* desktop = GetParent();
    if (!desktop) return;
    if (IResObject* r = WindowResource(script, kHistoryWndId)) {
        m_HistoryWnd = new ChatHistoryWnd;
        m_HistoryWnd->Create(m_Helper, desktop, r, kHistoryWndId);
    }
    if (IResObject* r = WindowResource(script, kFilterWndId)) {
        m_FilterWnd = new ChannelFilterWnd(m_FilterWndArg);
        m_FilterWnd->Create(m_Helper, desktop, r, kFilterWndId, this);
        m_FilterWnd->SetMovable(1);
        // The filter window gets the address of the pane's alpha, not a copy, so a change made
        // through it shows when the pane next draws its background.
        if (m_ChatPane) m_FilterWnd->SetAlphaTarget(this, m_ChatPane->BackAlpha());
    }
    if (IResObject* r = WindowResource(script, kFacePanelId)) {
        m_FacePanel = new FacePanelWnd;
        m_FacePanel->Create(m_Helper, desktop, r, kFacePanelId);
        m_FacePanel->SetLinks(m_InputEdit, this);
        // The panel shares the parser's face table, so the images are loaded once, by the Load
        // call in Build.
        m_FacePanel->SetFaceTable(&m_Parser->Faces());
    }
    CImageLoader loader;
    if (IResObject* r = WindowResource(script, kTargetListId)) {
        m_TargetList = new PrivateTargetListWnd;
        m_TargetList->Create(m_Helper, desktop, r, kTargetListId);
        // The marker is kept in m_ListMarkers so that the destructor can free it; slot 0 belongs
        // to the target list and slot 1 to the say list.
        m_ListMarkers[0] = loader.LoadImageA(kTargetMarker);
        m_TargetList->SetMarker(m_ListMarkers[0]);
        m_TargetList->SetTarget(m_TargetEdit, this);
        m_TargetList->SetVisible(0);
        m_TargetList->SetPrivateMode();
        m_TargetList->SetLinks(m_ChannelSelect, m_InputEdit);
    }
    if (IResObject* r = WindowResource(script, kSayListId)) {
        m_SayList = new PopupListWnd;
        m_SayList->Create(m_Helper, desktop, r, kSayListId);
        m_ListMarkers[1] = loader.LoadImageA(kSayMarker);
        m_SayList->SetMarker(m_ListMarkers[1]);
        m_SayList->SetTarget(m_InputEdit, this);
        m_SayList->SetVisible(0);
    }
    if (IResObject* r = WindowResource(script, kImeSelectId)) {
        m_ImeSelect = new ImeSelectWnd;
        m_ImeSelect->Create(m_Helper, desktop, r, kImeSelectId);
        // Like the two lists above, the selector starts hidden and waits for its button.
        m_ImeSelect->SetVisible(0);
        m_ImeSelect->BuildList(m_Helper);
        m_ImeSelect->SetInputLine(m_InputEdit);
    }
}

// Makes the windows that depend on nothing but the desktop, the helper and their resource, so
// their order among themselves does not matter.
void ChatWnd::BuildTopWindows(IResPackage* script) {
    XWindow* desktop = GetParent();
    if (!desktop) return;
    if (IResObject* r = WindowResource(script, kFloatNoticeId)) {
        m_FloatNotice = new FloatNoticeWnd;
        m_FloatNotice->Create(m_Helper, desktop, r, kFloatNoticeId);
    }
    if (IResObject* r = WindowResource(script, kPingMeterId)) {
        m_PingMeter = new PingMeterWnd;
        m_PingMeter->Create(m_Helper, desktop, r, kPingMeterId);
    }
    if (IResObject* r = WindowResource(script, kNoticeBarId)) {
        m_NoticeBar = new NoticeBarWnd;
        m_NoticeBar->Create(m_Helper, desktop, r, kNoticeBarId);
    }
    if (IResObject* r = WindowResource(script, kConsignBrowserId)) {
        auto* browser = new ConsignBrowserWnd;
        browser->Create(m_Helper, desktop, r, kConsignBrowserId);
        // This window is published through a global instead of a member. Without its resource the
        // global keeps the null set by the constructor.
        g_ConsignBrowser = browser;
    }
    if (IResObject* r = WindowResource(script, kNameMenuId)) {
        m_NameMenu = new NameMenuWnd;
        m_NameMenu->Create(m_Helper, desktop, r, kNameMenuId);
    }
}

// Connects the clicks of the buttons found by BuildButtons. The channel button and Enter in the
// input line are left out, since Build connects them itself and a second connection would run
// their handlers twice.
void ChatWnd::ConnectSignals() {
    OnClick(m_FaceButton, this, &ChatWnd::ToggleFacePanel);
    OnClick(m_DisplayButton, this, &ChatWnd::CycleDisplayFilter);
    OnClick(m_HistoryButton, this, &ChatWnd::ToggleHistoryWnd);
    OnClick(m_CopyButton, this, &ChatWnd::ToggleCopyMode);
    OnClick(m_ScrollButton, this, &ChatWnd::ToggleAutoScroll);
    OnClick(m_SettingsButton, this, &ChatWnd::ToggleFilterWnd);
    OnClick(m_PaneButton, this, &ChatWnd::TogglePane);
    OnClick(m_TargetListButton, this, &ChatWnd::ToggleTargetList);
    OnClick(m_SayListButton, this, &ChatWnd::ToggleSayList);
    OnClick(m_ImeButton, this, &ChatWnd::ToggleImeSelect);
    if (m_TargetEdit) m_TargetEdit->sigEnter.connect(this, &ChatWnd::OnTargetEnter);
    // These two signals belong to the desktop, which can outlive this window, so the destructor
    // has to disconnect them.
    if (XDesktop* desktop = GetDesktop()) {
        desktop->sigMouseEnter.connect(this, &ChatWnd::OnMouseEnterWindow);
        desktop->sigInputLanguage.connect(this, &ChatWnd::OnInputLanguageChanged);
    }
}

void ChatWnd::RegisterAccelerators(XDesktop* desktop) {
    if (!desktop) return;
    // The window registers itself as the receiver, so the chords reach it from anywhere on the
    // desktop.
    for (const Accel& a : kAccels) desktop->RegisterAccelKey(a.key, a.modifiers, this);
}

// The result is 1 even when there is no notice window and the text is dropped, so it does not tell
// whether anything was shown.
int ChatWnd::ShowFloatNotice(const std::string& text) {
    if (m_FloatNotice) m_FloatNotice->AddLine(text);
    return 1;
}

void ChatWnd::StartFloatNoticeTimer() {
    if (m_FloatNotice) m_FloatNotice->StartTimer();
}

void ChatWnd::ShowBoxedLine(const std::string& text) {
    XItemContainer* container = m_ChatView ? m_ChatView->GetItemContainer() : nullptr;
    if (!container) return;
    // AddWrappedText writes to the parser's current container, which may be another one after
    // SetTargetContainer, so the pane's own is set first.
    m_Parser->SetItemContainer(container);
    m_Parser->AddWrappedText(text, kBoxedTextColor, kBoxedBoxColor, 1, m_ChatView->GetFont());
}
