/*
 * Takes over typing, pasting and background erasing of the input field. OnWndMsg checks typed
 * characters and pastes against a text limit that grows with each embedded object. Ctrl+V runs
 * PasteAndTrim, which sends the paste message back to this same window and then cuts and reformats
 * the result. Erasing draws a skinned frame around the field on the parent window. Other messages
 * go to the base class.
 */
#include "ondise/ReplyRichEditCtrl.h"

#include <utility>

#include "ondise/ItemListImage.h"
#include "ondise/ModuleHelpers.h"
#include "win32/Shell.h"

namespace {

constexpr char16_t kBackspace = u'\b';
constexpr char16_t kFirstPrintable = u' ';
constexpr int kFrameStates = 3;
// GetKeyState reports a held key in the top bit and the toggle state in the lowest one, so this
// mask leaves the toggle out.
constexpr unsigned kHighByte = 0xFF00;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

void CReplyRichEditCtrl::SetBaseLimit(int chars) {
    // A negative base counts as 0, which leaves room for embedded objects only.
    m_nBaseLimit = chars > 0 ? chars : 0;
    UpdateTextLimit();
}

// With a base of 50 and three images the limit becomes 53.
void CReplyRichEditCtrl::UpdateTextLimit() {
    // Straight to the document: LimitText would call back here.
    Document().LimitText(m_nBaseLimit + GetObjectCount());
}

bool CReplyRichEditCtrl::WithinLimit() const {
    // Text exactly at the limit still passes, so a selection in a full field can be replaced.
    return GetTextLength() <= GetLimitText();
}

bool CReplyRichEditCtrl::ClipboardHasText() {
    return !plat::GetClipboardText().empty();
}

void CReplyRichEditCtrl::PasteAndTrim() {
    // SendMessage returns only after the paste is done, so the length read below already includes
    // the new text.
    SendMessage(ondise::kWmPaste);
    if (m_bKeepPastedText) return;
    const LONG limit = GetLimitText();
    if (GetTextLength() > limit) {
        // Selects from the cut position to the end (-1), and the empty replacement deletes that
        // tail.
        SetSel(plat::RichEditDocument::WholeCharacterCut(Document().GetText(), limit), -1);
        ReplaceSel(u"");
    }
    SetRichEditFont();
}

void CReplyRichEditCtrl::DefaultPaste() {
    // The control's own paste: the clipboard text at the selection, cut at the limit.
    const std::u16string text = plat::GetClipboardText();
    ReplaceSel(text.c_str());
}

void CReplyRichEditCtrl::DefaultChar(char16_t c) {
    if (c == kBackspace) {
        LONG start = 0, end = 0;
        GetSel(start, end);
        // Without a selection the position before the caret is selected and deleted: a caret at 5
        // selects 4 to 5. At position 0 nothing is selected and nothing goes.
        if (start == end && start > 0) SetSel(start - 1, end);
        ReplaceSel(u"");
        return;
    }
    // Enter, Tab and the control character that Ctrl+V produces also arrive as WM_CHAR and end
    // here.
    if (c < kFirstPrintable) return;
    // A character beyond the basic plane comes as two messages; it goes in
    // whole or not at all.
    if (IsHighSurrogate(c)) {
        m_chPendingHigh = c;
        return;
    }
    // Takes the waiting half and clears it whatever follows, so a stale half cannot join a later
    // character.
    const char16_t high = std::exchange(m_chPendingHigh, u'\0');
    if (IsLowSurrogate(c) && !high) return;
    // For U+1F600 the halves D83D and DE00 go in with one ReplaceSel; a plain character is
    // followed by two NULs.
    const char16_t text[3] = {IsLowSurrogate(c) ? high : c, IsLowSurrogate(c) ? c : u'\0', u'\0'};
    ReplaceSel(text);
}

// The key counts as handled even when nothing is pasted, so the base class does not paste in its
// place.
void CReplyRichEditCtrl::OnCtrlV(LRESULT* result) {
    *result = 0;
    if (WithinLimit() && ClipboardHasText()) PasteAndTrim();
}

void CReplyRichEditCtrl::DrawImage() {
    ++m_nFrameRequests;
    const auto& frame = FrameImage();
    if (!frame) return;
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent) return;
    const ondise::CItemImage image(frame->Path());
    const int W = image.Width(), H = image.Height();
    // The image holds three states side by side. At a width of 90 each takes 30 pixels, and the
    // highlighted one starts at 30.
    const int c = W / kFrameStates;
    const int p = ondise::kReplyFramePiece;
    // Pieces of an image smaller than two corners would have negative sizes.
    if (!image.IsLoaded() || c < 2 * p || H < 2 * p) return;
    HDC dc = ::GetDC(parent);
    if (!dc) return;

    // The frame is drawn with the parent's DC, so the control's rectangle is needed in the
    // parent's client coordinates.
    const RECT rc = WindowRectInClient(GetSafeHwnd(), parent);
    const int L = rc.left, T = rc.top + ondise::kReplyFrameTopShift;
    const int R = rc.right + ondise::kReplyFrameRightShift,
              B = rc.bottom + ondise::kReplyFrameBottomShift;
    const int s = m_bHighlight ? c : 0;

    struct Piece {
        int dx, dy, dw, dh, sx, sy, sw, sh;
    };
    // Clockwise from the top left corner. Corners keep their 5 by 5 pixels, while edges are
    // stretched: with a state 30 wide, the top edge spreads 20 source pixels over the frame's
    // width less 10.
    const Piece pieces[] = {
        {L, T, p, p, s, 0, p, p},
        {L + p, T, R - L - 2 * p, p, s + p, 0, c - 2 * p, p},
        {R - p, T, p, p, s + c - p, 0, p, p},
        {R - p, T + p, p, B - T - 2 * p, s + c - p, p, p, H - 2 * p},
        {R - p, B - p, p, p, s + c - p, H - p, p, p},
        {L + p, B - p, R - L - 2 * p, p, s + p, H - p, c - 2 * p, p},
        {L, B - p, p, p, s, H - p, p, p},
        {L, T + p, p, B - T - 2 * p, s, p, p, H - 2 * p},
    };
    for (const Piece& pc : pieces)
        image.DrawPart(dc, RECT{pc.dx, pc.dy, pc.dx + pc.dw, pc.dy + pc.dh},
                       RECT{pc.sx, pc.sy, pc.sx + pc.sw, pc.sy + pc.sh});
    ::ReleaseDC(parent, dc);
}

BOOL CReplyRichEditCtrl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // 'V' is the virtual key code, the same with or without Shift.
            if (wParam == 'V' && (::GetKeyState(VK_CONTROL) & kHighByte) != 0) {
                OnCtrlV(result);
                return TRUE;
            }
            break;
        case ondise::kWmPaste:
            *result = 0;
            if (ClipboardHasText() && WithinLimit()) DefaultPaste();
            return TRUE;
        case WM_CHAR:
            *result = 0;
            // Deleting stays possible when the text is above the limit, as
            // after an image was removed and the limit shrank.
            if (WithinLimit() || wParam == kBackspace) DefaultChar(static_cast<char16_t>(wParam));
            return TRUE;
        case WM_ERASEBKGND:
            DrawImage();
            *result = TRUE;
            return TRUE;
        default:
            break;
    }
    return CRichEditCtrlGS::OnWndMsg(msg, wParam, lParam, result);
}
