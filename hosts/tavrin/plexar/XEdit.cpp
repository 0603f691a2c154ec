/*
 * Edits text at its end only: characters are appended and Backspace cuts the last one, each change
 * ending in OnTextChanged, while Enter emits sigEnter and leaves the text alone.
 */
#include "hosts/tavrin/plexar/XEdit.h"

#include "hosts/tavrin/plexar/XDesktop.h"

int XEdit::OnKeyDown(int key, int) {
    if (key == kKeyEnter) {
        sigEnter.emit();
        return 0;
    }
    if (key == kKeyBack && !m_Text.empty()) {
        std::size_t cut = m_Text.size() - 1;
        // Step back over a whole double-byte character.
        std::size_t i = 0;
        // Walks from the start because a trail byte can also be above 0x80, so the last byte alone
        // does not show where its character begins. Bytes 41 B0 A1 give cut = 1.
        while (i < m_Text.size()) {
            std::size_t step = static_cast<unsigned char>(m_Text[i]) > 0x80 ? 2 : 1;
            if (i + step >= m_Text.size()) {
                cut = i;
                break;
            }
            i += step;
        }
        m_Text.resize(cut);
        OnTextChanged();
        return 0;
    }
    return -1;
}

int XEdit::OnChar(int ch, int) {
    if (ch < 0x20 || ch > 0xFF) return -1;
    // A full edit drops the character but still reports it as handled.
    if (static_cast<int>(m_Text.size()) + 1 > m_MaxLength) return 0;
    m_Text.push_back(static_cast<char>(ch));
    OnTextChanged();
    return 0;
}

int XEdit::OnMouseDown(int, int, XPoint) {
    if (XDesktop* desktop = GetDesktop()) desktop->SetFocusWindow(this);
    return kMouseHandled;
}
