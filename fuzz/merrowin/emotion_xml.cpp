// Emotion.xml through the SAX adapter into the catalogue's handler: any
// bytes must parse or be refused without a fault.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/merrowin/xml/XMLParser.h"
#include "merrowin/EmotionXmlHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::unique_ptr<CEmotionItem>> emotions;
    std::vector<std::unique_ptr<CEmotionPage>> pages;
    CEmotionXmlHandler handler(&emotions, &pages);
    XMLParser* parser = createXMLParser();
    parser->parseText(handler, std::string(reinterpret_cast<const char*>(data), size));
    destroyXMLParser(parser);
    return 0;
}
