// The rich-edit control's content, headless: UTF-16 characters, each with its
// character format, and embedded objects that read as one blank character in
// the text and carry the file they show. Selection, default format, text
// limit, insert and replace behave as the control's do for the modules' calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

// Character format masks and effects, with the control's values.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr int LF_FACESIZE = 32;

struct CHARFORMAT2W {
    UINT cbSize = sizeof(CHARFORMAT2W);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;  // twips
    COLORREF crTextColor = 0;
    WCHAR szFaceName[LF_FACESIZE] = {};
};

namespace plat {

// One character's format, as the control keeps it.
struct CharFormat {
    std::u16string face = u"宋体";
    LONG heightTwips = 220;  // 11 pt
    DWORD effects = 0;       // CFE_* bits
    COLORREF color = 0;
    bool operator==(const CharFormat&) const = default;
};

// An embedded object: its character position and its object string (the
// image file name); path is the file it was inserted from.
struct RichEditObject {
    LONG position = 0;
    std::u16string name;
    std::u16string path;
};

class PLAT_API RichEditDocument {
public:
    // The character that stands for an embedded object in the text.
    static constexpr char16_t kObjectChar = u' ';

    // Replaces the whole content with text in the default format; objects go.
    void SetText(std::u16string_view text);
    const std::u16string& GetText() const { return m_text; }
    LONG GetTextLength() const { return static_cast<LONG>(m_text.size()); }

    // Positions are clamped to the text; an end of -1 means the end of the
    // text, a start of -1 the caret at the end.
    void SetSel(LONG start, LONG end);
    void GetSel(LONG& start, LONG& end) const;

    // The selection's format is that of its first character, or of the
    // character before the caret when the selection is empty.
    void GetSelectionCharFormat(CHARFORMAT2W& cf) const;
    // Applies the masked fields to every selected character; with an empty
    // selection they become the format of the next typed text.
    void SetSelectionCharFormat(const CHARFORMAT2W& cf);
    void GetDefaultCharFormat(CHARFORMAT2W& cf) const;
    void SetDefaultCharFormat(const CHARFORMAT2W& cf);
    CharFormat FormatAt(LONG pos) const;

    // Replaces the selection with text in the insertion format; text beyond
    // the limit is cut. Returns the number of characters inserted.
    LONG ReplaceSel(std::u16string_view text);
    // Replaces the selection with one object; false when the limit is full.
    bool InsertObject(std::u16string_view name, std::u16string_view path);
    // Objects in text order.
    const std::vector<RichEditObject>& Objects() const { return m_objects; }
    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }

    void LimitText(LONG maxChars);  // 0 restores the control's default
    LONG GetLimitText() const { return m_limit; }

    // A cut of text at pos (0 to its length), moved before a surrogate pair
    // that it would split.
    static LONG WholeCharacterCut(std::u16string_view text, LONG pos);

    static constexpr LONG kDefaultLimit = 32767;

private:
    CharFormat InsertionFormat() const;
    void EraseRange(LONG start, LONG end);
    void InsertCells(LONG pos, std::u16string_view text, const CharFormat& fmt);

    std::u16string m_text;
    std::vector<CharFormat> m_formats;  // one per character
    std::vector<RichEditObject> m_objects;
    CharFormat m_default;
    CharFormat m_pending;  // format set on an empty selection
    bool m_hasPending = false;
    LONG m_selStart = 0;
    LONG m_selEnd = 0;
    LONG m_limit = kDefaultLimit;
};

// Conversions between the control's record and the kept format.
PLAT_API CharFormat ApplyCharFormat(const CharFormat& base, const CHARFORMAT2W& cf);
PLAT_API void FillCharFormat(const CharFormat& fmt, CHARFORMAT2W& cf);

}  // namespace plat
