/*
 * Receives consignment list events from the game state hub and hands each page that decodes and
 * keeps within the limits to the browser. Init needs the hub to exist already and fails without
 * it; Release hides the browser and ends the subscription.
 */
#include "tavrin/ConsignObserver.h"

#include "platform/win32/CodePage.h"
#include "tavrin/ConsignBrowserWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/WireRecords.h"

bool ConsignObserver::Init() {
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    if (!hub) return false;
    Bind(this, &ConsignObserver::OnConsignList);
    Subscribe(hub, kGameEventConsign);
    return true;
}

void ConsignObserver::Release() {
    if (g_ConsignBrowser) g_ConsignBrowser->SetVisible(0);
    Unsubscribe();
}

void ConsignObserver::OnConsignList(const void* data, int length, int) {
    auto page = ConsignListRecord::Decode(static_cast<const std::uint8_t*>(data), length);
    if (!page) return;
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    // An empty page is announced but not dropped: with a total in range it still reaches SetPage,
    // which opens the browser without rows.
    if (page->entries.empty() && hub) {
        static const std::string kNothing = plat::gbk(u8"没有可以查看的寄卖信息..");
        hub->ShowSystemMessage(kSystemMessageKind, kNothing.c_str(),
                               static_cast<int>(kNothing.size()) + 1);
    }
    // The largest total that passes is 999.
    if (page->total >= kConsignMaxTotal) return;
    if (page->entries.size() > static_cast<std::size_t>(kConsignMaxCount)) return;
    if (g_ConsignBrowser) g_ConsignBrowser->SetPage(page->total, page->page, page->entries);
}
