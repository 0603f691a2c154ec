/*
 * Ties GDI handles to the life of C++ objects. A CGdiObject deletes the handle it holds, while a
 * CDC deletes its context only if CreateCompatibleDC made it. Most drawing calls go straight to
 * GDI with m_hDC. CMemDC collects drawing in a bitmap and copies it out in its destructor, so its
 * target must still be usable at that moment.
 */
#include "mfc/Dc.h"

#include "mfc/Wnd.h"

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    BOOL done = ::DeleteObject(m_hObject);
    // Cleared whatever the call returned, so the destructor does not delete the same handle again.
    m_hObject = nullptr;
    return done;
}

void CGdiObject::Attach(HGDIOBJ obj) {
    // The old object goes first, which lets one wrapper be created repeatedly; after a failed
    // creation it is empty.
    DeleteObject();
    m_hObject = obj;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    Attach(::CreatePen(style, width, color));
    return m_hObject != nullptr;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    Attach(::CreateSolidBrush(color));
    return m_hObject != nullptr;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    Attach(::CreateCompatibleBitmap(dc ? dc->GetSafeHdc() : nullptr, width, height));
    return m_hObject != nullptr;
}

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    DeleteDC();
    m_hDC = ::CreateCompatibleDC(dc ? dc->GetSafeHdc() : nullptr);
    m_bOwnDC = m_hDC != nullptr;
    return m_bOwnDC;
}

BOOL CDC::DeleteDC() {
    // A context from BeginPaint never sets m_bOwnDC, so it is left to EndPaint.
    if (!m_bOwnDC || !m_hDC) return FALSE;
    BOOL done = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_bOwnDC = false;
    return done;
}

HGDIOBJ CDC::SelectObject(CGdiObject* obj) {
    return obj ? ::SelectObject(m_hDC, obj->GetSafeHandle()) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ obj) {
    return ::SelectObject(m_hDC, obj);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // FillRect leaves out the right and bottom edges: x 10 with cx 5 fills columns 10 to 14.
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(rc, color);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, &rect, brush);
    ::DeleteObject(brush);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    return ::SetPixel(m_hDC, x, y, color);
}
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}
BOOL CDC::MoveTo(int x, int y) {
    return ::MoveToEx(m_hDC, x, y, nullptr);
}
BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int w, int h) {
    return ::RoundRect(m_hDC, left, top, right, bottom, w, h);
}
BOOL CDC::RoundRect(const RECT& rect, POINT ellipse) {
    return RoundRect(rect.left, rect.top, rect.right, rect.bottom, ellipse.x, ellipse.y);
}
BOOL CDC::BitBlt(int x, int y, int cx, int cy, CDC* src, int x1, int y1, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->GetSafeHdc() : nullptr, x1, y1, rop);
}
int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}
COLORREF CDC::SetTextColor(COLORREF color) {
    return ::SetTextColor(m_hDC, color);
}
BOOL CDC::TextOut(int x, int y, const char16_t* text) {
    // A view cannot be built from a null pointer, so null text is drawn as empty.
    const std::u16string_view view(text ? text : u"");
    return ::TextOutW(m_hDC, x, y, view.data(), static_cast<int>(view.size()));
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) {
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CMemDC::CMemDC(const RECT& rect, CDC* target)
    : m_pBitmap(std::make_unique<CBitmap>()), m_pTarget(target), m_rect(rect) {
    CreateCompatibleDC(target);
    // Sized by the right and bottom edges so that drawing needs no offset. A rectangle of 10, 20,
    // 110, 70 gets a bitmap of 110 by 70, of which 100 by 50 is copied from 10, 20.
    m_pBitmap->CreateCompatibleBitmap(target, m_rect.right, m_rect.bottom);
    m_hOldBitmap = CDC::SelectObject(m_pBitmap.get());
}

CMemDC::~CMemDC() {
    if (m_pTarget)
        m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this,
                          m_rect.left, m_rect.top, SRCCOPY);
    // GDI does not delete a bitmap that is still selected, so the old one goes back in before the
    // reset.
    CDC::SelectObject(m_hOldBitmap);
    m_pBitmap.reset();
}
