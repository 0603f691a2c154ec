/*
 * Holds a list of lower-cased GBK words and tests a text by comparing each word at each character
 * start. Words and text pass through the same lower-casing, so a plain byte comparison is enough.
 */
#include "hosts/ondise/common/CheckIllegalWord.h"

#include <algorithm>

#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

// Lower-cases ASCII letters only; a trail byte of GBK may be a letter code
// and stays as it is.
std::string LowerGbk(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        // The byte after a lead byte is skipped unread: in 0x81 0x41 the 0x41 is half a character,
        // not the letter A.
        if (plat::IsGbkLeadByte(b) && i + 1 < out.size()) {
            ++i;
            continue;
        }
        if (b >= 'A' && b <= 'Z') out[i] = static_cast<char>(b - 'A' + 'a');
    }
    return out;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool CCheckIllegalWord::LoadWordFile(std::u16string_view windowsPath) {
    std::string bytes;
    if (!plat::ReadWholeFile(windowsPath, bytes)) return false;
    std::vector<std::string> words;
    std::size_t start = 0;
    // The last line needs no newline: for "a\nb" start goes 0, 2, 4 and passes the size of 3.
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line = TrimBlanks(std::string_view(bytes).substr(start, end - start));
        if (!line.empty()) words.emplace_back(line);
        start = end + 1;
    }
    SetWords(std::move(words));
    return true;
}

void CCheckIllegalWord::SetWords(std::vector<std::string> gbkWords) {
    m_words.clear();
    // An empty word would match at the first position and make every non-empty text illegal.
    for (const auto& word : gbkWords)
        if (!word.empty()) m_words.push_back(LowerGbk(word));
}

bool CCheckIllegalWord::IsLegal(std::string_view gbkText) const {
    const std::string text = LowerGbk(gbkText);
    // Walk character by character so that a match never starts inside one.
    for (std::size_t i = 0; i < text.size();) {
        // compare stops at the end of the text, so a word longer than the rest is unequal, not out
        // of range.
        for (const auto& word : m_words)
            if (text.compare(i, word.size(), word) == 0) return false;
        const bool lead = plat::IsGbkLeadByte(static_cast<unsigned char>(text[i]));
        // Steps must pair bytes as LowerGbk does; a lead byte at the very end counts as one.
        i += (lead && i + 1 < text.size()) ? 2 : 1;
    }
    return true;
}

CCheckIllegalWord& CCheckIllegalWord::Shared() {
    static CCheckIllegalWord filter;
    return filter;
}
