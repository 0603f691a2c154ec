/*
 * Plays one emotion's animation in a small framed child window. The window listens to its own
 * player: each frame change only invalidates it, and the following WM_PAINT draws the frame,
 * border and background through a memory DC. SetGif switches the animation and may be called
 * before the window exists.
 */
#include "merrowin/EmotionGridPreview.h"

#include "hosts/merrowin/veskel/SkinMemDC.h"
#include "hosts/merrowin/veskel/SkinWnd.h"

namespace {

const char16_t kPreviewClass[] = u"EmotionShowFloatWnd";

}  // namespace

CChatEmotionShowFloatWnd::CChatEmotionShowFloatWnd() {
    m_player.SetListener(this);
}

CChatEmotionShowFloatWnd::~CChatEmotionShowFloatWnd() {
    // The player's timer must not call back into a half-destroyed window.
    m_player.SetListener(nullptr);
}

BOOL CChatEmotionShowFloatWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    CSkinWnd::RegisterWndClass(kPreviewClass, CS_DBLCLKS, SkinCursor::Arrow, nullptr, nullptr);
    return CreateEx(0, kPreviewClass, u"", style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent,
                    id);
}

void CChatEmotionShowFloatWnd::SetGif(const std::string& path) {
    m_player.Loop(true);
    m_player.Load(path);
    m_player.Play(kPlayMode);
    // Without a window there is nothing to repaint yet; FALSE leaves out the erase, as OnPaint
    // redraws the whole client area.
    if (m_hWnd) Invalidate(FALSE);
}

void CChatEmotionShowFloatWnd::OnGifPlay(CxGifAnimate*) {}
void CChatEmotionShowFloatWnd::OnGifStop(CxGifAnimate*) {}

void CChatEmotionShowFloatWnd::OnGifFrameChanged(CxGifAnimate*) {
    if (m_hWnd) Invalidate(FALSE);
}

BOOL CChatEmotionShowFloatWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_ERASEBKGND:
            *result = TRUE;
            // Reporting the background as erased keeps Windows from clearing it before each frame,
            // which would flicker.
            return TRUE;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        default:
            return CWnd::OnWndMsg(msg, wParam, lParam, result);
    }
}

void CChatEmotionShowFloatWnd::OnPaint() {
    PAINTSTRUCT ps;
    CDC dc(::BeginPaint(m_hWnd, &ps));
    RECT client;
    GetClientRect(&client);
    {
        // The inner block ends the memory DC's life before EndPaint gives back the DC it was built
        // on.
        CSkinMemDC memory(&dc, client, kBackgroundColour);
        HPEN pen = ::CreatePen(PS_SOLID, 1, kBorderColour);
        HGDIOBJ oldPen = memory.SelectObject(pen);
        memory.MoveTo(client.left + 1, client.top + 1);
        memory.LineTo(client.right - 1, client.top + 1);
        memory.LineTo(client.right - 1, client.bottom - 1);
        memory.LineTo(client.left + 1, client.bottom - 1);
        memory.LineTo(client.left + 1, client.top + 1);
        // The pen must be out of the DC before it is deleted, as GDI does not delete a selected
        // pen properly.
        memory.SelectObject(oldPen);
        ::DeleteObject(pen);
        const int width = client.right - client.left;
        const int height = client.bottom - client.top;
        // In a 46 pixel wide client a 20 pixel animation starts at 23 - 10 = 13; a 60 pixel one
        // starts at -7 and loses both edges.
        m_player.Draw(memory, width / 2 - m_player.GetAnimateWidth() / 2,
                      height / 2 - m_player.GetAnimateHeight() / 2);
    }
    ::EndPaint(m_hWnd, &ps);
}
