/*
 * Runs the mouse, preview and painting of one emotion page. A mouse move becomes a cell through
 * CEmotionGridLayout, cells past the page's last emotion are dropped, and the result is kept in
 * m_hot, where -1 means none. Painting, preview and clicks all work from m_hot, so a click reports
 * the cell of the last move and not its own point. Leaving the grid, losing the focus or being
 * shown again sets m_hot back to -1 and hides preview and tooltip.
 */
#include "merrowin/EmotionGridWnd.h"

#include "hosts/merrowin/pykelis/Ximage.h"
#include "hosts/merrowin/veskel/SkinImageManager.h"
#include "hosts/merrowin/veskel/SkinMemDC.h"
#include "hosts/merrowin/veskel/SkinToolTipCtrl.h"
#include "hosts/merrowin/veskel/SkinWnd.h"
#include "merrowin/EmotionConfig.h"
#include "merrowin/EmotionGridLayout.h"
#include "merrowin/EmotionSelectorPaths.h"

namespace {

const char16_t kGridClass[] = u"EmotionSelectWnd";
// Selects the memory DC's no-fill mode: the page image covers the grid.
constexpr COLORREF kGridBackground = 0xFF000000;
constexpr UINT kSwpNoRedraw = 0x0008;
constexpr UINT kSwpNoCopyBits = 0x0100;
constexpr DWORD kHoverDefault = 0xFFFFFFFF;

}  // namespace

CChatEmotionSelectWnd::CChatEmotionSelectWnd(const CEmotionConfig& catalogue)
    : m_catalogue(catalogue) {}

CChatEmotionSelectWnd::~CChatEmotionSelectWnd() {
    // The tooltip and the preview go before the grid's own window.
    m_tooltip.reset();
    m_clicked.DisconnectAll();
}

BOOL CChatEmotionSelectWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    CSkinWnd::RegisterWndClass(kGridClass, CS_DBLCLKS, SkinCursor::Arrow, nullptr, nullptr);
    return CreateEx(0, kGridClass, u"", style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent,
                    id);
}

bool CChatEmotionSelectWnd::SetPageImage(const std::string& path) {
    // When the manager has no picture the pointer becomes null, so OnPaint draws none instead of
    // the former page's.
    m_pageImage = CSkinImageManager::getSingleton().GetImage(path);
    return m_pageImage != nullptr;
}

BOOL CChatEmotionSelectWnd::PreTranslateMessage(MSG* msg) {
    // The tooltip exists only after the first preview, so until then messages go straight to the
    // base class.
    if (m_tooltip && m_tooltip->GetSafeHwnd()) m_tooltip->RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL CChatEmotionSelectWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_CREATE:
            *result = OnCreate(wParam, lParam);
            return TRUE;
        case WM_MOUSEMOVE:
            OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            // FALSE marks the move as not handled, so the default processing still follows.
            return FALSE;
        case WM_LBUTTONDOWN:
            // The click may end this window (the host may release the
            // selector): nothing touches it afterwards.
            OnLButtonDown();
            *result = 0;
            return TRUE;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            *result = 0;
            return TRUE;
        case WM_KILLFOCUS:
            *result = DefWindowProc(msg, wParam, lParam);
            m_hot = -1;
            HidePreview();
            return TRUE;
        case WM_SHOWWINDOW:
            *result = DefWindowProc(msg, wParam, lParam);
            // wParam is nonzero when the window is being shown; it then starts without the
            // highlight of its last use.
            if (wParam) {
                m_hot = -1;
                HidePreview();
            }
            return TRUE;
        case WM_ERASEBKGND:
            *result = TRUE;
            return TRUE;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        default:
            return CWnd::OnWndMsg(msg, wParam, lParam, result);
    }
}

LRESULT CChatEmotionSelectWnd::OnCreate(WPARAM wParam, LPARAM lParam) {
    if (DefWindowProc(WM_CREATE, wParam, lParam) == -1) return -1;
    // Created with an empty rectangle, since ShowPreview gives it its size and place each time.
    m_preview.Create(WS_CHILD | WS_VISIBLE, RECT{}, this, kPreviewId);
    return 0;
}

int CChatEmotionSelectWnd::EmotionCellAt(int x, int y) const {
    const int cell = CEmotionGridLayout::CellAt(x, y);
    if (cell < 0) return -1;
    const auto* emotions = m_catalogue.GetPageEmotions(m_page);
    // The layout knows 66 cells whatever the page holds: on a page of 20 emotions, cells 20 to 65
    // are plain background and give -1.
    if (emotions == nullptr || static_cast<std::size_t>(cell) >= emotions->size()) return -1;
    return cell;
}

