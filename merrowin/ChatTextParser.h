// The inline markup of chat texts: colour tags "/<c=RRGGBB>", link tags
// "/<e=target>label</e>" and emotion codes of the catalogue. A parse reports
// the text as runs to the sink; at most five emotions count per text.
#pragma once

#include <string>
#include <string_view>

#include "merrowin/ChatTextSink.h"
#include "merrowin/MerrowinApi.h"

class CEmotionConfig;

class CChatTextParser {
public:
    // What a parse recognises.
    static constexpr int kEmotions = 1;
    static constexpr int kLinkTags = 2;
    static constexpr int kColourTags = 4;
    static constexpr int kAll = kEmotions | kLinkTags | kColourTags;
    static constexpr int kMaxEmotions = 5;

    // The sink is kept, not owned (the proxy passes itself).
    explicit CChatTextParser(IChatTextSink* sink = nullptr);
    virtual ~CChatTextParser() = default;

    void SetSink(IChatTextSink* sink) { m_sink = sink; }
    // The catalogue codes are looked up in; null: the process-wide one. It is
    // kept, not owned.
    void SetCatalogue(const CEmotionConfig* catalogue) { m_catalogue = catalogue; }
    // Emotions whose index lies outside low..high stay text; 0 and 0 allow
    // every index. The range stays until changed.
    void SetIndexRange(int low, int high);

    // False for a null text (nothing reported).
    bool Parse(const char* text, int flags);
    // False for a null or empty text (nothing reported).
    bool ParseWide(const char16_t* text, int flags);

    int ColourTagCount() const { return m_colourTags; }
    int LinkTagCount() const { return m_linkTags; }
    int EmotionCount() const { return m_emotions; }
    int IndexLow() const { return m_indexLow; }
    int IndexHigh() const { return m_indexHigh; }

private:
    void Scan();
    // Each returns the position after the element, or 0 when none starts at i.
    std::size_t TryColourTag(std::size_t i);
    std::size_t TryLinkTag(std::size_t i);
    std::size_t TryEmotion(std::size_t i);
    void Flush(std::size_t end);
    bool InRange(int index) const;
    const CEmotionConfig& Catalogue() const;

    int m_colourTags = 0;
    int m_linkTags = 0;
    int m_emotions = 0;
    int m_flags = kAll;
    std::size_t m_runStart = 0;
    std::size_t m_length = 0;
    int m_indexLow = 0;
    int m_indexHigh = 0;
    std::u16string m_text;
    IChatTextSink* m_sink;
    const CEmotionConfig* m_catalogue = nullptr;
};

// The number of emotions (0 to 5) that text would show, parsed with flags
// under the index range low..high.
MODULE_EXPORT int CountChatEmotion(const char* text, int flags, int low, int high);
