/*
 * Joins the title bar and the room link bar to the chat window, passing the dialog's events on to
 * them and painting the frame itself. The title's window is made by the first OnSize that finds
 * the dialog's own window. Until then PreTranslateMessage returns false and OnRoomEntered does
 * nothing.
 */
#include "ondette/ChatWindowShell.h"

#include "ondette/ChatTitleDlg.h"
#include "ondette/RoomLinkBar.h"
#include "ondise/ChatDialog.h"
#include "ondise/RoomData.h"

namespace ondette {

namespace {

constexpr int kRightStrip = 3;
const char16_t kToolBandImage[] = u"\\skin\\chat_toolbar.png";

// The base's frame: 1-px rectangles from (0, 0) to (right - 3, bottom), each
// 1 px inside the previous, in its border colours from the outermost in.
void DrawFrame(CDC& dc, const CRect& client, const CQZBaseDialog::BorderColors& colours) {
    // In a 400 px wide client the first rectangle spans x 0 to 397 and the second 1 to 396; a tiny
    // window runs out of room and stops the loop early.
    CRect rc(client.left, client.top, client.right - kRightStrip, client.bottom);
    for (COLORREF colour : colours) {
        if (rc.Width() <= 0 || rc.Height() <= 0) return;
        dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.top + 1), colour);
        dc.FillSolidRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), colour);
        dc.FillSolidRect(CRect(rc.left, rc.top, rc.left + 1, rc.bottom), colour);
        dc.FillSolidRect(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), colour);
        rc = CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    }
}

// Keeps a reference to the dialog and hands its link labels to m_links, so the dialog must outlive
// the shell.
class COlderChatShell final : public ondise::IChatShell {
public:
    explicit COlderChatShell(CChatDialog& dialog)
        : m_dialog(dialog),
          m_links(dialog, {&dialog.LinkLabel(0), &dialog.LinkLabel(1), &dialog.LinkLabel(2)}) {}

    void OnInitDialog() override {
        m_links.LoadToolBandImage(m_dialog.GetAppPath() + kToolBandImage);
        CRect client;
        m_dialog.GetClientRect(&client);
        // Makes the title bar now instead of waiting for the next resize.
        OnSize(client.Width());
    }
    void OnSize(int width) override {
        if (m_dialog.GetSafeHwnd()) m_title.PlaceTitlePanel(&m_dialog, width);
    }
    void LayoutBottomParts() override { m_links.LayoutRoomLinks(); }
    bool PreTranslateMessage(MSG* msg) override {
        return m_title.GetSafeHwnd() && m_title.PreTranslateMessage(msg);
    }
    void Paint(CDC& dc, const CRect& r) override {
        // Fills the strip the frame leaves free; the band, link bar and corner box are drawn last
        // so that they lie over the frame where they meet.
        dc.FillSolidRect(CRect(r.right - kRightStrip, r.top, r.right, r.bottom), kLinkBarColour);
        DrawFrame(dc, r, m_dialog.GetBorderColors());
        m_links.DrawToolBand(dc);
        m_links.DrawRoomLinkBar(dc);
        m_links.DrawCornerBox(dc);
    }
    void OnRoomEntered() override {
        if (!m_title.GetSafeHwnd()) return;
        const CRoomInfo* room = ondise::Room();
        // Without a room the hall name is emptied, so the previous one does not linger.
        m_title.SetHallName(room ? room->GetHallName() : CString());
        m_title.SetTitle();
        m_title.SetRoomLink();
    }
    void OnRoomBackground(const STRU_ROOM_BACKGROUND& notice) override {
        // This build's host sends the background with the room's links.
        m_links.SetRoomLinks(static_cast<const STRU_ROOM_NOTICE&>(notice));
    }

private:
    CChatDialog& m_dialog;
    CChatTitleDlg m_title;
    CRoomLinkBar m_links;
};

}  // namespace

std::unique_ptr<ondise::IChatShell> MakeOlderChatShell(CChatDialog& dialog) {
    return std::make_unique<COlderChatShell>(dialog);
}

}  // namespace ondette
