/*
 * Keeps a row of fixed-width tabs above a set of caller-owned windows and shows the page of the
 * selected tab. AddTab, SetCurSel and clicks on the strip all work on the same tab list and
 * selected index, and a click goes through SetCurSel like any caller. Painting only reads that
 * state: the strip goes down first, then each tab over it. The control needs its window before
 * tabs can be added, because pages become its children.
 */
#include "hosts/merrowin/veskel/SkinTabCtrl.h"

#include "gdi/Gdi.h"
#include "hosts/merrowin/pykelis/Ximage.h"
#include "hosts/merrowin/veskel/SkinImageManager.h"
#include "hosts/merrowin/veskel/SkinWnd.h"
#include "win32/CodePage.h"

namespace {

const char16_t kTabClass[] = u"SkinTabCtrl";
constexpr COLORREF kStripColour = RGB(222, 234, 246);
constexpr COLORREF kSelectedColour = RGB(255, 255, 255);
constexpr COLORREF kCaptionColour = RGB(0, 0, 0);

}  // namespace

BOOL CSkinTabCtrl::Create(CWnd* parent, DWORD style, const RECT& rect, UINT id) {
    // The class has to be registered before CreateEx, which finds it by name.
    CSkinWnd::RegisterWndClass(kTabClass, CS_DBLCLKS, SkinCursor::Arrow, nullptr, nullptr);
    return CreateEx(0, kTabClass, u"", style, rect, parent, id);
}

bool CSkinTabCtrl::LoadBackImage(const std::string& left, const std::string& middle,
                                 const std::string& right) {
    // The paths are kept even when an image fails to load; PaintStrip looks them up again at each
    // paint and falls back to a flat colour.
    m_backImages = {left, middle, right};
    CSkinImageManager& images = CSkinImageManager::getSingleton();
    return images.GetImage(left) != nullptr && images.GetImage(middle) != nullptr &&
           images.GetImage(right) != nullptr;
}

int CSkinTabCtrl::AddTab(const std::string& caption, HWND page, const std::string& image,
                         int imageStates) {
    // Also refuses when this control has no window yet, as the page would have no parent to move
    // into.
    if (!m_hWnd || !::IsWindow(page)) return -1;
    if (::GetParent(page) != m_hWnd) ::SetParent(page, m_hWnd);
    // The tab must be in the list before SetCurSel runs, since that checks the position against
    // the list and reads the page from it.
    m_tabs.push_back({caption, page, image, imageStates});
    const RECT area = GetPageRect();
    ::MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    const int position = GetTabCount() - 1;
    if (m_selected < 0) {
        SetCurSel(position);
    } else {
        ::ShowWindow(page, SW_HIDE);
    }
    Invalidate(FALSE);
    return position;
}

// The pointer leads into the tab vector, so a later AddTab may leave it dangling.
const CSkinTabCtrl::Tab* CSkinTabCtrl::GetTab(int position) const {
    if (position < 0 || position >= GetTabCount()) return nullptr;
    return &m_tabs[static_cast<std::size_t>(position)];
}

// An out-of-range position changes nothing. Otherwise the other pages are hidden before the chosen
// one is shown, and pages whose windows have since been destroyed are skipped.
bool CSkinTabCtrl::SetCurSel(int position) {
    if (position < 0 || position >= GetTabCount()) return false;
    m_selected = position;
    for (int i = 0; i < GetTabCount(); ++i) {
        HWND page = m_tabs[static_cast<std::size_t>(i)].page;
        if (::IsWindow(page) && i != position) ::ShowWindow(page, SW_HIDE);
    }
    HWND shown = m_tabs[static_cast<std::size_t>(position)].page;
    if (::IsWindow(shown)) ::ShowWindow(shown, SW_SHOW);
    Invalidate(FALSE);
    return true;
}

RECT CSkinTabCtrl::GetPageRect() const {
    RECT client;
    if (m_hWnd) GetClientRect(&client);
    // A 300 by 200 client gives left 0, top 25, right 299, bottom 200.
    RECT area{0, kStripHeight, client.right - kFrameWidth, client.bottom};
    // A client smaller than the strip or frame yields an empty rectangle, never a negative width
    // or height for MoveWindow.
    if (area.right < area.left) area.right = area.left;
    if (area.bottom < area.top) area.bottom = area.top;
    return area;
}

