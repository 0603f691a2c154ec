// The title bar across the top of the older build's chat window: the room's
// name with its drop-down room menu, the room home-page link and the exit
// button. It talks to the chat window only by window messages.
#pragma once

#include <memory>

#include "hosts/ondise/RoomInfo.h"
#include "hosts/ondise/controls/KqButton.h"
#include "hosts/ondise/controls/KqUrlLabel.h"
#include "mfc/Dc.h"
#include "mfc/Dialog.h"
#include "ondise/ItemListImage.h"
#include "win32/Cursor.h"

constexpr UINT IDD_CHAT_TITLE = 5041;
constexpr UINT IDC_TITLE_EXIT = 5025;
constexpr UINT IDC_TITLE_ARROW = 5026;
constexpr UINT IDC_TITLE_ROOM_LINK = 5028;
constexpr UINT IDC_TITLE_HALL = 5031;

namespace ondette {

// Posted to the parent by the exit button (the chat window sends 3015).
constexpr UINT kMsgExitRoom = 1468;
// Sent to the owner by the room menu: invite a friend (1518), bookmark (3006).
constexpr UINT kMsgInviteFriend = 11028;
constexpr UINT kMsgBookmarkRoom = 11025;
// The title bar's own user message, answered with 0.
constexpr UINT kMsgTitleUser1108 = WM_USER + 1108;

// The room menu's items.
enum ERoomMenuItem : UINT {
    kRoomMenuInvite = 1,
    kRoomMenuBookmark = 2,
    kRoomMenuCopyPath = 3,
    kRoomMenuCopyId = 4,
};

// Where the title sits in the bar, from the client's left and top.
constexpr int kTitleLeft = 4;
constexpr int kTitleTop = 6;
constexpr int kTitleBottom = 20;

// Registers template 5041 with the window system (again is harmless).
void RegisterChatTitleTemplate();

}  // namespace ondette

class CChatTitleDlg : public CDialog {
public:
    CChatTitleDlg();
    ~CChatTitleDlg() override;

    // The chat window's PlaceTitlePanel: makes the bar as owner's child on
    // first use and shows it, then puts it at (3, 3), width - 8 wide, 27 high.
    void PlaceTitlePanel(CWnd* owner, int width);

    // Room entered: the hall name into the hidden label 5031, then the title
    // from the room's function name and topic, then the home-page address,
    // each read from the room data manager's room.
    void SetHallName(const CString& name);
    void SetTitle();
    void SetRoomLink();

    BOOL PreTranslateMessage(MSG* msg) override;

    const CString& Title() const { return m_strTitle; }
    const STRU_ROOM_SETTING_INFO& RoomSetting() const { return m_RoomSetting; }
    // x from client left + 4 to + 4 + the title's width, y from 6 to 20.
    CRect TitleRect() const;
    CKqButton& ExitButton() { return m_btnExit; }
    CKqButton& ArrowButton() { return m_btnArrow; }
    CKqUrlLabel& RoomLink() { return m_lnkRoom; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnBnClickedExit();
    void OnBnClickedRoomMenu();
    void OnSize(int cx);
    void OnPaint();
    void OnLButtonDown(POINT pt);
    void OnMouseMove(POINT pt);

    void DrawBackground(CDC& dc) const;
    void DrawTitle(CDC& dc) const;
    // Draws the title on the window at once, outside a paint.
    void DrawTitleNow();
    void PlaceArrowButton(int x);
    int TitleWidth() const;
    // Copies text to the clipboard; the success box shows only when it took it.
    void CopyToClipboard(const CString& text, const char16_t* done);

    CKqButton m_btnExit;
    CKqUrlLabel m_lnkRoom;
    CKqButton m_btnArrow;
    STRU_ROOM_SETTING_INFO m_RoomSetting;
    CString m_strTitle;
    std::unique_ptr<CSkinImage> m_imgArrow;
    std::unique_ptr<ondise::CItemImage> m_imgBack;
    std::unique_ptr<CSkinImage> m_imgBackSkin;  // the same picture, for the buttons
    HCURSOR m_hHandCursor = nullptr;            // a system cursor, never freed
    HCURSOR m_hSavedCursor = nullptr;           // in force before the hand was first set
    CWnd* m_pOwner = nullptr;                   // the chat window, which outlives its title bar
};
