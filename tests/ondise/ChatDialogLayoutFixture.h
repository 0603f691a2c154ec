// Geometry helpers for the chat window's tests.
#pragma once

#include "OndiseFixture.h"
#include "mfc/Rect.h"

namespace ondise_test {

class ChatFrameFixture : public OndiseFixture {
protected:
    HWND Wnd() { return Dialog().GetSafeHwnd(); }
    HWND Item(UINT id) { return ::GetDlgItem(Wnd(), static_cast<int>(id)); }
    // Gives the window a client area of width by height at (x, y) on the screen.
    void Resize(int width, int height, int x = 0, int y = 0) {
        ::MoveWindow(Wnd(), x, y, width, height, TRUE);
    }
    // A child's rectangle in the window's client coordinates.
    CRect ChildRect(HWND child) {
        RECT rc;
        ::GetWindowRect(child, &rc);
        POINT tl{rc.left, rc.top};
        POINT br{rc.right, rc.bottom};
        ::ScreenToClient(Wnd(), &tl);
        ::ScreenToClient(Wnd(), &br);
        return CRect(tl.x, tl.y, br.x, br.y);
    }
    CRect ChildRect(UINT id) { return ChildRect(Item(id)); }
    static CRect ScreenRect(const CWnd& wnd) {
        RECT rc{};
        ::GetWindowRect(wnd.GetSafeHwnd(), &rc);
        return CRect(rc);
    }
    CRect PublicRect() { return ChildRect(Dialog().PublicPane().GetSafeHwnd()); }
    CRect PrivateRect() { return ChildRect(Dialog().PrivatePane().GetSafeHwnd()); }
    // The window's own visibility, whether or not its parent is shown.
    bool Visible(HWND hwnd) {
        return (static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)) & WS_VISIBLE) != 0;
    }
    // Switches the room's mode as the host does: the property, then 1523.
    void MakeContestRoom(int mode = 2) {
        m_roomData.GetRoomInfo()->SetRoomProperty(kRoomPropertyMode, mode);
        Command(MSG_RACE_MODE);
    }
    void Command(WORD id, void* data = nullptr, INT64 from = kPeerId, INT64 to = kOwnId) {
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = id;
        msg.i64FromUser = from;
        msg.i64ToUser = to;
        msg.pData = data;
        Dialog().Command(&msg);
    }
};

}  // namespace ondise_test
