/*
 * Gives the chat edit line an input history and a background that follows the focus, and lets the
 * private-target line steer the channel selector. Enter stores the text at the front of the list
 * and resets m_Cursor, which marks the entry the next Up or Down will show. At end(), Up starts
 * from the newest entry and Down from the oldest.
 */
#include "tavrin/ChatInputEdit.h"

#include "tavrin/ChannelSelectWnd.h"

namespace {

// A line copied from the chat view starts with "(xxxx)" CR sender LF, the
// tag being two double-byte characters; that head is dropped.
std::string StripCopiedHead(const std::string& text) {
    auto pos = [&](char c) {
        std::size_t p = text.find(c);
        return p == std::string::npos ? -1 : static_cast<long>(p);
    };
    long open = pos('('), close = pos(')'), cr = pos('\r'), lf = pos('\n');
    // For "(abcd)", CR, "Bob", LF, "hi" the positions are 0, 5, 6 and 10, so "hi" remains. A tag
    // of another length fails the test and the text is kept whole.
    if (open == 0 && close == 5 && cr > 5 && lf > 6)
        return text.substr(static_cast<std::size_t>(lf) + 1);
    return text;
}

}  // namespace

int ChatInputEdit::OnKeyDown(int key, int modifiers) {
    switch (key) {
        case kKeyUp:
            HistoryUp();
            return 0;
        case kKeyDown:
            HistoryDown();
            return 0;
        case kKeyEnter:
            // The line is remembered before the chat window, on the line's
            // Enter signal, sends and empties it.
            AddHistory(GetWindowTextA());
            XEdit::OnKeyDown(key, modifiers);
            return 0;
        default:
            return XEdit::OnKeyDown(key, modifiers);
    }
}

void ChatInputEdit::AddHistory(std::string text) {
    // Trimming comes before the insert, so up to 30 older lines stay beside the new one.
    if (m_History.size() > kInputHistoryKeep) m_History.pop_back();
    m_History.push_front(StripCopiedHead(text));
    // The removed entry may be the one the cursor pointed at, so the cursor must be set anew.
    m_Cursor = m_History.begin();
}

void ChatInputEdit::HistoryUp() {
    if (m_History.empty()) return;
    if (m_Cursor == m_History.end()) m_Cursor = m_History.begin();
    SetWindowTextA(m_Cursor->c_str());
    ++m_Cursor;
}

void ChatInputEdit::HistoryDown() {
    if (m_History.empty()) return;
    if (m_Cursor == m_History.end()) m_Cursor = std::prev(m_History.end());
    SetWindowTextA(m_Cursor->c_str());
    // There is nothing before begin(), so the cursor goes to end() after the newest entry.
    m_Cursor = m_Cursor == m_History.begin() ? m_History.end() : std::prev(m_Cursor);
}

void ChatInputEdit::OnSetFocus() {
    m_Unfocused = 0;
    XEdit::OnSetFocus();
}

void ChatInputEdit::OnKillFocus() {
    m_Unfocused = 1;
    XEdit::OnKillFocus();
}

void ChatInputEdit::OnDraw(XCanvas& canvas) {
    // The fill must come before the base class draws, or it would cover the text.
    canvas.FillRect(GetWindowRect(), m_Unfocused ? m_UnfocusedColor : m_FocusedColor, 255);
    XEdit::OnDraw(canvas);
}

void PrivateTargetEdit::SetSelector(ChannelSelectWnd* selector) {
    if (selector) m_Selector = selector;
}

void PrivateTargetEdit::OnKillFocus() {
    ChatInputEdit::OnKillFocus();
    if (!m_Selector) return;
    if (std::string(GetWindowTextA()).empty()) {
        m_Selector->LeavePrivate();
    } else {
        m_Selector->EnterPrivate();
    }
}
