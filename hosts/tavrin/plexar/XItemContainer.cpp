/*
 * Stores items in lines, oldest first, and draws them from m_TopLine downwards. Adding, deleting
 * and clearing must keep m_ItemCount equal to the sum of the line sizes, because AddItem checks
 * the capacity against that count and not against the lines.
 */
#include "hosts/tavrin/plexar/XItemContainer.h"

#include <algorithm>

void XItemContainer::DeleteLines(int count) {
    if (count <= 0) return;
    auto n = std::min<std::size_t>(static_cast<std::size_t>(count), m_Lines.size());
    // Counted before the erase, which destroys the items along with their lines.
    for (std::size_t i = 0; i < n; ++i) m_ItemCount -= m_Lines[i].size();
    m_Lines.erase(m_Lines.begin(), m_Lines.begin() + static_cast<std::ptrdiff_t>(n));
    m_TopLine = std::max(0, m_TopLine - static_cast<int>(n));
}

void XItemContainer::Clear() {
    m_Lines.clear();
    m_ItemCount = 0;
    m_TopLine = 0;
}

void XItemContainer::NewLine() {
    m_Lines.emplace_back();
}

bool XItemContainer::AddItem(XItem* item, int newLine, int, int) {
    if (!item || ItemCount() >= m_Capacity) return false;
    // The first item needs a line to go into even when the caller asks for none.
    if (newLine || m_Lines.empty()) m_Lines.emplace_back();
    m_Lines.back().emplace_back(item);
    ++m_ItemCount;
    InvalidRect();
    return true;
}

void XItemContainer::BringToTopLine(int line) {
    // The inner max covers an empty container, where the upper bound would be -1 and below the
    // lower one, which std::clamp does not allow.
    m_TopLine = std::clamp(line, 0, std::max(0, GetLineCount() - 1));
}

int XItemContainer::GetMaxValidWidth() {
    return m_Width;
}

int XItemContainer::GetLineWidth(int line) const {
    if (line < 0 || line >= GetLineCount()) return 0;
    int width = 0;
    for (const auto& item : m_Lines[static_cast<std::size_t>(line)]) width += item->GetWidth();
    return width;
}

int XItemContainer::GetLastLineWidth() const {
    return GetLineWidth(GetLineCount() - 1);
}

const std::vector<std::unique_ptr<XItem>>& XItemContainer::GetLine(int line) const {
    // Static, so that the reference returned for a line out of range stays valid after the call.
    static const std::vector<std::unique_ptr<XItem>> kNone;
    if (line < 0 || line >= GetLineCount()) return kNone;
    return m_Lines[static_cast<std::size_t>(line)];
}

std::string XItemContainer::GetLineText(int line) const {
    std::string text;
    for (const auto& item : GetLine(line)) text += item->GetText();
    return text;
}

std::size_t XItemContainer::ItemCount() const {
    return m_ItemCount;
}

void XItemContainer::OnDraw(XCanvas& canvas) {
    XRect rect = GetWindowRect();
    int y = rect.top;
    for (int i = m_TopLine; i < GetLineCount() && y < rect.bottom; ++i) {
        int x = rect.left;
        int height = 0;
        for (const auto& item : m_Lines[static_cast<std::size_t>(i)]) {
            item->OnDraw(canvas, x, y, {x, y, x + item->GetWidth(), y + item->GetHeight()});
            x += item->GetWidth();
            height = std::max(height, item->GetHeight());
        }
        // A line is as tall as its tallest item but at least kXFontHeight, so empty lines still
        // take up space.
        y += std::max(height, kXFontHeight);
    }
}
