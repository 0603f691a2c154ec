// The format-code parser and the line renderer over a peer's line: no crash,
// no read out of bounds, and nothing of the peer's becomes markup. The input
// is UTF-16 units: the line type, then prefix, code, text and nickname
// separated by U+FFFF.
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "ondise/ChatLineFormatter.h"
#include "win32/CodePage.h"

namespace {

class CFuzzRoom : public IChatLineContext {
public:
    INT64 GetSelfID() const override { return 1000; }
    bool FindNickName(INT64 id, std::u16string& nick) const override {
        if (id != 7) return false;
        nick = nickname;
        return true;
    }
    std::u16string GetAppPath() const override { return u"C:\\Host"; }
    bool EscapeRoomCasts() const override { return escapeCasts; }
    bool ItemFileExists(const std::u16string& path) const override { return path.size() % 2 == 0; }
    std::u16string nickname;
    bool escapeCasts = false;
};

bool OneOf(const xmlChar* name, std::initializer_list<const char*> list) {
    for (const char* item : list) {
        if (xmlStrcasecmp(name, BAD_CAST item) == 0) return true;
    }
    return false;
}

void Walk(xmlNode* n) {
    for (; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        // Only the elements and attributes the renderer itself writes.
        if (!OneOf(n->name, {"html", "body", "div", "font", "a", "strong", "em", "s", "b", "i",
                             "img", "br"}))
            std::abort();
        for (xmlAttr* a = n->properties; a != nullptr; a = a->next) {
            if (!OneOf(a->name, {"class", "style", "href", "id", "src"})) std::abort();
            if (xmlStrcasecmp(a->name, BAD_CAST "href") != 0) continue;
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
            const bool ok = v && (xmlStrncmp(v, BAD_CAST "qzid:", 5) == 0 ||
                                  xmlStrncmp(v, BAD_CAST "question:", 9) == 0 ||
                                  xmlStrncmp(v, BAD_CAST "playflash:", 10) == 0);
            xmlFree(v);
            if (!ok) std::abort();
        }
        Walk(n->children);
    }
}

void CheckMarkup(const std::u16string& html) {
    const std::string text = "<html><body>" + plat::WideToUtf8(html) + "</body></html>";
    xmlDoc* doc = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                 HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (doc == nullptr) return;
    Walk(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    if (units.empty()) return 0;
    const int type = units[0] % 24;
    std::vector<std::u16string> fields(4);
    std::size_t f = 0;
    for (std::size_t i = 1; i < units.size(); ++i) {
        if (units[i] == 0xFFFF && f + 1 < fields.size()) {
            ++f;
            continue;
        }
        fields[f] += units[i];
    }
    CFuzzRoom room;
    room.nickname = fields[3];
    room.escapeCasts = units[0] & 0x100;
    {
        CChatLineFormatter peer(room);
        CheckMarkup(
            peer.FormatLine(ELineSource::Peer, type, fields[2], 7, 1000, fields[0], fields[1]));
    }
    {
        CChatLineFormatter system(room);
        system.FormatLine(ELineSource::System, type, fields[2], 0, 7, fields[0], fields[1]);
        system.FormatGiftLine(1 + (units[0] & 1), 7, 0, fields[2]);
    }
    return 0;
}
