/*
 * Keeps an edit control's content as parallel sequences, one UTF-16 unit in m_text and one format
 * in m_formats for each position, plus a list of objects that refer to positions by number.
 * InsertCells and EraseRange change all three together, and the editing methods build on them so
 * that the sequences stay equally long. ReplaceSel and InsertObject work at the selection, which
 * is a caret when both ends are equal.
 */
#include "richedit/RichEditDocument.h"

#include <algorithm>

namespace plat {

namespace {

std::u16string FaceFrom(const CHARFORMAT2W& cf) {
    std::u16string face;
    // Stops one place before the end of the array, so a name without a terminator does not run
    // past it.
    for (int i = 0; i < LF_FACESIZE - 1 && cf.szFaceName[i] != 0; ++i) face += cf.szFaceName[i];
    return face;
}

}  // namespace

// Changes only what dwMask names: with CFM_BOLD in the mask and dwEffects 0, bold goes off while
// italic, face, size and colour stay as in base.
CharFormat ApplyCharFormat(const CharFormat& base, const CHARFORMAT2W& cf) {
    CharFormat out = base;
    constexpr DWORD kBits[] = {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT};
    for (DWORD bit : kBits) {
        if (!(cf.dwMask & bit)) continue;
        // Mask and effect bits share their values for these four.
        out.effects = (out.effects & ~bit) | (cf.dwEffects & bit);
    }
    if (cf.dwMask & CFM_FACE) out.face = FaceFrom(cf);
    if (cf.dwMask & CFM_SIZE) out.heightTwips = cf.yHeight;
    if (cf.dwMask & CFM_COLOR) out.color = cf.crTextColor;
    return out;
}

void FillCharFormat(const CharFormat& fmt, CHARFORMAT2W& cf) {
    cf.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_SIZE | CFM_COLOR;
    cf.dwEffects = fmt.effects;
    cf.yHeight = fmt.heightTwips;
    cf.crTextColor = fmt.color;
    std::fill(std::begin(cf.szFaceName), std::end(cf.szFaceName), u'\0');
    // One place stays free in the zeroed array, so the copied name always ends in a zero.
    const std::size_t n = std::min<std::size_t>(fmt.face.size(), LF_FACESIZE - 1);
    std::copy_n(fmt.face.begin(), n, cf.szFaceName);
}

void RichEditDocument::SetText(std::u16string_view text) {
    m_text.clear();
    m_formats.clear();
    m_objects.clear();
    m_hasPending = false;
    const LONG n = WholeCharacterCut(text, std::min<LONG>(static_cast<LONG>(text.size()), m_limit));
    InsertCells(0, text.substr(0, static_cast<std::size_t>(n)), m_default);
    m_selStart = m_selEnd = 0;
}

void RichEditDocument::SetSel(LONG start, LONG end) {
    const LONG len = GetTextLength();
    // A start of -1 drops the selection and puts the caret at the end, the
    // way the modules append.
    if (start < 0) start = end = len;
    // A negative end means the end of the text, so SetSel(0, -1) selects everything.
    if (end < 0) end = len;
    start = std::clamp<LONG>(start, 0, len);
    end = std::clamp<LONG>(end, 0, len);
    if (start > end) std::swap(start, end);
    // A pending format belongs to one caret position; setting the same selection again keeps it.
    if (start != m_selStart || end != m_selEnd) m_hasPending = false;
    m_selStart = start;
    m_selEnd = end;
}

void RichEditDocument::GetSel(LONG& start, LONG& end) const {
    start = m_selStart;
    end = m_selEnd;
}

CharFormat RichEditDocument::FormatAt(LONG pos) const {
    if (pos < 0 || pos >= GetTextLength()) return m_default;
    return m_formats[static_cast<std::size_t>(pos)];
}

CharFormat RichEditDocument::InsertionFormat() const {
    if (m_hasPending) return m_pending;
    // Replacing a selection keeps the format of what it replaces.
    if (m_selEnd > m_selStart) return m_formats[static_cast<std::size_t>(m_selStart)];
    // Typing continues the format of the unit before the caret; at position 0 the first unit's
    // format serves instead.
    if (m_selStart > 0) return m_formats[static_cast<std::size_t>(m_selStart - 1)];
    if (!m_formats.empty()) return m_formats.front();
    return m_default;
}

void RichEditDocument::GetSelectionCharFormat(CHARFORMAT2W& cf) const {
    if (m_selEnd > m_selStart) {
        FillCharFormat(m_formats[static_cast<std::size_t>(m_selStart)], cf);
        return;
    }
    FillCharFormat(InsertionFormat(), cf);
}

void RichEditDocument::SetSelectionCharFormat(const CHARFORMAT2W& cf) {
    // Without a selection the change waits for the next insertion. Repeated calls add up, since
    // InsertionFormat returns the pending format.
    if (m_selEnd == m_selStart) {
        m_pending = ApplyCharFormat(InsertionFormat(), cf);
        m_hasPending = true;
        return;
    }
    for (LONG i = m_selStart; i < m_selEnd; ++i) {
        auto& f = m_formats[static_cast<std::size_t>(i)];
        f = ApplyCharFormat(f, cf);
    }
}

void RichEditDocument::GetDefaultCharFormat(CHARFORMAT2W& cf) const {
    FillCharFormat(m_default, cf);
}

void RichEditDocument::SetDefaultCharFormat(const CHARFORMAT2W& cf) {
    // Existing units keep the format stored with them.
    m_default = ApplyCharFormat(m_default, cf);
}

// Expects a range inside the text. Objects within it are dropped and later ones move left: erasing
// 2 to 5 takes an object from 7 to 4.
void RichEditDocument::EraseRange(LONG start, LONG end) {
    if (end <= start) return;
    m_text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    m_formats.erase(m_formats.begin() + start, m_formats.begin() + end);
    std::erase_if(m_objects,
                  [&](const RichEditObject& o) { return o.position >= start && o.position < end; });
    for (auto& o : m_objects) {
        if (o.position >= end) o.position -= end - start;
    }
}

void RichEditDocument::InsertCells(LONG pos, std::u16string_view text, const CharFormat& fmt) {
    m_text.insert(static_cast<std::size_t>(pos), text);
    m_formats.insert(m_formats.begin() + pos, text.size(), fmt);
    for (auto& o : m_objects) {
        if (o.position >= pos) o.position += static_cast<LONG>(text.size());
    }
}

LONG RichEditDocument::ReplaceSel(std::u16string_view text) {
    // Must be read before the erase, which removes the units the format may come from.
    const CharFormat fmt = InsertionFormat();
    EraseRange(m_selStart, m_selEnd);
    // LimitText does not shorten existing text, so the length may exceed a lowered limit; max
    // keeps the room from going negative.
    const LONG room = std::max<LONG>(0, m_limit - GetTextLength());
    const LONG n = WholeCharacterCut(text, std::min<LONG>(room, static_cast<LONG>(text.size())));
    InsertCells(m_selStart, text.substr(0, static_cast<std::size_t>(n)), fmt);
    m_selStart += n;
    m_selEnd = m_selStart;
    m_hasPending = false;
    return n;
}

bool RichEditDocument::InsertObject(std::u16string_view name, std::u16string_view path) {
    const CharFormat fmt = InsertionFormat();
    // Counts the length after the replacement, before anything changes: with a limit of 10, a full
    // text and two units selected, 10 - 2 + 1 = 9 fits.
    if (GetTextLength() - (m_selEnd - m_selStart) + 1 > m_limit) return false;
    EraseRange(m_selStart, m_selEnd);
    const LONG pos = m_selStart;
    InsertCells(pos, std::u16string(1, kObjectChar), fmt);
    RichEditObject obj{pos, std::u16string(name), std::u16string(path)};
    // InsertCells has already moved the objects at or after pos, so the new one goes in front of
    // them and the list stays sorted.
    auto at = std::lower_bound(m_objects.begin(), m_objects.end(), pos,
                               [](const RichEditObject& o, LONG p) { return o.position < p; });
    m_objects.insert(at, std::move(obj));
    m_selStart = m_selEnd = pos + 1;
    m_hasPending = false;
    return true;
}

// Moves a cut that would split a surrogate pair back by one: in a letter followed by a pair, a cut
// at 2 becomes 1.
LONG RichEditDocument::WholeCharacterCut(std::u16string_view text, LONG pos) {
    const auto at = static_cast<std::size_t>(pos);
    if (pos <= 0 || at >= text.size()) return pos;
    const bool high = text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF;
    const bool low = text[at] >= 0xDC00 && text[at] <= 0xDFFF;
    return high && low ? pos - 1 : pos;
}

void RichEditDocument::LimitText(LONG maxChars) {
    m_limit = maxChars <= 0 ? kDefaultLimit : maxChars;
}

}  // namespace plat