// Hidden pages are resized too, so SetCurSel only has to show a page, not place it.
void CSkinTabCtrl::LayoutPages() {
    const RECT area = GetPageRect();
    for (const Tab& tab : m_tabs) {
        if (!::IsWindow(tab.page)) continue;
        ::MoveWindow(tab.page, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     TRUE);
    }
}

BOOL CSkinTabCtrl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_SIZE:
            LayoutPages();
            // Leaves the switch so that the base class also sees the size change.
            break;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        // Reporting the background as erased avoids a wipe before each paint, which would flicker.
        case WM_ERASEBKGND:
            *result = TRUE;
            return TRUE;
        case WM_LBUTTONDOWN:
            OnLButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            *result = 0;
            return TRUE;
        default:
            break;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}

void CSkinTabCtrl::OnLButtonDown(int x, int y) {
    if (::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
    // The test for negative x matters because integer division rounds towards zero: -5 / 60 is 0
    // and would select the first tab.
    if (x < 0 || y < 0 || y >= kStripHeight) return;
    // An x of 130 gives tab 2; a click beyond the last tab gives a position SetCurSel refuses.
    SetCurSel(x / kTabWidth);
}

void CSkinTabCtrl::PaintStrip(HDC dc, int width) {
    CSkinImageManager& images = CSkinImageManager::getSingleton();
    const CxImage* left = m_backImages.size() == 3 ? images.GetImage(m_backImages[0]) : nullptr;
    const CxImage* middle = m_backImages.size() == 3 ? images.GetImage(m_backImages[1]) : nullptr;
    const CxImage* right = m_backImages.size() == 3 ? images.GetImage(m_backImages[2]) : nullptr;
    if (left == nullptr || middle == nullptr || right == nullptr) {
        RECT strip{0, 0, width, kStripHeight};
        HBRUSH stripBrush = ::CreateSolidBrush(kStripColour);
        ::FillRect(dc, &strip, stripBrush);
        ::DeleteObject(stripBrush);
        return;
    }
    // The ends keep their width; the middle stretches between them.
    left->Draw(dc, 0, 0, -1, kStripHeight);
    // With a width of 300 and ends 10 wide, the middle spans 280; when the ends fill the strip it
    // is left out.
    const int middleWidth = width - left->GetWidth() - right->GetWidth();
    if (middleWidth > 0) middle->Draw(dc, left->GetWidth(), 0, middleWidth, kStripHeight);
    right->Draw(dc, width - right->GetWidth(), 0, -1, kStripHeight);
}

void CSkinTabCtrl::PaintTab(HDC dc, int position) {
    const Tab& tab = m_tabs[static_cast<std::size_t>(position)];
    RECT cell{position * kTabWidth, 0, (position + 1) * kTabWidth, kStripHeight};
    const CxImage* image = CSkinImageManager::getSingleton().GetImage(tab.image);
    const bool selected = position == m_selected;
    if (image != nullptr && tab.imageStates > 0) {
        // The states stand side by side; the last one is the selected look.
        const int stateWidth = image->GetWidth() / tab.imageStates;
        const int state = selected ? tab.imageStates - 1 : 0;
        // Shifts the whole image left so the wanted state lands in the cell, and clips the rest.
        // For tab 1, selected, with three states in a 180-pixel image, drawing starts at 60 - 2 *
        // 60 = -60, which puts the third picture at 60.
        image->Draw(dc, cell.left - state * stateWidth, 0, -1, -1, &cell);
    } else if (selected) {
        HBRUSH brush = ::CreateSolidBrush(kSelectedColour);
        ::FillRect(dc, &cell, brush);
        ::DeleteObject(brush);
    }
    const std::u16string caption = plat::GbkToWide(tab.caption);
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &cell,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CSkinTabCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    PaintStrip(dc, client.right);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kCaptionColour);
    for (int i = 0; i < GetTabCount(); ++i) PaintTab(dc, i);
    ::EndPaint(m_hWnd, &ps);
}
