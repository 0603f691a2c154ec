#include "merrowin/KeyWordFilter.h"

#include <cstdint>
#include <string_view>

#include "hosts/merrowin/mfc/Afx.h"
#include "hosts/merrowin/orrinet/FileUtility.h"
#include "hosts/merrowin/orrinet/StringUtility.h"
#include "merrowin/KeyWordAutomaton.h"
#include "merrowin/KeyWordGbk.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

constexpr char kKeyWordFile[] = "Config\\SensitiveWord.dat";
constexpr std::u8string_view kLoadFailedText = u8"聊天敏感词列表加载失败!";
constexpr char kMaskByte = '*';

// The characters of a narrow text as wide units, each with the bytes it came
// from, so that masks found on the units can be written over those bytes.
struct SNarrowChars {
    std::u16string units;
    std::vector<std::size_t> begin;
    std::vector<std::uint8_t> length;
};

// With normalise set, the text as the narrow test reads it; else every
// character as it is.
SNarrowChars SplitNarrow(std::string_view text, bool normalise) {
    SNarrowChars chars;
    chars.units.reserve(text.size());
    chars.begin.reserve(text.size());
    chars.length.reserve(text.size());
    const auto keep = [&](char16_t unit, std::size_t pos, std::size_t length) {
        chars.units.push_back(unit);
        chars.begin.push_back(pos);
        chars.length.push_back(static_cast<std::uint8_t>(length));
    };
    const CKeyWordGbk& gbk = CKeyWordGbk::Instance();
    if (normalise) {
        gbk.ReadFolded(text, keep);
        return chars;
    }
    for (std::size_t pos = 0; pos < text.size();) {
        char16_t unit = 0;
        const std::size_t length = gbk.Decode(text, pos, unit);
        keep(unit, pos, length);
        pos += length;
    }
    return chars;
}

// The caller's bytes with one "*" in place of each masked character.
std::string WriteMasks(std::string_view text, const SNarrowChars& chars,
                       const std::u16string& masked) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t k = 0; k < chars.units.size(); ++k) {
        if (masked[k] == chars.units[k]) continue;
        out.append(text.substr(copied, chars.begin[k] - copied));
        out.push_back(kMaskByte);
        copied = chars.begin[k] + chars.length[k];
    }
    out.append(text.substr(copied));
    return out;
}

// Masks the narrow text through its characters; false when nothing matched.
bool MaskNarrow(const CKeyWordAutomaton& index, std::string& text, bool normalise) {
    const SNarrowChars chars = SplitNarrow(text, normalise);
    std::u16string masked = chars.units;
    if (!index.Mask(masked)) return false;
    // A keyword made only of "*" may match "*" and change nothing.
    if (masked == chars.units) return false;
    text = WriteMasks(text, chars, masked);
    return true;
}

bool IsPrintableByte(unsigned char byte) {
    return byte > 0x20 && byte != 0x7F;
}
bool IsPrintableUnit(char16_t unit) {
    return unit > 0x20 && unit != 0x7F;
}
bool IsLineEnd(unsigned c) {
    return c == '\r' || c == '\n';
}

}  // namespace

CKeyWordFilter::CKeyWordFilter() {
    LoadKeyWordList(FileUtility::GetCurrentWorkingDirectory() + kKeyWordFile);
}

CKeyWordFilter::CKeyWordFilter(const CKeyWordFilter& other) = default;
CKeyWordFilter& CKeyWordFilter::operator=(const CKeyWordFilter& other) = default;
CKeyWordFilter::~CKeyWordFilter() = default;

CKeyWordFilter& CKeyWordFilter::getSingleton() {
    static CKeyWordFilter instance;
    return instance;
}

CKeyWordFilter* CKeyWordFilter::getSingletonPtr() {
    return &getSingleton();
}

bool CKeyWordFilter::LoadKeyWordList(std::string path) {
    m_KeyWords.clear();
    m_Index.reset();
    m_NarrowIndex.reset();
    // A file that opens but cannot be read (a folder, say) fails the same way.
    std::string bytes;
    if (!plat::ReadWholeFile(StringUtility::Ansi2WChar(path), bytes)) {
        AfxMessageBox(plat::gbk(kLoadFailedText).c_str(), MB_OK, 0);
        return false;
    }

    // Every line is a keyword; trim also drops the "\r" of a "\r\n" line end,
    // which a text-mode read would have removed.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        StringUtility::toLowerCase(line);
        StringUtility::trim(line);
        if (!line.empty()) m_KeyWords.push_back(StringUtility::Ansi2WChar(line));
    }
    BuildIndexes();
    return true;
}

// The narrow test removes the spaces of the text, so a keyword with a space
// inside could never match there; it is matched without its spaces instead.
void CKeyWordFilter::BuildIndexes() {
    if (m_KeyWords.empty()) return;
    m_Index = std::make_shared<const CKeyWordAutomaton>(m_KeyWords);
    m_NarrowIndex = m_Index;
    std::vector<std::u16string> spaceless = m_KeyWords;
    bool spaced = false;
    for (auto& keyword : spaceless) spaced |= std::erase(keyword, u' ') > 0;
    if (spaced) m_NarrowIndex = std::make_shared<const CKeyWordAutomaton>(spaceless);
}

bool CKeyWordFilter::HasKeyWord(const std::u16string& text) const {
    return m_Index && m_Index->Contains(text);
}

bool CKeyWordFilter::HasKeyWord(const std::string& text) const {
    if (!m_NarrowIndex) return false;
    std::u16string units(text.size(), u'\0');
    char16_t* write = units.data();
    CKeyWordGbk::Instance().ReadFolded(
        text, [&](char16_t unit, std::size_t, std::size_t) { *write++ = unit; });
    units.resize(static_cast<std::size_t>(write - units.data()));
    return m_NarrowIndex->Contains(units);
}

void CKeyWordFilter::ReplaceString(std::u16string& text) const {
    if (m_Index) m_Index->Mask(text);
}

void CKeyWordFilter::ReplaceString(std::string& text) const {
    if (m_NarrowIndex) MaskNarrow(*m_NarrowIndex, text, true);
}

std::u16string CKeyWordFilter::ReplaceStringAndCopy(const std::u16string& text) const {
    std::u16string copy = text;
    ReplaceString(copy);
    return copy;
}

std::string CKeyWordFilter::ReplaceStringAndCopy(const std::string& text) const {
    std::string copy = text;
    if (m_Index) MaskNarrow(*m_Index, copy, false);
    return copy;
}

void CKeyWordFilter::ReplaceStringCantPrintChar(std::u16string& text, bool keepLineEnds) const {
    for (char16_t& unit : text) {
        if (IsPrintableUnit(unit) || (keepLineEnds && IsLineEnd(unit))) continue;
        unit = u' ';
    }
}

void CKeyWordFilter::ReplaceStringCantPrintChar(std::string& text, bool keepLineEnds) const {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPrintableByte(byte) || (keepLineEnds && IsLineEnd(byte))) continue;
        c = ' ';
    }
}

void CKeyWordFilter::_ReplaceString(std::u16string& text, const std::u16string& keyword) const {
    CKeyWordAutomaton::MaskOne(text, keyword);
}
