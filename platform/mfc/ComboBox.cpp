/*
 * Runs a drop-down list whose state can be changed through methods or through window messages. The
 * public methods other than GetLBText pack their arguments into a CB_ message, and OnWndMsg
 * unpacks it and works on m_items, so both routes follow the same rules. Inserting and deleting
 * shift m_nCurSel so that it stays on the same item. Selecting also copies the item's text to the
 * window.
 */
#include "mfc/ComboBox.h"

#include <algorithm>

int CComboBox::AddString(const char16_t* text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CComboBox::InsertString(int index, const char16_t* text) {
    // An index of -1 turns into the largest WPARAM, which Insert takes as a request to append.
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(int index) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, static_cast<WPARAM>(index)));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
// Reads the items directly instead of sending a message. A bad index leaves text empty, not as the
// caller passed it.
void CComboBox::GetLBText(int index, CString& text) const {
    text.Empty();
    if (index < 0 || index >= static_cast<int>(m_items.size())) return;
    text = m_items[static_cast<std::size_t>(index)].text;
}
int CComboBox::SetDroppedWidth(int width) {
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width)));
}
void CComboBox::GetDroppedControlRect(RECT* rect) const {
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
}
int CComboBox::GetDroppedWidth() const {
    return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH));
}

// Serves both adding and inserting. An index equal to the count is valid and appends; a larger
// one, which includes negative values other than -1, gives CB_ERR and changes nothing.
LRESULT CComboBox::Insert(WPARAM index, const char16_t* text) {
    const std::size_t at = index == static_cast<WPARAM>(-1) ? m_items.size() : index;
    if (at > m_items.size()) return CB_ERR;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), Item{CString(text), 0});
    // An item placed at or before the selected one pushes it down: with 2 selected, inserting at 1
    // makes it 3, while inserting at 3 leaves it at 2. No selection is -1, which is below every
    // position and so stays.
    if (m_nCurSel >= static_cast<int>(at)) ++m_nCurSel;
    return static_cast<LRESULT>(at);
}

LRESULT CComboBox::Select(WPARAM index) {
    // SetCurSel(-1) ends up here too, because -1 as a WPARAM is beyond any index. The result is
    // CB_ERR even when clearing was what the caller wanted.
    if (!ValidIndex(index)) {
        m_nCurSel = CB_ERR;
        ::SetWindowTextW(m_hWnd, u"");
        return CB_ERR;
    }
    m_nCurSel = static_cast<int>(index);
    ::SetWindowTextW(m_hWnd, m_items[index].text.GetString());
    return m_nCurSel;
}

BOOL CComboBox::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case CB_ADDSTRING:
            *result = Insert(static_cast<WPARAM>(-1), reinterpret_cast<const char16_t*>(lParam));
            return TRUE;
        case CB_INSERTSTRING:
            *result = Insert(wParam, reinterpret_cast<const char16_t*>(lParam));
            return TRUE;
        case CB_DELETESTRING:
            if (!ValidIndex(wParam)) {
                *result = CB_ERR;
                return TRUE;
            }
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(wParam));
            // With 4 selected, deleting item 1 makes the selection 3 and deleting item 4 clears
            // it. A selection before the deleted item keeps its index. The result is the number of
            // items left.
            if (m_nCurSel == static_cast<int>(wParam))
                m_nCurSel = CB_ERR;
            else if (m_nCurSel > static_cast<int>(wParam))
                --m_nCurSel;
            *result = static_cast<LRESULT>(m_items.size());
            return TRUE;
        case CB_RESETCONTENT:
            m_items.clear();
            m_nCurSel = CB_ERR;
            *result = 0;
            return TRUE;
        case CB_GETCOUNT:
            *result = static_cast<LRESULT>(m_items.size());
            return TRUE;
        case CB_GETCURSEL:
            *result = m_nCurSel;
            return TRUE;
        case CB_SETCURSEL:
            *result = Select(wParam);
            return TRUE;
        case CB_SETITEMDATA:
            if (!ValidIndex(wParam)) {
                *result = CB_ERR;
                return TRUE;
            }
            m_items[wParam].data = static_cast<DWORD_PTR>(lParam);
            *result = 0;
            return TRUE;
        // Data of -1 reads the same as CB_ERR, so a caller that stores such a value has to check
        // the index against the count first.
        case CB_GETITEMDATA:
            *result = ValidIndex(wParam) ? static_cast<LRESULT>(m_items[wParam].data) : CB_ERR;
            return TRUE;
        case CB_GETLBTEXTLEN:
            *result = ValidIndex(wParam) ? m_items[wParam].text.GetLength() : CB_ERR;
            return TRUE;
        // The caller's buffer must hold the text and a terminator, one unit more than
        // CB_GETLBTEXTLEN reports. No size is passed, so none can be checked here.
        case CB_GETLBTEXT: {
            if (!ValidIndex(wParam) || !lParam) {
                *result = CB_ERR;
                return TRUE;
            }
            const CString& text = m_items[wParam].text;
            auto* out = reinterpret_cast<char16_t*>(lParam);
            std::copy(text.Str().begin(), text.Str().end(), out);
            out[text.GetLength()] = u'\0';
            *result = text.GetLength();
            return TRUE;
        }
        // The width is stored as given and only reported back; the dropped rectangle below keeps
        // the width of the window.
        case CB_SETDROPPEDWIDTH:
            m_nDroppedWidth = static_cast<int>(wParam);
            *result = m_nDroppedWidth;
            return TRUE;
        case CB_GETDROPPEDWIDTH:
            *result = m_nDroppedWidth;
            return TRUE;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect || !::GetWindowRect(m_hWnd, rect)) {
                *result = CB_ERR;
                return TRUE;
            }
            const LONG dropped = static_cast<LONG>(plat::TemplateDropHeight(m_hWnd));
            // The drop height counts from the top of the box. For a box from 100 to 120, a height
            // of 150 moves the bottom to 250, while a height of 0 leaves it at 120.
            rect->bottom = std::max(rect->bottom, rect->top + dropped);
            *result = TRUE;
            return TRUE;
        }
        default:
            return CWnd::OnWndMsg(msg, wParam, lParam, result);
    }
}
