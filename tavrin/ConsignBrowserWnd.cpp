/*
 * Shows one page of sale listings at a time and turns clicks into requests to the server. Paging
 * and refresh only ask for a page; the rows change when SetPage receives the answer, which also
 * opens the window. A purchase takes two steps: Buy notes the chosen listing and opens a
 * confirmation box, and OnConfirm sends the request if the answer is yes. SetPage drops a pending
 * purchase, so a box answered after a new page has arrived buys nothing.
 */
#include "tavrin/ConsignBrowserWnd.h"

#include "platform/win32/CodePage.h"
#include "tavrin/GamePackets.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/WindowCreate.h"

namespace {

constexpr std::uint32_t kTenThousand = 10000;

std::string G(const char8_t* utf8) {
    return plat::gbk(utf8);
}

std::string Cut(const std::string& text, std::size_t max) {
    // A GBK character can take two bytes, so a plain byte limit could fall inside one; the length
    // therefore comes from GbkCutLength and not from max itself.
    return text.substr(0, plat::GbkCutLength(text, max));
}

}  // namespace

ConsignBrowserWnd::~ConsignBrowserWnd() {
    // Cleared only while it still points here, so destroying an older browser does not drop the
    // pointer to a newer one.
    if (g_ConsignBrowser == this) g_ConsignBrowser = nullptr;
}

void ConsignBrowserWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
    XWindow* list = FindWindowByID(0);
    if (list && list->GetWindowType() == static_cast<int>(XWindowKind::List)) {
        m_List = static_cast<XListBox*>(list);
    }
    // The index is the child id: entry 0 is empty because child 0 is the list, and 1 to 5 are the
    // buttons. A changed order here changes what each button does.
    void (ConsignBrowserWnd::*handlers[])() = {nullptr,
                                               &ConsignBrowserWnd::PrevPage,
                                               &ConsignBrowserWnd::NextPage,
                                               &ConsignBrowserWnd::Buy,
                                               &ConsignBrowserWnd::Refresh,
                                               &ConsignBrowserWnd::Close};
    for (int i = 1; i <= 5; ++i) {
        XWindow* w = FindWindowByID(i);
        if (!w || w->GetWindowType() != static_cast<int>(XWindowKind::Button)) continue;
        auto* b = static_cast<XButton*>(w);
        m_Buttons[static_cast<std::size_t>(i)] = b;
        b->sigClick.connect(this, handlers[i]);
    }
    SetVisible(0);
}

std::string ConsignBrowserWnd::PriceText(std::uint32_t price) {
    auto signedPrice = static_cast<std::int32_t>(price);
    std::string text =
        std::to_string(signedPrice / static_cast<std::int32_t>(kTenThousand)) + G(u8"万");
    // The rest is written without leading zeros: 120005 gives 12 and a rest of 5, so the text is
    // "12万5".
    std::int32_t rest = signedPrice % static_cast<std::int32_t>(kTenThousand);
    if (rest != 0) text += std::to_string(rest);
    return text;
}

std::string ConsignBrowserWnd::ItemName(std::uint32_t itemId) {
    IItemTable* items = g_pGlobal ? g_pGlobal->m_pItemTable : nullptr;
    const char* name = items ? items->GetItemName(itemId) : nullptr;
    return name ? name : G(u8"未知物品");
}

void ConsignBrowserWnd::SetPage(int total, int page, const std::vector<ConsignEntry>& entries) {
    m_Total = total;
    m_Page = page;
    m_Entries.assign(entries.begin(),
                     entries.begin() + std::min<std::ptrdiff_t>(entries.size(), kConsignPageSize));
    // A new page ends whatever purchase was being confirmed.
    m_ConfirmIndex = -1;
    if (m_List) {
        m_List->ClearAll();
        for (const ConsignEntry& e : m_Entries) {
            std::string line = ItemName(e.itemId) + G(u8"(  价格:") + PriceText(e.price) +
                               G(u8", 寄售人:") + e.seller + " )";
            m_List->AddLine(Cut(line, kConsignLineMax), 0);
        }
    }
    SetVisible(1);
    InvalidRect();
}

void ConsignBrowserWnd::ShowMessage(const std::string& text) {
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    // The length passed on counts the closing zero byte.
    if (hub)
        hub->ShowSystemMessage(kConsignMessageKind, text.c_str(),
                               static_cast<int>(text.size() + 1));
}

void ConsignBrowserWnd::SendRequest(const std::vector<std::uint8_t>& payload) {
    SendGamePacket(kOpConsign, payload.data(), static_cast<int>(payload.size()),
                   kConsignPacketCapacity);
}

void ConsignBrowserWnd::RequestPage(int page) {
    SendRequest(ConsignRequest::ShowPage(static_cast<std::uint32_t>(page)));
}

void ConsignBrowserWnd::PrevPage() {
    // Pages count from 0, so page 0 has nothing before it and no request goes out.
    if (m_Page < 1) {
        ShowMessage(G(u8"已经是最前面一页.."));
        return;
    }
    RequestPage(--m_Page);
}

void ConsignBrowserWnd::NextPage() {
    if (m_Page >= m_Total / kConsignPageSize) {
        ShowMessage(G(u8"已经是最后面一页.."));
        return;
    }
    RequestPage(++m_Page);
}

void ConsignBrowserWnd::Refresh() {
    RequestPage(m_Page);
}

void ConsignBrowserWnd::Close() {
    SetVisible(0);
}

void ConsignBrowserWnd::Buy() {
    int row = m_List ? m_List->GetSelectedIndex() : -1;
    if (row < 0 || row >= static_cast<int>(m_Entries.size())) {
        ShowMessage(G(u8"请选中想要购买的元宝.."));
        return;
    }
    const ConsignEntry& e = m_Entries[static_cast<std::size_t>(row)];
    // The index runs through all pages: page 2, row 3 gives 2 * 20 + 3 = 43. The listing's id is
    // kept beside it, and both go into the request.
    m_ConfirmIndex = m_Page * kConsignPageSize + row;
    m_ConfirmId = e.id;
    std::string text =
        G(u8"确认购买 ") + ItemName(e.itemId) + G(u8" , 价格:") + PriceText(e.price) + ".";
    IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr;
    if (ui) ui->Confirm(Cut(text, kConsignConfirmMax).c_str(), this, 0);
}

void ConsignBrowserWnd::OnConfirm(bool yes) {
    int index = m_ConfirmIndex;
    // Cleared before any check, so one Buy leads to one request at most, even if the box should
    // answer twice.
    m_ConfirmIndex = -1;
    if (!yes || index < 0 || index >= m_Total) return;
    SendRequest(ConsignRequest::Buy(static_cast<std::uint32_t>(index), m_ConfirmId));
    SetVisible(0);
}
