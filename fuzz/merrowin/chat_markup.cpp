// The chat markup parser on raw GBK bytes. The events must re-serialise to
// the text as parsed (the GBK round trip of the input), no more than five
// emotions may be reported, and CountChatEmotion must agree with the events.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/merrowin/orrinet/StringUtility.h"
#include "hosts/merrowin/veskel/VeskelUtility.h"
#include "merrowin/ChatTextParser.h"
#include "merrowin/EmotionConfig.h"
#include "win32/Files.h"

namespace {

// Walks the parsed text along the events; any event that does not stand for
// the bytes at the cursor is a fault.
class CheckingSink : public IChatTextSink {
public:
    explicit CheckingSink(std::string expected) : m_expected(std::move(expected)) {}

    void OnText(const char* text) override { Expect(text); }
    void OnEmotion(int, int, const char* code, const char*) override {
        ++emotions;
        Expect(code);
    }
    void OnLink(const char* target, const char* label) override {
        const std::string head = std::string("/<e=") + target + ">";
        const std::string full = head + label + "</e>";
        const std::string empty = head + "</e>";
        if (m_expected.compare(m_cursor, full.size(), full) == 0) {
            m_cursor += full.size();
        } else if (std::string(label) == target &&
                   m_expected.compare(m_cursor, empty.size(), empty) == 0) {
            m_cursor += empty.size();
        } else {
            std::abort();
        }
    }
    void OnColour(COLORREF colour) override {
        if (m_expected.compare(m_cursor, 4, "/<c=") != 0) std::abort();
        if (m_cursor + 11 > m_expected.size() || m_expected[m_cursor + 10] != '>') std::abort();
        COLORREF read = 0;
        if (!VeskelUtility::HexToRGB(std::string_view(m_expected).substr(m_cursor + 4, 6), read) ||
            read != colour)
            std::abort();
        m_cursor += 11;
    }
    bool AtEnd() const { return m_cursor == m_expected.size(); }

    int emotions = 0;

private:
    void Expect(const char* piece) {
        const std::string_view view(piece);
        if (view.empty() || m_expected.compare(m_cursor, view.size(), view) != 0) std::abort();
        m_cursor += view.size();
    }

    std::string m_expected;
    std::size_t m_cursor = 0;
};

const CEmotionConfig& Catalogue() {
    static const CEmotionConfig* catalogue = [] {
        plat::SetFileRoot(CHAT_SOURCE_DIR "/samples/merrowin");
        return new CEmotionConfig(GetEmotionFolder() + "Emotion.xml");
    }();
    return *catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int flags = data[0] & 7;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.substr(0, text.find('\0'));
    const std::string parsed = StringUtility::WChar2Ansi(StringUtility::Ansi2WChar(text));
    CheckingSink sink(parsed);
    CChatTextParser parser(&sink);
    parser.SetCatalogue(&Catalogue());
    const bool ok = parser.Parse(text.c_str(), flags);
    if (ok && !text.empty() && !sink.AtEnd()) std::abort();
    if (sink.emotions > CChatTextParser::kMaxEmotions || sink.emotions != parser.EmotionCount())
        std::abort();
    (void)Catalogue();
    if (CountChatEmotion(text.c_str(), flags, 0, 0) != sink.emotions) std::abort();
    return 0;
}
