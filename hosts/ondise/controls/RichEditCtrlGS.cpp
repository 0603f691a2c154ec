/*
 * Keeps a rich-edit document and its window in step. Edits made through the control change the
 * document first, then Changed copies the text to the window, runs the limit hook and, if the
 * event mask asks for it, tells the parent. Text messages sent to the window take the other way,
 * through OnWndMsg into or out of the document. The m_bSyncing flag separates the two paths, so
 * the control's own update is not read back as new text.
 */
#include "hosts/ondise/controls/RichEditCtrlGS.h"

#include <algorithm>

#include "mfc/Dc.h"
#include "win32/Files.h"

namespace {
constexpr COLORREF kFaceColor = 0xFFFFFF;
constexpr COLORREF kFrameColor = 0xE0B080;
constexpr COLORREF kTextColor = 0x000000;
}  // namespace

void CRichEditCtrlGS::Init() {
    m_bInit = true;
    SetRichEditFont();
}

// The counter rises before the parent check, so calls without a window or a parent count too.
void CRichEditCtrlGS::DrawImage() {
    ++m_nFrameDraws;
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent) return;
    RECT rc;
    GetWindowRect(&rc);
    // Right and bottom are exclusive, so only the left and top need the extra pixel: a control at
    // 10,10 to 110,30 gets a frame through 9,9 and 110,30.
    POINT tl{rc.left, rc.top};
    POINT br{rc.right, rc.bottom};
    ::ScreenToClient(parent, &tl);
    ::ScreenToClient(parent, &br);
    // The frame lies one pixel outside the control, on the parent.
    HDC dc = ::GetDC(parent);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kFrameColor);
    // The previous pen is kept so that it can go back before DeleteObject; a pen must not be
    // deleted while it is selected into a DC.
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, tl.x - 1, tl.y - 1, nullptr);
    ::LineTo(dc, br.x, tl.y - 1);
    ::LineTo(dc, br.x, br.y);
    ::LineTo(dc, tl.x - 1, br.y);
    ::LineTo(dc, tl.x - 1, tl.y - 1);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::ReleaseDC(parent, dc);
}

void CRichEditCtrlGS::SetImage(const CSkinImage* frame) {
    if (frame)
        m_frame = *frame;
    else
        m_frame.reset();
}

// The placeholder pairs the wanted file name with the default path, and ReplaceDefImage later
// finds it by exactly that pair. An early false leaves the document untouched and sends no notice,
// while a refused insert still runs Changed.
bool CRichEditCtrlGS::InsertImage(const std::u16string& folder, const std::u16string& file) {
    std::u16string path = folder + file;
    if (!plat::FileExists(path)) {
        if (m_strDefImage.empty() || file.empty()) return false;
        path = m_strDefImage;
    }
    const bool inserted = m_doc.InsertObject(file, path);
    Changed();
    return inserted;
}

int CRichEditCtrlGS::ReplaceDefImage(const std::u16string& folder, const std::u16string& file) {
    const std::u16string path = folder + file;
    if (!plat::FileExists(path)) return 0;
    // The document keeps objects by position; re-insert each placeholder in place.
    int replaced = 0;
    LONG selStart = 0, selEnd = 0;
    m_doc.GetSel(selStart, selEnd);
    // Held by value, so the loop does not walk a list that the inserts below are changing.
    const auto objects = m_doc.Objects();
    for (const auto& obj : objects) {
        if (obj.name != file || obj.path != m_strDefImage) continue;
        // An object takes one character, so one at position 5 is selected as 5 to 6. Putting one
        // object in for another keeps the later positions in the list valid.
        m_doc.SetSel(obj.position, obj.position + 1);
        m_doc.InsertObject(file, path);
        ++replaced;
    }
    // The caller's selection goes back before Changed, so a parent that handles EN_CHANGE already
    // sees it.
    m_doc.SetSel(selStart, selEnd);
    if (replaced) Changed();
    return replaced;
}

void CRichEditCtrlGS::ClearContent() {
    m_doc.SetText(u"");
    Changed();
}

