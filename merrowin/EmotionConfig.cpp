/*
 * Loads the emotion catalogue from XML and answers lookups by code, page and cell. Load empties
 * the old contents, lets the handler fill the emotion and page lists, and then BuildIndex sorts
 * both and groups the emotions by page number. The lists own their items; the page map and the
 * returned pointers only borrow them, so they last until the next Load or the catalogue's end.
 */
#include "merrowin/EmotionConfig.h"

#include <algorithm>

#include "hosts/merrowin/mfc/Afx.h"
#include "hosts/merrowin/orrinet/FileUtility.h"
#include "hosts/merrowin/xml/XMLParser.h"
#include "merrowin/EmotionXmlHandler.h"
#include "win32/CodePage.h"

namespace {

constexpr char kEmotionSubfolder[] = "data\\ChatEmotion\\";
constexpr char kCatalogueFile[] = "Emotion.xml";

template <typename View>
bool StartsWith(View text, View prefix) {
    // An empty prefix is refused here, because compare would otherwise report a match with every
    // text.
    return !prefix.empty() && text.size() >= prefix.size() &&
           text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

const std::string& GetEmotionFolder() {
    static const std::string folder = FileUtility::GetCurrentWorkingDirectory() + kEmotionSubfolder;
    return folder;
}

CEmotionConfig& CEmotionConfig::getSingleton() {
    static CEmotionConfig catalogue(GetEmotionFolder() + kCatalogueFile);
    return catalogue;
}

CEmotionConfig::CEmotionConfig(const std::string& path) : m_parser(createXMLParser()) {
    Load(path);
}

CEmotionConfig::~CEmotionConfig() {
    destroyXMLParser(m_parser);
}

bool CEmotionConfig::Load(const std::string& path) {
    // The page map points into m_emotions, so the two are emptied together; a failed load then
    // leaves no entry to a destroyed item.
    m_emotions.clear();
    m_pageMap.clear();
    m_pages.clear();
    m_loaded = false;
    CEmotionXmlHandler handler(&m_emotions, &m_pages);
    if (m_parser == nullptr || !m_parser->parse(handler, path, "", "")) {
        AfxMessageBox(plat::gbk(u8"加载表情配置文件失败！").c_str(), MB_OK, 0);
        return false;
    }
    BuildIndex();
    m_loaded = true;
    return true;
}

void CEmotionConfig::BuildIndex() {
    if (m_emotions.empty()) return;
    // Stable, so that emotions of one index keep their file order.
    std::stable_sort(m_emotions.begin(), m_emotions.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    std::stable_sort(m_pages.begin(), m_pages.end(),
                     [](const auto& a, const auto& b) { return a->pageIndex < b->pageIndex; });
    m_pageMap.clear();
    // Sorting moved the owning pointers, not the items, and filling from the sorted list gives
    // each page its emotions in index order.
    for (const auto& emotion : m_emotions) m_pageMap[emotion->page].push_back(emotion.get());
}

const CEmotionItem* CEmotionConfig::FindByCode(const char* text) const {
    if (text == nullptr) return nullptr;
    return FindByCode(std::string_view(text));
}

const CEmotionItem* CEmotionConfig::FindByCode(std::string_view text) const {
    if (text.empty()) return nullptr;
    // The first match wins, not the longest: with "/a" at index 1 and "/ab" at index 2, the text
    // "/abc" finds "/a".
    for (const auto& emotion : m_emotions) {
        if (StartsWith(text, std::string_view(emotion->code))) return emotion.get();
    }
    return nullptr;
}

const CEmotionItem* CEmotionConfig::FindByCodeW(const char16_t* text) const {
    if (text == nullptr) return nullptr;
    return FindByCodeW(std::u16string_view(text));
}

const CEmotionItem* CEmotionConfig::FindByCodeW(std::u16string_view text) const {
    if (text.empty()) return nullptr;
    for (const auto& emotion : m_emotions) {
        if (StartsWith(text, std::u16string_view(emotion->codeW))) return emotion.get();
    }
    return nullptr;
}

const CEmotionPage* CEmotionConfig::GetPage(int position) const {
    // position counts list entries; it is not a pageIndex, which may have gaps.
    if (position < 0 || position >= GetPageCount()) return nullptr;
    return m_pages[static_cast<std::size_t>(position)].get();
}

const std::vector<const CEmotionItem*>* CEmotionConfig::GetPageEmotions(int page) const {
    const auto found = m_pageMap.find(page);
    return found != m_pageMap.end() ? &found->second : nullptr;
}

const CEmotionItem* CEmotionConfig::GetEmotion(int page, int cell) const {
    const auto* emotions = GetPageEmotions(page);
    // cell counts within the page's list from 0 and is not the emotion's index. The sign is tested
    // before the cast, which would turn -1 into a huge number.
    if (emotions == nullptr || cell < 0 || static_cast<std::size_t>(cell) >= emotions->size())
        return nullptr;
    return (*emotions)[static_cast<std::size_t>(cell)];
}

const CEmotionItem* CEmotionConfig::GetEmotionAt(std::size_t position) const {
    return position < m_emotions.size() ? m_emotions[position].get() : nullptr;
}
