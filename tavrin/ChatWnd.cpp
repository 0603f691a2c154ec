#include "tavrin/ChatWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "tavrin/ConsignBrowserWnd.h"
#include "tavrin/FloatNoticeWnd.h"
#include "tavrin/NoticeBarWnd.h"
#include "tavrin/TavrinGlobals.h"

namespace {

const char* const kCopyOffUp = "chat\\main\\btn_copy_u.tga";
const char* const kCopyOffDown = "chat\\main\\btn_copy_d.tga";
const char* const kCopyOnUp = "chat\\main\\btn_copy_b_u.tga";
const char* const kCopyOnDown = "chat\\main\\btn_copy_b_d.tga";

}  // namespace

ChatWnd::ChatWnd()
    : m_History(m_RecordSet.GetHistory()),
      m_LineInfo(m_RecordSet.GetLineInfo()),
      m_Parser(m_RecordSet.GetParser()) {
    g_DisplayMask = kAllChannelsMask;
}

ChatWnd::~ChatWnd() {
    if (m_UiHub) m_UiHub->SetListener(kChatWindowId, nullptr);
    CImageLoader::FreeImage(m_CopyOffImages[0]);
    CImageLoader::FreeImage(m_CopyOffImages[1]);
    CImageLoader::FreeImage(m_CopyOnImages[0]);
    CImageLoader::FreeImage(m_CopyOnImages[1]);
}

XWindow* ChatWnd::GetButton(int child) const {
    if (child < 0 || child >= static_cast<int>(m_Buttons.size())) return nullptr;
    return m_Buttons[static_cast<std::size_t>(child)];
}

void ChatWnd::Build(CPlexarHelper* helper, XDesktop* desktop, IResObject* res, int id,
                    IResPackage* script) {
    CImageLoader loader;
    m_CopyOffImages = {loader.LoadImageA(kCopyOffUp), loader.LoadImageA(kCopyOffDown)};
    m_CopyOnImages = {loader.LoadImageA(kCopyOnUp), loader.LoadImageA(kCopyOnDown)};
    m_Helper = helper;
    m_Script = script;

    SetParent(desktop);
    if (helper) helper->CreateStockProperty(this, res, id);
    if (desktop) desktop->AddWindow(this);
    m_Parser->Faces().Load();

    int children = res ? res->GetChildCount() : 0;
    for (int i = 0; helper && i < children - 2; ++i) {
        if (IResObject* child = res->GetChildObject(i))
            helper->CreateXWindow(this, child, i, nullptr);
    }
    BuildChatPane(script);
    for (int i = 0; i < static_cast<int>(m_Buttons.size()); ++i) {
        m_Buttons[static_cast<std::size_t>(i)] = FindWindowByID(i);
    }
    if (helper && children >= kChatWndChildren) {
        m_InputEdit = static_cast<XEdit*>(helper->CreateXWindow(
            this, res->GetChildObject(kInputEditChild), kInputEditChild, new XEdit));
        m_TargetEdit = static_cast<XEdit*>(helper->CreateXWindow(
            this, res->GetChildObject(kTargetEditChild), kTargetEditChild, new XEdit));
    }
    BuildTopWindows(script);

    m_Desktop = desktop;
    m_Parser->SetView(m_ChatView, nullptr);
    m_Parser->SetInputLine(m_InputEdit);
    if (m_ChatView) m_ChatView->GetVScrollBar()->SetScrollRange(0, 0, 0);
    if (m_TargetEdit) m_TargetEdit->SetTextColor(ChatLineInfo::GetChannelColor(kChannelPrivate));
    SetMovable(0);
    m_Parser->SetChatView(m_ChatView);

    m_UiHub = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr;
    if (m_UiHub) m_UiHub->SetListener(kChatWindowId, this);
}

void ChatWnd::BuildChatPane(IResPackage* script) {
    IResObject* res = script ? script->GetObject(kChatPaneId) : nullptr;
    XWindow* desktop = GetParent();
    if (!res || !desktop || !m_Helper) return;
    m_ChatPane = new XMainWnd;
    m_ChatPane->SetParent(desktop);
    m_Helper->CreateStockProperty(m_ChatPane, res, kChatPaneId);
    desktop->AddWindow(m_ChatPane);
    IResObject* viewRes = res->GetChildCount() > 0 ? res->GetChildObject(0) : nullptr;
    if (!viewRes) return;
    m_ChatView = static_cast<XChat*>(m_Helper->CreateXWindow(m_ChatPane, viewRes, 0, new XChat));
    m_ChatView->SetAutoWrap(1);
}

void ChatWnd::BuildTopWindows(IResPackage* script) {
    XWindow* desktop = GetParent();
    if (!script || !desktop) return;
    if (IResObject* res = script->GetObject(kFloatNoticeId)) {
        m_FloatNotice = new FloatNoticeWnd;
        m_FloatNotice->Create(m_Helper, desktop, res, kFloatNoticeId);
    }
    if (IResObject* res = script->GetObject(kNoticeBarId)) {
        m_NoticeBar = new NoticeBarWnd;
        m_NoticeBar->Create(m_Helper, desktop, res, kNoticeBarId);
    }
    if (IResObject* res = script->GetObject(kConsignBrowserId)) {
        auto* browser = new ConsignBrowserWnd;
        browser->Create(m_Helper, desktop, res, kConsignBrowserId);
        g_ConsignBrowser = browser;
    }
}

int ChatWnd::ShowFloatNotice(const std::string& text) {
    if (m_FloatNotice) m_FloatNotice->AddLine(text);
    return 1;
}

void ChatWnd::StartFloatNoticeTimer() {
    if (m_FloatNotice) m_FloatNotice->StartTimer();
}
