/*
 * Paints the pickers' background, frame and captions into a device context that the caller owns.
 * The full painting fills first, because a later fill would cover the frame and the captions.
 */
#include "ondise/PickerPaint.h"

#include "mfc/Font.h"
#include "ondise/PopupProfile.h"

namespace ondise {

namespace {
constexpr int kCaptionFontHeight = 12;
constexpr int kCaptionLeft = 10;
constexpr int kLineGap = 2;
constexpr int kLineLeft = 3;
constexpr int kLineRightInset = 13;
constexpr char16_t kCaptionFace[] = u"宋体";
constexpr COLORREF kCaptionColor = 0x000000;
}  // namespace

void FrameRectangle(CDC& dc, const RECT& rect, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    HGDIOBJ oldPen = dc.SelectObject(&pen);
    // Rectangle also fills its inside with the current brush; the hollow one leaves what is
    // already painted there.
    HGDIOBJ oldBrush = dc.SelectObject(::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc.GetSafeHdc(), rect.left, rect.top, rect.right, rect.bottom);
    // The old objects go back before pen is destroyed, since GDI objects must not be deleted while
    // selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void PaintCaptionedPicker(CDC& dc, const RECT& client,
                          std::initializer_list<PICKER_CAPTION> captions) {
    dc.FillSolidRect(client, Popups().crPickerBackground);
    FrameRectangle(dc, client, kPickerFrame);
    DrawPickerCaptions(dc, client, captions);
}

void DrawPickerCaptions(CDC& dc, const RECT& client, std::initializer_list<PICKER_CAPTION> captions) {
    CFont font;
    font.CreateFont(kCaptionFontHeight, FW_NORMAL, GB2312_CHARSET, kCaptionFace);
    HGDIOBJ oldFont = dc.SelectObject(&font);
    CPen pen(PS_SOLID, 1, kPickerFrame);
    HGDIOBJ oldPen = dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kCaptionColor);
    for (const PICKER_CAPTION& caption : captions) {
        // With a caption top of 26 the row spans y 26 to 48 and its line is drawn at y 50.
        RECT row{client.left + kCaptionLeft, caption.top, client.right,
                 caption.top + kCaptionRowHeight};
        const std::u16string text(caption.text);
        ::DrawTextW(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &row,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        const int y = caption.top + kCaptionRowHeight + kLineGap;
        dc.MoveTo(client.left + kLineLeft, y);
        dc.LineTo(client.right - kLineRightInset, y);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

}  // namespace ondise
