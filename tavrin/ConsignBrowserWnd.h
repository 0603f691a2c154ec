// The consignment-shop browser (window 213): one page of up to 20 listings
// (item, price in units of ten thousand, seller); paging, refresh, and
// buying the selected listing after a confirmation box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/tavrin/game/Global.h"
#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XListBox.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/WireRecords.h"

constexpr int kConsignPageSize = 20;
constexpr std::size_t kConsignLineMax = 127;
constexpr std::size_t kConsignConfirmMax = 255;
constexpr int kConsignMessageKind = 30;
constexpr int kConsignPacketCapacity = 1024;

class ConsignBrowserWnd : public XMainWnd, public IConfirmSink {
public:
    ~ConsignBrowserWnd() override;
    // The shared creation sequence; the window ends hidden.
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // A checked page from the server; showing it opens the browser.
    void SetPage(int total, int page, const std::vector<ConsignEntry>& entries);
    void OnConfirm(bool yes) override;

    void PrevPage();
    void NextPage();
    void Refresh();
    void Close();
    void Buy();
    void RequestPage(int page);
    static std::string ItemName(std::uint32_t itemId);
    // "12万3456", or "5万" for a whole number of ten thousands.
    static std::string PriceText(std::uint32_t price);

    int GetTotal() const { return m_Total; }
    int GetPage() const { return m_Page; }
    const std::vector<ConsignEntry>& GetEntries() const { return m_Entries; }
    XListBox* List() const { return m_List; }

private:
    void SendRequest(const std::vector<std::uint8_t>& payload);
    static void ShowMessage(const std::string& text);

    std::array<XButton*, 6> m_Buttons{};  // 1..5, children of the browser
    XListBox* m_List = nullptr;           // child 0
    int m_Total = 0;
    int m_Page = 0;
    std::vector<ConsignEntry> m_Entries;
    // The listing the open confirmation box names: the purchase is of that
    // listing, whatever the selection or the page is when the box answers.
    int m_ConfirmIndex = -1;
    std::array<std::uint8_t, 16> m_ConfirmId{};
};
