/*
 * Turns start events into page and emotion objects appended to two borrowed lists. The only state
 * carried between events is the current page number, so the order of elements in the document
 * decides which page an emotion lands on. Elements with other names are ignored.
 */
#include "merrowin/EmotionXmlHandler.h"

#include "hosts/merrowin/orrinet/StringUtility.h"

CEmotionXmlHandler::CEmotionXmlHandler(std::vector<std::unique_ptr<CEmotionItem>>* emotions,
                                       std::vector<std::unique_ptr<CEmotionPage>>* pages)
    : m_emotions(emotions), m_pages(pages) {}

void CEmotionXmlHandler::elementStart(const std::string& element, const XMLAttributes& attributes) {
    if (element == "EmotionConfig") {
        // Counts the file states; the lists themselves are what counts.
        (void)attributes.getValueAsInteger("pageCount", 0);
        (void)attributes.getValueAsInteger("emotionCount", 0);
        return;
    }
    if (element == "EmotionList") {
        auto page = std::make_unique<CEmotionPage>();
        page->pageIndex = attributes.getValueAsInteger("pageIndex", 0);
        page->pageName = attributes.getValueAsString("pageName", "");
        page->pagePath = attributes.getValueAsString("pagePath", "");
        page->tabPath = attributes.getValueAsString("tabPath", "");
        page->indexBegin = attributes.getValueAsInteger("indexBegin", 0);
        page->indexEnd = attributes.getValueAsInteger("indexEnd", 0);
        // Read before the move below, which leaves the local pointer null. Emotions that come
        // before any EmotionList get page 0.
        m_page = page->pageIndex;
        m_pages->push_back(std::move(page));
        return;
    }
    if (element == "Emotion") {
        auto emotion = std::make_unique<CEmotionItem>();
        emotion->page = m_page;
        emotion->index = attributes.getValueAsInteger("index", 0);
        emotion->name = attributes.getValueAsString("name", "");
        emotion->code = attributes.getValueAsString("emotion", "");
        emotion->path = attributes.getValueAsString("path", "");
        // Converted from the code just stored, so this has to follow that assignment.
        emotion->codeW = StringUtility::Ansi2WChar(emotion->code);
        m_emotions->push_back(std::move(emotion));
    }
}

// Nothing is undone here: the page number outlives the end of its EmotionList and holds until the
// next one starts.
void CEmotionXmlHandler::elementEnd(const std::string&) {}
