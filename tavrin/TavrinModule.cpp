#include "tavrin/TavrinModule.h"

#include "tavrin/ChatWnd.h"
#include "tavrin/ModuleSettings.h"
#include "tavrin/SiftwellLink.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/WriteLog.h"

namespace {

constexpr const char* kScriptPath = "scp\\chatwnd.res";
const WPixel kRenderColor{255, 255, 255};

// Modules alive at once: the chat window stays bound to a hub while any is.
int g_LiveModules = 0;

}  // namespace

ChatWnd* FindChatWnd() {
    XDesktop* desktop = g_plexarHelper.GetGameDesktop();
    XWindow* w = desktop ? desktop->FindWindowByID(kChatWindowId) : nullptr;
    if (!w || w->GetWindowType() != kChatWndType) return nullptr;
    return static_cast<ChatWnd*>(w);
}

bool TavrinModule::Init() {
    WriteLog(g_traceHolder, "tavrin  create start!");
    IResLoader* loader = g_pGlobal->m_pResLoader;
    g_pChatScript =
        loader ? loader->Open(kScriptPath, 0, tavrin::ScriptPackageKey().c_str()) : nullptr;
    if (!g_pChatScript) {
        WriteLog(g_traceHolder, "load tavrin scp error!");
        return false;
    }
    WriteLog(g_traceHolder, "load tavrin scp ok!");
    g_pChatScript->GetRoot();

    XDesktop* desktop = g_plexarHelper.GetGameDesktop();
    XWindow* existing = desktop ? desktop->FindWindowByID(kChatWindowId) : nullptr;
    if (existing && existing->GetWindowType() != kChatWndType) {
        WriteLog(g_traceHolder, "tavrin window 101 is not a chat window!");
        return false;
    }
    if (!existing && desktop) {
        auto* wnd = new ChatWnd;
        wnd->Build(&g_plexarHelper, desktop, g_pChatScript->GetObject(kChatWindowId), kChatWindowId,
                   g_pChatScript);
    }
    WriteLog(g_traceHolder, " ChatWnd create ok!");
    if (ChatWnd* wnd = FindChatWnd()) {
        // A window kept from an earlier module listens to this host object's hub.
        wnd->ListenTo(g_pGlobal->m_pUiEvents);
        wnd->StartFloatNoticeTimer();
    }

    if (!m_Observer.Init() || !m_Consign.Init()) {
        WriteLog(g_traceHolder, "tavrin m_Observer create error!");
        return false;
    }
    WriteLog(g_traceHolder, "tavrin m_Observer  create ok!");
    if (!m_Controller.Init()) {
        WriteLog(g_traceHolder, "tavrin m_Controller create error!");
        return false;
    }
    WriteLog(g_traceHolder, "create tavrin ok!");
    LoadSiftwell();
    return true;
}

void TavrinModule::LoadSiftwell() {
    if (g_pSiftwell) return;
    g_pSiftwell = AcquireSiftwell();
}

bool TavrinModule::RenderLine(XItemContainer* target, const char* text) {
    if (!target) return false;
    ChatWnd* wnd = FindChatWnd();
    ChatParser* parser = wnd ? wnd->Parser() : nullptr;
    if (!parser) return false;
    XItemContainer* remembered = parser->GetItemContainer();
    parser->SetTargetContainer(target);
    std::string line = text ? text : "";
    if (!line.empty() && line[0] == '/') {
        IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
        const char* own = hub ? hub->GetOwnName() : nullptr;
        wnd->Commands().GetEmoteCommand()->Compose(line, own ? own : "");
    }
    parser->AddLine(line, 1, kRenderColor, 0, 0);
    parser->SetItemContainer(remembered);
    return true;
}

TavrinModule::TavrinModule() {
    ++g_LiveModules;
}

TavrinModule::~TavrinModule() {
    --g_LiveModules;
}

void TavrinModule::Release() {
    m_Consign.Release();
    m_Observer.Release();
    // With the last module gone the kept window lets go of the hub while
    // the host object surely lives; the next module's host object may be another.
    if (g_LiveModules == 1) {
        if (ChatWnd* wnd = FindChatWnd()) wnd->ListenTo(nullptr);
        // The sink is the host object's too: a later start may bring another
        // host object after this one is gone, so it attaches its own sink.
        g_traceHolder.Detach();
    }
    if (g_pModule == this) g_pModule = nullptr;
    delete this;
}
