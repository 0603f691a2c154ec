#include "merrowin/KeyWordFilter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory_resource>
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
// from, for the rare masking that must see the units themselves.
struct SNarrowChars {
    std::u16string units;
    std::vector<std::size_t> begin;
    std::vector<std::uint8_t> length;
};

template <bool kFolded>
SNarrowChars SplitNarrow(std::string_view text) {
    SNarrowChars chars;
    chars.units.reserve(text.size());
    chars.begin.reserve(text.size());
    chars.length.reserve(text.size());
    CKeyWordReader<kFolded> reader(text);
    SKeyWordChar c;
    while (reader.Next(c)) {
        chars.units.push_back(c.unit);
        chars.begin.push_back(c.begin);
        chars.length.push_back(c.length);
    }
    return chars;
}

// Writes one "*" in place of each character that the runs cover, in the
// caller's own buffer: a masked double-byte character shrinks to one byte, so
// the write position never passes the bytes still to be read. Bytes inside a
// run that the reader skips (spaces) stay.
template <bool kFolded>
void WriteRuns(std::string& text, const std::pmr::vector<CKeyWordAutomaton::SRun>& runs) {
    char* const bytes = text.data();
    const std::string_view source(bytes, text.size());
    std::size_t write = 0;
    std::size_t copied = 0;
    for (const auto& run : runs) {
        CKeyWordReader<kFolded> reader(source, run.begin, run.end);
        SKeyWordChar c;
        while (reader.Next(c)) {
            const std::size_t gap = c.begin - copied;
            if (write != copied && gap != 0) std::memmove(bytes + write, bytes + copied, gap);
            write += gap;
            bytes[write++] = kMaskByte;
            copied = c.begin + c.length;
        }
    }
    const std::size_t tail = text.size() - copied;
    if (write != copied && tail != 0) std::memmove(bytes + write, bytes + copied, tail);
    text.resize(write + tail);
}

// Masks through the characters' units, for lists with keywords that hold "*".
template <bool kFolded>
bool MaskNarrowUnits(const CKeyWordAutomaton& index, std::string& text) {
    const SNarrowChars chars = SplitNarrow<kFolded>(text);
    std::u16string masked = chars.units;
    if (!index.Mask(masked)) return false;
    // A keyword made only of "*" may match "*" and change nothing.
    if (masked == chars.units) return false;
    std::pmr::vector<CKeyWordAutomaton::SRun> runs;
    for (std::size_t k = 0; k < chars.units.size(); ++k)
        if (masked[k] != chars.units[k])
            runs.push_back({chars.begin[k], chars.begin[k] + chars.length[k]});
    WriteRuns<kFolded>(text, runs);
    return true;
}

// Masks the narrow text as it streams from the caller's bytes; false when
// nothing matched.
template <bool kFolded>
bool MaskNarrow(const CKeyWordAutomaton& index, std::string& text) {
    // Room for the runs of a chat line, so that masking one needs no
    // allocation.
    std::array<std::byte, 1024> arena;
    std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
    std::pmr::vector<CKeyWordAutomaton::SRun> runs(&memory);
    switch (index.FindMasks(CKeyWordReader<kFolded>(text), runs)) {
        case CKeyWordAutomaton::EMasks::kNone:
            return false;
        case CKeyWordAutomaton::EMasks::kRuns:
            WriteRuns<kFolded>(text, runs);
            return true;
        case CKeyWordAutomaton::EMasks::kNeedsUnits:
            break;
    }
    return MaskNarrowUnits<kFolded>(index, text);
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
    return m_NarrowIndex->ContainsIn(CKeyWordReader<true>(text));
}

void CKeyWordFilter::ReplaceString(std::u16string& text) const {
    if (m_Index) m_Index->Mask(text);
}

void CKeyWordFilter::ReplaceString(std::string& text) const {
    if (m_NarrowIndex) MaskNarrow<true>(*m_NarrowIndex, text);
}

std::u16string CKeyWordFilter::ReplaceStringAndCopy(const std::u16string& text) const {
    std::u16string copy = text;
    ReplaceString(copy);
    return copy;
}

std::string CKeyWordFilter::ReplaceStringAndCopy(const std::string& text) const {
    std::string copy = text;
    if (m_Index) MaskNarrow<false>(*m_Index, copy);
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