void CRichEditCtrlGS::ReplaceSel(const char16_t* text) {
    m_doc.ReplaceSel(text ? text : u"");
    Changed();
}

void CRichEditCtrlGS::Changed() {
    if (m_hWnd) {
        // SetWindowTextW sends WM_SETTEXT straight back to this window. Without the flag, OnWndMsg
        // would load that plain text over the document that has just been changed.
        m_bSyncing = true;
        ::SetWindowTextW(m_hWnd, m_doc.GetText().c_str());
        m_bSyncing = false;
    }
    // Runs even without a window, and before the parent is told, so the limit check is done when
    // EN_CHANGE arrives.
    UpdateTextLimit();
    if ((m_dwEventMask & ENM_CHANGE) && m_hWnd) {
        // The notice carries the id in the low word and EN_CHANGE in the high word: id 1001
        // (0x03E9) gives 0x030003E9.
        const int id = ::GetDlgCtrlID(m_hWnd);
        ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), EN_CHANGE),
                       reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CRichEditCtrlGS::SetRichEditFont() {
    CHARFORMAT2W cf;
    m_doc.GetDefaultCharFormat(cf);
    // Only the attributes in the mask are applied; other formatting on the text stays as it is.
    cf.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE;
    LONG start = 0, end = 0;
    m_doc.GetSel(start, end);
    // By rich-edit convention 0 to -1 selects the whole text. The selection saved above is
    // restored afterwards.
    m_doc.SetSel(0, -1);
    m_doc.SetSelectionCharFormat(cf);
    m_doc.SetSel(start, end);
}

void CRichEditCtrlGS::LimitText(LONG chars) {
    m_doc.LimitText(chars);
    UpdateTextLimit();
}

void CRichEditCtrlGS::Paint() {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, kFaceColor);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColor);
    dc.TextOut(2, 2, m_doc.GetText().c_str());
}

BOOL CRichEditCtrlGS::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_PAINT:
            Paint();
            *result = 0;
            return TRUE;
        case WM_SETTEXT:
            // Text set from outside skips Changed, so the limit hook runs but the parent gets no
            // EN_CHANGE.
            if (!m_bSyncing) {
                m_doc.SetText(lParam ? reinterpret_cast<const char16_t*>(lParam) : u"");
                UpdateTextLimit();
            }
            *result = TRUE;
            return TRUE;
        case WM_GETTEXTLENGTH:
            *result = m_doc.GetTextLength();
            return TRUE;
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<char16_t*>(lParam);
            if (!out || wParam == 0) {
                *result = 0;
                return TRUE;
            }
            const auto& text = m_doc.GetText();
            // wParam counts the terminating null, so a buffer of 5 takes 4 characters of a longer
            // text and returns 4. Zero was turned away above, so the subtraction cannot wrap.
            const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
            std::copy_n(text.begin(), n, out);
            out[n] = u'\0';
            *result = static_cast<LRESULT>(n);
            return TRUE;
        }
        case EM_SETEVENTMASK:
            *result = static_cast<LRESULT>(m_dwEventMask);
            m_dwEventMask = static_cast<DWORD>(lParam);
            return TRUE;
        case EM_EXLIMITTEXT:
            LimitText(static_cast<LONG>(lParam));
            *result = 0;
            return TRUE;
        case EM_GETLIMITTEXT:
            *result = m_doc.GetLimitText();
            return TRUE;
        case EM_GETTEXTLENGTHEX:
            *result = m_doc.GetTextLength();
            return TRUE;
        case EM_SETSEL:
            // The cast through INT_PTR keeps a -1 in wParam negative.
            m_doc.SetSel(static_cast<LONG>(static_cast<INT_PTR>(wParam)),
                         static_cast<LONG>(lParam));
            *result = 0;
            return TRUE;
        case EM_REPLACESEL:
            ReplaceSel(reinterpret_cast<const char16_t*>(lParam));
            *result = 0;
            return TRUE;
        default:
            return CWnd::OnWndMsg(msg, wParam, lParam, result);
    }
}