void CChatEmotionSelectWnd::OnMouseMove(int x, int y) {
    const int cell = EmotionCellAt(x, y);
    // Only a change of cell starts a preview. Doing it on every move would load the animation
    // again and restart it from its first picture while the mouse crosses one cell.
    if (cell != m_hot) {
        m_hot = cell;
        if (m_hot != -1) ShowPreview(m_hot, x, y);
    }
    if (m_hot == -1) HidePreview();
    Invalidate(FALSE);
    // The steps below run once per visit of the mouse; OnMouseLeave clears the flag, because
    // Windows ends a leave request when it sends WM_MOUSELEAVE.
    if (m_tracked) return;
    m_tracked = true;
    Invalidate(FALSE);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    tme.dwHoverTime = kHoverDefault;
    ::_TrackMouseEvent(&tme);
}

void CChatEmotionSelectWnd::ShowPreview(int cell, int x, int y) {
    RECT client;
    GetClientRect(&client);
    // The side is chosen where the mouse enters the cell and stays until another cell turns hot.
    const int left = CEmotionGridLayout::PreviewLeft(x, client.right - client.left);
    ::SetWindowPos(m_preview.GetSafeHwnd(), nullptr, left, 0, CEmotionGridLayout::kPreviewWidth,
                   CEmotionGridLayout::kPreviewHeight,
                   SWP_NOZORDER | kSwpNoRedraw | kSwpNoCopyBits);
    m_preview.ShowWindow(SW_SHOW);
    ::BringWindowToTop(m_hWnd);
    const CEmotionItem* emotion = m_catalogue.GetEmotion(m_page, cell);
    if (emotion == nullptr) return;
    const std::string gif = SelectorImagePath(emotion->path);
    // A catalogue path that would leave the emotion folder comes back empty and is not loaded.
    if (!gif.empty()) m_preview.SetGif(gif);
    EnsureToolTip();
    POINT screen{x, y};
    ::ClientToScreen(m_hWnd, &screen);
    // Name and code are catalogue text: joined, never used as a format.
    m_tooltip->ShowHelpTooltip(screen, emotion->name + " " + emotion->code);
}

void CChatEmotionSelectWnd::EnsureToolTip() {
    // One tooltip is made on the first preview and reused for the rest of the grid's life.
    if (m_tooltip) return;
    m_tooltip = std::make_unique<CSkinToolTipCtrl>();
    m_tooltip->Create(this, 0);
    m_tooltip->SetMaxTipWidth(kTipMaxWidth);
    m_tooltip->SetBehaviour(kTipBehaviour);
    m_tooltip->SetTransparency(0);
    m_tooltip->SetTooltipShadow(0, 0, 0, 0, 0, 0);
}

void CChatEmotionSelectWnd::HidePreview() {
    // Either may be absent: the tooltip before the first preview, the preview window if it was not
    // created.
    if (m_preview.GetSafeHwnd()) m_preview.ShowWindow(SW_HIDE);
    if (m_tooltip) m_tooltip->HideTooltip();
}

void CChatEmotionSelectWnd::OnLButtonDown() {
    if (m_hot == -1) return;
    // Page and cell together are what the catalogue's GetEmotion takes. A listener may destroy
    // this grid during Emit, so this must stay the last statement.
    m_clicked.Emit(m_page, m_hot);
}

void CChatEmotionSelectWnd::OnMouseLeave() {
    m_tracked = false;
    m_hot = -1;
    HidePreview();
    Invalidate(FALSE);
}

void CChatEmotionSelectWnd::OnPaint() {
    PAINTSTRUCT ps;
    CDC dc(::BeginPaint(m_hWnd, &ps));
    RECT client;
    GetClientRect(&client);
    {
        CSkinMemDC memory(&dc, client, kGridBackground);
        memory.SetBkMode(TRANSPARENT);
        if (m_pageImage != nullptr) m_pageImage->Draw(memory, 0, 0, -1, -1, nullptr, false, false);
        // Drawn after the picture, which would otherwise cover the frame.
        if (m_hot != -1) {
            memory.Draw3dRect(CEmotionGridLayout::HighlightRect(m_hot), kHighlightColour,
                              kHighlightColour);
        }
    }
    ::EndPaint(m_hWnd, &ps);
}
