/*
 * Fills and frames rectangles through a device context, and buffers painting off screen. The
 * memory DC selects its own bitmap when constructed, is drawn on like any CDC, and copies its
 * rectangle to the target when destroyed, so the target must still be alive then.
 */
#include "hosts/merrowin/veskel/SkinMemDC.h"

#include <utility>

namespace {

constexpr COLORREF kNoFillMask = 0xFF000000;

}  // namespace

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    // Negative extents count back from the given corner, as on the desktop.
    RECT rect{x, y, x + cx, y + cy};
    // FillRect needs ordered edges: x = 10 with cx = -1 gives 10..9, swapped to 9..10, the pixel
    // column left of x.
    if (rect.right < rect.left) std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(m_hDC, &rect, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, colour);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left edges stop one pixel short, leaving those corners to the other colour. For
    // a 10 by 5 frame at 0,0 the top covers columns 0 to 8 and the right edge is column 9.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, topLeft,
               bottomRight);
}

CSkinMemDC::CSkinMemDC(CDC* target, const RECT& rect, COLORREF background)
    : m_target(target), m_rect(rect) {
    HDC targetDc = target != nullptr ? target->GetSafeHdc() : nullptr;
    m_hDC = ::CreateCompatibleDC(targetDc);
    // The bitmap reaches from the origin to the rectangle's far corner, so target coordinates work
    // unshifted: a rectangle from 100 to 150 needs a width of 150.
    m_bitmap = ::CreateCompatibleBitmap(targetDc, rect.right > 0 ? rect.right : 0,
                                        rect.bottom > 0 ? rect.bottom : 0);
    m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
    if ((background & kNoFillMask) == 0) {
        FillSolidRect(rect, background);
    } else if (targetDc != nullptr) {
        ::BitBlt(m_hDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 targetDc, rect.left, rect.top, SRCCOPY);
    }
}

CSkinMemDC::~CSkinMemDC() {
    if (m_target != nullptr && m_target->GetSafeHdc() != nullptr) {
        ::BitBlt(m_target->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                 m_rect.bottom - m_rect.top, m_hDC, m_rect.left, m_rect.top, SRCCOPY);
    }
    // The bitmap has to be selected out of the DC before it can be deleted.
    if (m_oldBitmap != nullptr) ::SelectObject(m_hDC, m_oldBitmap);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_hDC);
}
