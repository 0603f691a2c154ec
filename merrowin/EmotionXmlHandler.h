// Fills a catalogue from the parser's element events: EmotionList makes a
// page and sets the current page number, Emotion makes an emotion on it.
#pragma once

#include <memory>
#include <vector>

#include "hosts/merrowin/xml/XMLHandler.h"
#include "merrowin/EmotionConfig.h"

class CEmotionXmlHandler : public XMLHandler {
public:
    // The lists belong to the catalogue being filled, which outlives the
    // handler.
    CEmotionXmlHandler(std::vector<std::unique_ptr<CEmotionItem>>* emotions,
                       std::vector<std::unique_ptr<CEmotionPage>>* pages);

    void elementStart(const std::string& element, const XMLAttributes& attributes) override;
    void elementEnd(const std::string& element) override;

private:
    std::vector<std::unique_ptr<CEmotionItem>>* m_emotions;
    std::vector<std::unique_ptr<CEmotionPage>>* m_pages;
    int m_page = 0;
};
