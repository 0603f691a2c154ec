/*
 * Drives libxml2's SAX callbacks over a whole document in memory and passes each event to an
 * XMLHandler as GBK text. parse reads the file and hands its bytes to parseText, which sets up the
 * callbacks and a SaxState on its stack. Each callback that reports an event finds that state
 * through the parser context and stays silent once a document type has been met.
 */
#include "hosts/merrowin/xml/XMLParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <string_view>

#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

std::string Utf8ToGbk(const xmlChar* text, std::size_t length) {
    return plat::WideToGbk(
        plat::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(text), length)));
}

std::string Utf8ToGbk(const xmlChar* text) {
    // A null string from libxml2 becomes an empty one.
    if (text == nullptr) return std::string();
    return Utf8ToGbk(text, xmlStrlen(text));
}

struct SaxState {
    XMLHandler* handler = nullptr;
    xmlParserCtxtPtr context = nullptr;
    bool refused = false;
};

// parseText gives libxml2 no user data of its own, so the callbacks receive the parser context
// itself, whose _private field leads to the state.
SaxState* StateOf(void* context) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    return static_cast<SaxState*>(parser->_private);
}

void OnStart(void* context, const xmlChar* name, const xmlChar** attributes) {
    SaxState* state = StateOf(context);
    if (state->refused) return;
    XMLAttributes list;
    // The array alternates names and values and ends with a null name; it is null when the element
    // has no attributes.
    for (const xmlChar** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        list.add(Utf8ToGbk(a[0]), Utf8ToGbk(a[1]));
    }
    state->handler->elementStart(Utf8ToGbk(name), list);
}

void OnEnd(void* context, const xmlChar* name) {
    SaxState* state = StateOf(context);
    if (!state->refused) state->handler->elementEnd(Utf8ToGbk(name));
}

// The text is not null-terminated, so length must be passed on. One run of text may arrive in
// several calls.
void OnCharacters(void* context, const xmlChar* text, int length) {
    SaxState* state = StateOf(context);
    if (!state->refused && length > 0)
        state->handler->text(Utf8ToGbk(text, static_cast<std::size_t>(length)));
}

// A document type declaration could declare entities or fetch an external
// subset: such documents are refused as a whole.
void OnDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    SaxState* state = StateOf(context);
    // Set before the stop, so that any callback still to come is dropped and parseText returns
    // false.
    state->refused = true;
    xmlStopParser(state->context);
}

void Quiet(void*, const char*, ...) {}

class CSaxParser : public XMLParser {
public:
    bool parse(XMLHandler& handler, const std::string& filename, const std::string&,
               const std::string&) override {
        std::string bytes;
        if (!plat::ReadWholeFile(plat::GbkToWide(filename), bytes)) return false;
        return parseText(handler, bytes);
    }

    bool parseText(XMLHandler& handler, const std::string& document) override {
        // xmlParseChunk takes its size as an int, hence the upper limit.
        if (document.empty() || document.size() > static_cast<std::size_t>(INT_MAX)) return false;
        xmlSAXHandler sax{};
        sax.startElement = OnStart;
        sax.endElement = OnEnd;
        sax.characters = OnCharacters;
        sax.internalSubset = OnDoctype;
        sax.warning = Quiet;
        sax.error = Quiet;
        sax.fatalError = Quiet;
        xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
        if (context == nullptr) return false;
        SaxState state{&handler, context, false};
        // Must be set before xmlParseChunk, since the callbacks run inside that call. The state is
        // a local and outlives the context, which is freed below.
        context->_private = &state;
        // Substituting is safe: a document type, the only place an entity
        // could be declared, stops the parse, so only the predefined
        // entities and character references remain; without it libxml2
        // reports "&amp;" in attributes as "&#38;".
        xmlCtxtUseOptions(
            context, XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        // The final 1 marks this chunk as the last, so an unclosed element counts as an error.
        const int error =
            xmlParseChunk(context, document.data(), static_cast<int>(document.size()), 1);
        const bool ok = error == 0 && context->wellFormed != 0 && !state.refused;
        xmlFreeParserCtxt(context);
        return ok;
    }
};

}  // namespace

XMLParser* createXMLParser() {
    return new CSaxParser();
}

void destroyXMLParser(XMLParser* parser) {
    delete parser;
}
