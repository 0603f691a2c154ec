/*
 * Splits a chat line into plain text, colour tags, links and emotion codes, and hands them to a
 * sink in reading order. Parse widens the text and ParseWide resets the counters before Scan walks
 * it. At each slash Scan offers the position to the Try methods, which return the index after
 * their match, or 0 for none. A successful one first flushes the plain text waiting since
 * m_runStart, then reports its own item. Without a sink the same walk only counts.
 */
#include "merrowin/ChatTextParser.h"

#include "hosts/merrowin/orrinet/StringUtility.h"
#include "hosts/merrowin/veskel/VeskelUtility.h"
#include "merrowin/EmotionConfig.h"

namespace {

constexpr std::u16string_view kColourOpen = u"/<c=";
constexpr std::size_t kColourTagLength = 11;  // "/<c=" RRGGBB ">"
constexpr std::size_t kColourDigits = 6;
constexpr std::u16string_view kLinkOpen = u"/<e=";
constexpr std::u16string_view kLinkClose = u"</e>";

std::string Narrow(std::u16string_view text) {
    return StringUtility::WChar2Ansi(text);
}

}  // namespace

CChatTextParser::CChatTextParser(IChatTextSink* sink) : m_sink(sink) {}

void CChatTextParser::SetIndexRange(int low, int high) {
    m_indexLow = low;
    m_indexHigh = high;
}

const CEmotionConfig& CChatTextParser::Catalogue() const {
    return m_catalogue != nullptr ? *m_catalogue : CEmotionConfig::getSingleton();
}

bool CChatTextParser::Parse(const char* text, int flags) {
    if (text == nullptr) return false;
    m_text = StringUtility::Ansi2WChar(text);
    return ParseWide(m_text.c_str(), flags);
}

bool CChatTextParser::ParseWide(const char16_t* text, int flags) {
    if (text == nullptr || *text == u'\0') return false;
    // Parse passes m_text's own buffer, which needs no copy; any other text is copied, since the
    // scan reads m_text.
    if (text != m_text.c_str()) m_text = text;
    m_colourTags = 0;
    m_linkTags = 0;
    m_emotions = 0;
    m_runStart = 0;
    m_flags = flags;
    m_length = m_text.size();
    Scan();
    return true;
}

// Zero can mean no match because a match always ends beyond its slash. An unmatched slash stays in
// the plain run. In "hi/<c=FF0000>yo" the tag starts at 2, so "hi" is flushed, the run restarts at
// 2 + 11 = 13, and the final Flush sends "yo".
void CChatTextParser::Scan() {
    std::size_t i = 0;
    while (i < m_length) {
        if (m_text[i] != u'/') {
            ++i;
            continue;
        }
        std::size_t next = 0;
        if ((m_flags & kColourTags) != 0) next = TryColourTag(i);
        if (next == 0 && (m_flags & kLinkTags) != 0) next = TryLinkTag(i);
        // Once kMaxEmotions is reached, further codes come out as plain text.
        if (next == 0 && (m_flags & kEmotions) != 0 && m_emotions < kMaxEmotions)
            next = TryEmotion(i);
        if (next == 0) {
            ++i;
            continue;
        }
        m_runStart = next;
        i = next;
    }
    Flush(m_length);
}

std::size_t CChatTextParser::TryColourTag(std::size_t i) {
    const std::u16string_view text(m_text);
    // Keeps the index of the closing bracket below inside the text; a tag that ends exactly at the
    // end still fits.
    if (i + kColourTagLength > m_length) return 0;
    if (text.substr(i, kColourOpen.size()) != kColourOpen) return 0;
    if (text[i + kColourTagLength - 1] != u'>') return 0;
    COLORREF colour = 0;
    if (!VeskelUtility::HexToRGB(text.substr(i + kColourOpen.size(), kColourDigits), colour))
        return 0;
    // Flushed only after every check has passed, so a malformed tag stays whole in the plain run.
    Flush(i);
    if (m_sink != nullptr) m_sink->OnColour(colour);
    ++m_colourTags;
    return i + kColourTagLength;
}

std::size_t CChatTextParser::TryLinkTag(std::size_t i) {
    const std::u16string_view text(m_text);
    if (text.substr(i, kLinkOpen.size()) != kLinkOpen) return 0;
    const std::size_t targetStart = i + kLinkOpen.size();
    const std::size_t close = text.find(u'>', targetStart);
    if (close == std::u16string_view::npos || close == targetStart) return 0;
    const std::size_t end = text.find(kLinkClose, close + 1);
    if (end == std::u16string_view::npos) return 0;
    const std::string target = Narrow(text.substr(targetStart, close - targetStart));
    // An empty label falls back to the target: in "/<e=abc></e>" close is 7 and end is 8, so the
    // label is "abc".
    const std::string label =
        end > close + 1 ? Narrow(text.substr(close + 1, end - close - 1)) : target;
    Flush(i);
    if (m_sink != nullptr) m_sink->OnLink(target.c_str(), label.c_str());
    ++m_linkTags;
    return end + kLinkClose.size();
}

bool CChatTextParser::InRange(int index) const {
    // Low and high both 0 mean no limit; otherwise both ends are included.
    if (m_indexLow == 0 && m_indexHigh == 0) return true;
    return index >= m_indexLow && index <= m_indexHigh;
}

std::size_t CChatTextParser::TryEmotion(std::size_t i) {
    const CEmotionItem* emotion = Catalogue().FindByCodeW(std::u16string_view(m_text).substr(i));
    // A match must consume something, or the scan would stand still.
    if (emotion == nullptr || emotion->codeW.empty() || !InRange(emotion->index)) return 0;
    Flush(i);
    if (m_sink != nullptr)
        m_sink->OnEmotion(emotion->page, emotion->index, emotion->code.c_str(),
                          emotion->path.c_str());
    ++m_emotions;
    return i + emotion->codeW.size();
}

// The run is a local string, so the sink must copy the text if it wants it after OnText returns.
void CChatTextParser::Flush(std::size_t end) {
    if (m_sink == nullptr || m_runStart >= end) return;
    const std::string run =
        Narrow(std::u16string_view(m_text).substr(m_runStart, end - m_runStart));
    m_sink->OnText(run.c_str());
}

// Parses without a sink, just for the count; flags must include kEmotions for codes to be looked
// up.
int CountChatEmotion(const char* text, int flags, int low, int high) {
    CChatTextParser parser;
    parser.SetIndexRange(low, high);
    parser.Parse(text, flags);
    return parser.EmotionCount();
}
