// The chat markup over any bytes: two bytes pick the container width (0 to
// 600) and the call, the rest is the line. Whatever the bytes, nothing
// crashes, every piece ends on a whole character and the pieces joined
// give the text as the markup shows it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XImage.h"
#include "tavrin/ChatItems.h"
#include "tavrin/ChatParser.h"
#include "tavrin/FaceImageTable.h"

namespace {

constexpr int kMaxWidth = 600;

// True when text walks in whole characters to its end; a lone lead byte is
// allowed only as the very last byte of the input (allowLastLead).
bool Whole(const std::string& text, bool allowLastLead) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t step = static_cast<unsigned char>(text[i]) > 0x80 ? 2 : 1;
        if (i + step > text.size()) return allowLastLead;
        i += step;
    }
    return true;
}

// What AddLine shows of a line: brackets, colour code, face codes, terminator.
std::string Expected(std::string line) {
    std::size_t cr = line.find('\r');
    std::size_t lf = line.find('\n');
    if (cr != std::string::npos && cr > 0 && lf != std::string::npos && lf > cr) {
        line[cr] = '[';
        line[lf] = ']';
    }
    if (line.size() >= 2 && line[0] == '!' && std::isdigit(static_cast<unsigned char>(line[1]))) {
        std::size_t digits =
            line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[2])) ? 2 : 1;
        int n = std::atoi(line.substr(1, digits).c_str());
        if (n >= 1 && n <= 27) line.erase(0, 1 + digits);
    }
    if (line.empty()) return " ";
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c == 0) break;
        if (c > 0x80) {
            out.append(line, i, 2);
            i += 2;
            continue;
        }
        std::size_t digits = 0;
        while (c == '#' && digits < 2 && i + 1 + digits < line.size() &&
               std::isdigit(static_cast<unsigned char>(line[i + 1 + digits])))
            ++digits;
        if (digits > 0) {
            i += 1 + digits;
            continue;
        }
        out += line[i++];
    }
    return out;
}

std::string Joined(XItemContainer& c, bool& whole, bool allowLastLead) {
    std::string out;
    for (int l = 0; l < c.GetLineCount(); ++l) {
        for (const auto& item : c.GetLine(l)) {
            std::string piece = item->GetText();
            if (!Whole(piece, allowLastLead)) whole = false;
            out += piece;
        }
    }
    return out;
}

struct Setup {
    Setup() {
        CImageLoader::SetImageSize(FaceImageTable::Path(5), 96, 24);
        CImageLoader::SetImageSize(FaceImageTable::Path(0), 24, 0);
        parser.Faces().Load();
        parser.SetChatView(&view);
    }
    XChat view;
    ChatParser parser;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static Setup* s = new Setup;
    int width = ((data[0] << 8) | data[1]) % (kMaxWidth + 1);
    bool wrapped = (data[0] & 0x80) != 0;
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    s->view.MoveWindow(0, 0, width + 12, 100);
    s->view.Clear();
    XItemContainer& c = *s->view.GetItemContainer();
    s->parser.SetTargetContainer(&c);
    bool whole = true;
    if (wrapped) {
        int r = s->parser.AddWrappedText(text, WPixel(), WPixel(), 1, nullptr);
        std::string joined = Joined(c, whole, false);
        std::string expected = r ? text : text.substr(0, text.size() - 1);
        if (!whole || joined != expected) std::abort();
        return 0;
    }
    int r = s->parser.AddLine(text, 1, WPixel(), (data[1] & 1) != 0, 0);
    std::string joined = Joined(c, whole, true);
    if (!whole) std::abort();
    if (!text.empty() && (r != 1 || joined != Expected(text))) std::abort();
    return 0;
}
