// The emotion catalogue: which emotions exist, the code a chat text names
// each by (a short text that begins with "/"), its image file and the pages
// the selector groups them in. Read once from Emotion.xml in the emotion
// folder, then only looked up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XMLParser;

// One tab of the selector.
struct CEmotionPage {
    int pageIndex = 0;
    std::string pageName;
    std::string pagePath;  // relative to the emotion folder
    std::string tabPath;   // relative to the emotion folder
    int indexBegin = 0;
    int indexEnd = 0;
};

// One emotion. page is the pageIndex of the last list before it in the file.
struct CEmotionItem {
    int page = 0;
    int index = 0;
    std::string name;
    std::string path;      // image file, relative to the emotion folder
    std::u16string codeW;  // code, as wide text
    std::string code;      // as written in chat texts, such as "/小喇叭"
};

// The working directory followed by "data\ChatEmotion\", computed on the
// first call and kept for the life of the process.
const std::string& GetEmotionFolder();

class CEmotionConfig {
public:
    // The catalogue of the emotion folder, loaded on the first call.
    static CEmotionConfig& getSingleton();

    // Loads the catalogue file at path (a Windows-form GBK path).
    explicit CEmotionConfig(const std::string& path);
    ~CEmotionConfig();
    CEmotionConfig(const CEmotionConfig&) = delete;
    CEmotionConfig& operator=(const CEmotionConfig&) = delete;

    // Replaces the catalogue with the file's; on failure shows the load
    // failure box once and keeps, unindexed, what was read before the fault.
    bool Load(const std::string& path);
    bool IsLoaded() const { return m_loaded; }

    // The first emotion, in index order, whose code is a prefix of text.
    // Emotions without a code never match.
    const CEmotionItem* FindByCode(const char* text) const;
    const CEmotionItem* FindByCode(std::string_view text) const;
    // The same on wide text, matched in place.
    const CEmotionItem* FindByCodeW(const char16_t* text) const;
    const CEmotionItem* FindByCodeW(std::u16string_view text) const;

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // The page at a position of the page list (in pageIndex order).
    const CEmotionPage* GetPage(int position) const;
    // The emotions of a page number, in index order; null when it has none.
    const std::vector<const CEmotionItem*>* GetPageEmotions(int page) const;
    const CEmotionItem* GetEmotion(int page, int cell) const;
    std::size_t GetEmotionCount() const { return m_emotions.size(); }
    const CEmotionItem* GetEmotionAt(std::size_t position) const;

private:
    void BuildIndex();

    XMLParser* m_parser;
    std::vector<std::unique_ptr<CEmotionItem>> m_emotions;
    std::map<int, std::vector<const CEmotionItem*>> m_pageMap;
    std::vector<std::unique_ptr<CEmotionPage>> m_pages;
    bool m_loaded = false;
};
