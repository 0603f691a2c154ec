// Device contexts and drawing objects over the memory bitmaps of platform/gdi.
#pragma once

#include <memory>

#include "gdi/Gdi.h"
#include "mfc/Rect.h"

class CWnd;

// A GDI object owned by its wrapper and deleted with it.
class PLAT_API CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();

protected:
    void Attach(HGDIOBJ obj);
    HGDIOBJ m_hObject = nullptr;
};

class PLAT_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
};

class PLAT_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
};

class CDC;
class PLAT_API CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
};

class PLAT_API CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    // A memory DC owned by this object (deleted with it).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    HGDIOBJ SelectObject(CGdiObject* obj);
    HGDIOBJ SelectObject(HGDIOBJ obj);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillSolidRect(const RECT& rect, COLORREF color);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    BOOL MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL RoundRect(int left, int top, int right, int bottom, int w, int h);
    BOOL RoundRect(const RECT& rect, POINT ellipse);
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int x1, int y1, DWORD rop);
    int SetBkMode(int mode);
    COLORREF SetTextColor(COLORREF color);
    BOOL TextOut(int x, int y, const char16_t* text);

protected:
    bool m_bOwnDC = false;
};

// The DC of one paint of a window: BeginPaint in the constructor, EndPaint
// in the destructor.
class PLAT_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};

// Paints off screen: a memory DC with a bitmap of the target rectangle's
// right by bottom, copied back to the target when the object goes.
class PLAT_API CMemDC : public CDC {
public:
    CMemDC(const RECT& rect, CDC* target);
    ~CMemDC() override;

private:
    std::unique_ptr<CBitmap> m_pBitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CDC* m_pTarget;  // the paint DC of the caller, which outlives this object
    CRect m_rect;
};
