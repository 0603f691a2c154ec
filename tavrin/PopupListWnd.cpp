/*
 * Keeps a short list of distinct texts, newest first, and puts a picked one into the target edit.
 * SetTarget supplies the windows; a click becomes a row in RowAt and goes to Pick, which in
 * private mode also posts the text as the private-chat target. Losing activation hides the list
 * and records the tick. The derived list shares the items, the row arithmetic and Pick, but
 * handles its cancel row first and also closes on a click that hits no item.
 */
#include "tavrin/PopupListWnd.h"

#include <algorithm>

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WindowCreate.h"

namespace {

constexpr int kRowTopOffset = 4;
// Covers the longest say list, 8 lines, and equally 7 private targets plus the cancel row.
constexpr int kHoverRows = 8;

}  // namespace

void PopupListWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
}

void PopupListWnd::SetTarget(XWindow* edit, XWindow* activate) {
    if (edit) m_Target = edit;
    if (activate) m_Activate = activate;
}

void PopupListWnd::SetMarker(IBitmap marker) {
    if (marker) m_Marker = marker;
}

int PopupListWnd::AddText(const std::string& text) {
    return Add(text, kSayListMax);
}

int PopupListWnd::Add(const std::string& text, std::size_t max) {
    // A text already listed keeps its place and is not moved to the front. Otherwise the oldest
    // entries go until max - 1 remain, so max must be at least 1: at 0 the unsigned subtraction
    // wraps and nothing is dropped.
    if (std::find(m_Items.begin(), m_Items.end(), text) != m_Items.end()) return 0;
    while (m_Items.size() > max - 1) m_Items.pop_back();
    m_Items.push_front(text);
    return 1;
}

int PopupListWnd::RowAt(XPoint pt) {
    // With the window's top at 100, y 104 to 121 is row 0 and 122 starts row 1. Division rounds
    // toward zero, so the margin above the first row also counts as row 0. The result has no upper
    // limit; callers must check it.
    return (pt.y - GetWindowRect().top - kRowTopOffset) / kListRowHeight;
}

int PopupListWnd::Pick(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_Items.size()) return 0;
    // The copy keeps the text and its pointer valid through the calls below, even if one of them
    // changes m_Items.
    std::string text = m_Items[static_cast<std::size_t>(row)];
    XDesktop* desktop = GetDesktop();
    if (m_Target) {
        if (m_Activate && desktop) desktop->SetActiveWindow(m_Activate);
        m_Target->SetWindowTextA(text.c_str());
        if (desktop) desktop->SetFocusWindow(m_Target);
    }
    SetVisible(0);
    if (m_PrivateMode) {
        if (IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr) {
            ui->Post(kChatWindowId, kUiPrivateTarget, 0, reinterpret_cast<UiWord>(text.c_str()));
        }
    }
    return 1;
}

int PopupListWnd::OnMouseDown(int, int, XPoint pt) {
    // The result is ignored: a click below the last item leaves this list open.
    Pick(RowAt(pt));
    return kMouseHandled;
}

int PopupListWnd::OnMouseMove(int flags, XPoint pt) {
    XRect r = GetWindowRect();
    if (pt.y >= r.top && pt.y <= r.bottom) {
        int row = RowAt(pt);
        // Outside rows 0 to 7 the last hovered row is kept.
        if (row >= 0 && row < kHoverRows) m_HoverRow = row;
    }
    return XMainWnd::OnMouseMove(flags, pt);
}

int PopupListWnd::OnKeyDown(int key, int modifiers) {
    if (key == kKeyEscape) {
        SetVisible(0);
        return 0;
    }
    return XMainWnd::OnKeyDown(key, modifiers);
}

void PopupListWnd::OnActivate(int active) {
    if (active == 0) {
        SetVisible(0);
        // Taken at each loss of activation, even if the list was hidden already.
        m_LastDeactivate = GetTickCount();
    }
    XMainWnd::OnActivate(active);
}

void PrivateTargetListWnd::SetLinks(ChannelSelectWnd* selector, XWindow* inputLine) {
    if (selector) m_Selector = selector;
    if (inputLine) m_InputLine = inputLine;
}

int PrivateTargetListWnd::OnMouseDown(int, int, XPoint pt) {
    int row = RowAt(pt);
    // AddName holds the list to 7 items, rows 0 to 6, so row 7 is free for the cancel entry.
    // Without a selector the click goes on to Pick, which finds no such item, and the list just
    // closes.
    if (row == kCancelPrivateRow && m_Selector) {
        m_Selector->SelectNearby();
        m_Selector->SetVisible(0);
        SetVisible(0);
        if (m_Target) m_Target->SetWindowTextA("");
        return kMouseHandled;
    }
    if (Pick(row)) return kMouseHandled;
    // No item was hit: the list closes and focus returns to the edit, whose text stays as it was.
    SetVisible(0);
    if (m_Target) {
        XDesktop* desktop = GetDesktop();
        if (desktop && m_Activate) desktop->SetActiveWindow(m_Activate);
        if (desktop) desktop->SetFocusWindow(m_Target);
    }
    return kMouseHandled;
}

void PopupListWnd::DrawRows(XCanvas& canvas) {
    XRect r = GetWindowRect();
    // The limit counts bytes and the three dots come on top, so a 40-byte item is drawn with at
    // most 33 bytes, or 13 in private mode.
    std::size_t max = m_PrivateMode ? kListTextMaxPrivate : kListTextMax;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        // With the window's top at 100, row 2 starts at 139 and its text at 143. A row that starts
        // below the bottom edge ends the loop.
        int top = r.top + 3 + kListRowHeight * static_cast<int>(i);
        if (top > r.bottom) break;
        const std::string& item = m_Items[i];
        // The cut never splits a double-byte character.
        std::string text =
            item.size() > max ? item.substr(0, plat::GbkCutLength(item, max)) + "..." : item;
        canvas.DrawText(r.left + 8, top + 4, text, kListTextColor,
                        {r.left + 8, top, r.right, top + kListRowHeight});
    }
}

void PopupListWnd::OnDraw(XCanvas& canvas) {
    DrawRows(canvas);
    // The hovered row may lie past the last item, and then no marker is drawn.
    bool hovered = m_HoverRow >= 0 && m_HoverRow <= kCancelPrivateRow &&
                   static_cast<std::size_t>(m_HoverRow) < m_Items.size();
    if (!hovered || !m_Marker) return;
    XRect r = GetWindowRect();
    canvas.DrawImage(r.left + 4, r.top + 4 + kListRowHeight * m_HoverRow, *m_Marker, r);
}

void PrivateTargetListWnd::OnDraw(XCanvas& canvas) {
    DrawRows(canvas);
    XRect r = GetWindowRect();
    static const std::string kCancel = plat::gbk(u8"取消私聊");
    // This text hangs from the bottom edge, while RowAt counts from the top. Row 7 covers top +
    // 130 to top + 147, so the two meet in a window 153 pixels high; another height moves the text
    // away from its click area.
    canvas.DrawText(r.left + 8, r.bottom - 19, kCancel, kListTextColor,
                    {r.left + 8, r.bottom - 23, r.right, r.bottom - 5});
    int hover = HoverRow();
    bool hovered = (hover >= 0 && static_cast<std::size_t>(hover) < Items().size()) ||
                   hover == kCancelPrivateRow;
    if (!hovered || !m_Marker) return;
    canvas.DrawImage(r.left + 5, r.top + 4 + kListRowHeight * hover, *m_Marker, r);
}
