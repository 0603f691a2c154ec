// The framework's device context wrapper, as far as the skinned controls
// draw with it (the stand-in framework has none), and Veskel's
// double-buffering memory DC built on it.
#pragma once

#include "gdi/Gdi.h"

class CDC {
public:
    CDC() = default;
    explicit CDC(HDC dc) : m_hDC(dc) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    BOOL MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FillSolidRect(const RECT& rect, COLORREF colour);
    // A frame one pixel wide: top and left edges in topLeft, bottom and right
    // edges in bottomRight, as the framework draws it.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

    HDC m_hDC = nullptr;
};

// Paints into an off-screen bitmap and copies rect of it to the target when
// it ends. Drawing keeps the target's coordinates. A background colour whose
// top byte is set (such as 0xFF000000) means "no fill": the buffer starts
// from what the target shows, so an image drawn over it needs no erase.
class CSkinMemDC : public CDC {
public:
    CSkinMemDC(CDC* target, const RECT& rect, COLORREF background);
    ~CSkinMemDC() override;

private:
    CDC* m_target;  // the caller's DC, alive for this object's scope
    RECT m_rect;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};
