// The message display proxy: writes system messages, chat lines, horns,
// blessings and lucky notices into the host's skinned rich edit as runs of
// plain text, links and emotion images. Free text goes through the chat
// markup parser, whose runs come back through the IChatTextSink side.
#pragma once

#include <string>

#include "hosts/merrowin/veskel/SkinRichEdit.h"
#include "merrowin/ChatTextParser.h"
#include "merrowin/IMessageProxy.h"
#include "merrowin/MessageQueue.h"

class CEmotionConfig;
class CKeyWordFilter;

class CMessageProxy : public IMessageProxy, public IChatTextSink {
public:
    static constexpr COLORREF kDefaultColour = 0xC80000;
    static constexpr COLORREF kRed = 255;
    static constexpr COLORREF kWhite = 0xFFFFFF;
    static constexpr COLORREF kYellow = 0x00FFFF;
    static constexpr COLORREF kBlue = 0xFF0000;
    static constexpr int kDefaultMaxLines = 50;
    static constexpr LONG kTextHeightTwips = 200;
    // Size, colour, face, character set and the bold, italic, underline,
    // strike-out, protected and link bits.
    static constexpr DWORD kTextMask = 0xE800003F;
    // Colour and underline, underlined.
    static constexpr DWORD kLinkMask = 0x40000004;
    static constexpr DWORD kLinkEffects = 4;
    // Change, scroll, key, mouse and link notifications.
    static constexpr DWORD kEventMask = 0x04030009;
    static constexpr COLORREF kBackground = 0xF29A2B;
    static constexpr UINT kTextMode = 38;      // rich text, single undo, multi-code-page
    static constexpr UINT kWordWrapMode = 32;  // word break
    static constexpr std::size_t kFaceNameSize = 32;

    CMessageProxy();

    // Test and host seams: the catalogue and the keyword filter the lines use
    // (null: the process-wide ones). Both are kept, not owned.
    void SetCatalogue(const CEmotionConfig* catalogue);
    void SetKeyWordFilter(CKeyWordFilter* filter) { m_filter = filter; }

    // IComponent
    bool IsValid() override;
    bool Release() override;
    IComponent* QueryInterface(const GUID* iid, DWORD version) override;

    // Set-up
    bool LoadMessage(const char* path) override;
    bool SaveMessage(const char* path) override;
    bool Attach(CSkinRichEdit* edit) override;
    bool SetStyle(const PROXY_STYLE* style) override;
    void SetAutoClean(bool on) override;
    void SetMaxLines(int lines) override;
    bool SetAutoScroll(bool on) override;
    bool CleanScreen() override;
    bool InsertImage(CBitmap* bitmap) override;
    bool InsertGif(const char* path) override;
    bool InsertTimeStamp(COLORREF colour) override;
    bool InsertUserTag(const char* name) override;

    // Queued twins
    bool QueueSystemMessage(const char* text) override;
    bool QueueTextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions,
                       BOOL queued) override;
    bool QueueChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                       const char* text) override;
    bool QueueChatLine(const char* from, ULONG fromId, const char* text) override;
    bool QueueScreenshotSaved(const char* path, const char* label) override;
    bool QueueSmallHorn(const char* name, ULONG id, const char* text) override;
    bool QueueBigHorn(const char* name, ULONG id, const char* text) override;
    bool QueueIngotHorn(const char* name, ULONG id, const char* text) override;
    bool QueueBlessing(const char* from, const char* to1, const char* to2, const char* text,
                       UINT kind) override;
    bool QueueLuckyBonus(char card, int multiple, LONG coins, int unused,
                         const char* player) override;
    bool QueueLuckyDoor(int roses, int unused, const char* player) override;

    // Line formats
    bool SystemMessage(const char* text) override;
    bool TextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions) override;
    bool ChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                  const char* text) override;
    bool ChatLine(const char* from, ULONG fromId, const char* text) override;
    bool ScreenshotSaved(const char* path, const char* label) override;
    bool SmallHorn(const char* name, const ULONG& id, const char* text) override;
    bool BigHorn(const char* name, const ULONG& id, const char* text) override;
    bool IngotHorn(const char* name, const ULONG& id, const char* text) override;
    bool Blessing(const char* from, const char* to1, const char* to2, const char* text,
                  const UINT& kind) override;
    bool LuckyBonus(const char& card, const int& multiple, const LONG& coins, const int& unused,
                    const char* player) override;
    bool LuckyDoor(const int& roses, const int& unused, const char* player) override;

    // IChatTextSink
    void OnText(const char* text) override;
    void OnEmotion(int page, int index, const char* code, const char* path) override;
    void OnLink(const char* target, const char* label) override;
    void OnColour(COLORREF colour) override;

    // What the style and the queue hold, for tests.
    COLORREF Colour() const { return m_colour; }
    COLORREF SystemPrefixColour() const { return m_systemPrefixColour; }
    COLORREF SystemTextColour() const { return m_systemTextColour; }
    std::string FaceName() const { return m_faceName; }
    int MaxLines() const { return m_maxLines; }
    const CMessageQueue& Queue() const { return m_queue; }
    const CChatTextParser& Parser() const { return m_parser; }

protected:
    // Only Release deletes a proxy.
    virtual ~CMessageProxy();

private:
    // Run primitives.
    void TextRun(const char* text, COLORREF colour, bool keepLineBreaks);
    void LinkRun(const std::string& target, const char* label);
    void IconRun(const char* code);
    void LineEnd();
    void AutoClean();

    bool Horn(const char* name, ULONG id, const char* text, const char* iconCode, int flags,
              int high);
    void ParseText(const char* text, int flags);
    void SetParseRange(int low, int high) { m_parser.SetIndexRange(low, high); }
    const CEmotionConfig& Catalogue() const;
    CKeyWordFilter& Filter() const;
    std::string Clean(const char* text, bool keepLineBreaks) const;

    CSkinRichEdit* m_edit = nullptr;  // the host's; it outlives every call it makes on us
    COLORREF m_colour = kDefaultColour;
    COLORREF m_systemPrefixColour = kRed;
    COLORREF m_systemTextColour = kRed;
    char m_faceName[kFaceNameSize] = {};
    int m_maxLines = kDefaultMaxLines;
    CChatTextParser m_parser;
    COLORREF m_currentColour = kWhite;
    int m_filterOn = 1;
    CMessageQueue m_queue;
    const CEmotionConfig* m_catalogue = nullptr;  // kept by whoever set it
    CKeyWordFilter* m_filter = nullptr;           // kept by whoever set it
};
