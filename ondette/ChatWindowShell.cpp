#include "ondette/ChatWindowShell.h"

#include "ondette/ChatTitleDlg.h"
#include "ondette/RoomLinkBar.h"
#include "ondise/ChatDialog.h"
#include "ondise/RoomData.h"

namespace ondette {

namespace {

constexpr int kRightStrip = 3;
const char16_t kToolBandImage[] = u"\\skin\\chat_toolbar.png";

class COlderChatShell final : public ondise::IChatShell {
public:
    explicit COlderChatShell(CChatDialog& dialog)
        : m_dialog(dialog),
          m_links(dialog, {&dialog.LinkLabel(0), &dialog.LinkLabel(1), &dialog.LinkLabel(2)}) {}

    void OnInitDialog() override {
        m_links.LoadToolBandImage(m_dialog.GetAppPath() + kToolBandImage);
        PlaceTitle();
    }
    void OnSize() override {
        PlaceTitle();
        m_links.LayoutRoomLinks();
    }
    void Paint(CDC& dc, const CRect& r) override {
        dc.FillSolidRect(CRect(r.right - kRightStrip, r.top, r.right, r.bottom), kLinkBarColour);
        m_links.DrawToolBand(dc);
        m_links.DrawRoomLinkBar(dc);
        m_links.DrawCornerBox(dc);
    }
    void OnRoomEntered() override {
        if (!m_title.GetSafeHwnd()) return;
        const CRoomInfo* room = ondise::Room();
        m_title.SetHallName(room ? room->GetHallName() : CString());
        m_title.SetTitle();
        m_title.SetRoomLink();
    }
    void OnRoomBackground(const STRU_ROOM_BACKGROUND& notice) override {
        // This build's host sends the background with the room's links.
        m_links.SetRoomLinks(static_cast<const STRU_ROOM_NOTICE&>(notice));
    }

private:
    void PlaceTitle() {
        if (!m_dialog.GetSafeHwnd()) return;
        CRect client;
        m_dialog.GetClientRect(&client);
        m_title.PlaceTitlePanel(&m_dialog, client.Width());
    }

    CChatDialog& m_dialog;
    CChatTitleDlg m_title;
    CRoomLinkBar m_links;
};

}  // namespace

std::unique_ptr<ondise::IChatShell> MakeOlderChatShell(CChatDialog& dialog) {
    return std::make_unique<COlderChatShell>(dialog);
}

}  // namespace ondette
