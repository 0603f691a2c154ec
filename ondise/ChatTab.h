// The chat window's tab strip (5018): tab 0 is the room, the others are the
// private-chat tabs. The strip does nothing itself; it tells its parent what a
// person did with it by posting the messages below.
#pragma once

#include "hosts/ondise/controls/FkTabCtrl.h"

// What the strip (and the controls beside it) send the chat window.
constexpr UINT kMsgTabButton = 1124;               // (n, 0) close tab n; (0, 1) the target menu
constexpr UINT kMsgTabRightClick = 1125;           // (n, 1) the context menu of tab n
constexpr UINT kMsgTabStripClick = 1126;           // (strip window, 0)
constexpr UINT kMsgSplitterMoved = WM_USER + 888;  // lParam a SPLITTER_NOTIFY*
constexpr WORD kCbnSelChange = 1;
constexpr WORD kCbnDropDown = 7;

// The splitter's notification: the distance it moved, positive downwards.
struct SPLITTER_NOTIFY {
    HWND hwndFrom = nullptr;
    UINT idFrom = 0;
    int nDelta = 0;
};

class CChatTab : public CFkTabCtrl {
public:
    // The strip draws every tab this wide; the tab's button is its right end.
    static constexpr int kTabWidth = 65;
    static constexpr int kButtonWidth = 16;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // The base's notifications; each returns true when it handled the event.
    virtual bool OnItemButtonClicked(int index);
    virtual bool OnItemRightClicked(int index);
    virtual void OnStripClicked();
    void OnSelChange(int index) override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The tab under x, or -1; button tells whether x is on its button.
    int HitTest(int x, bool* button) const;
    void PostToParent(UINT msg, WPARAM wParam, LPARAM lParam) const;

    int m_nSelBeforeClick = -1;
};
