/*
 * Turns a chat line into items of m_Container. AddLine first deals with the sender brackets and
 * the colour code, then scans for face codes and sends the text between them through EmitRun,
 * which picks plain, link or boxed items. The newLine flag travels along and is cleared once a
 * piece is out, so the following pieces join the same row. Wrapped text needs the view as well as
 * the container.
 */
#include "tavrin/ChatParser.h"

#include <algorithm>
#include <cctype>

#include "platform/win32/CodePage.h"
#include "tavrin/ChatItems.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/TextScratch.h"

namespace {

constexpr int kMaxColorCode = 27;
constexpr int kFontSize = 12;
constexpr int kFontCharset = 0x80;

ITTFont* MakeFont(int bold) {
    static const std::string kFace = plat::gbk(u8"宋体");
    return XFontCreate::CreateFontA(kFace.c_str(), kFontSize, 0, 0, 0, bold, kFontCharset);
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// One or two decimal digits at text[at]: their count, and the value in n.
int ReadDigits(const std::string& text, std::size_t at, int& n) {
    int count = 0;
    n = 0;
    // Stops after two digits, so "123" gives 12 and leaves the 3 in the text.
    while (count < 2 && at + count < text.size() && IsDigit(text[at + count])) {
        n = n * 10 + (text[at + count] - '0');
        ++count;
    }
    return count;
}

}  // namespace

ChatParser::ChatParser()
    : m_TextFont(MakeFont(0)), m_LinkFont(MakeFont(0)), m_NameFont(MakeFont(1)) {}

void ChatParser::SetTargetContainer(XItemContainer* container) {
    if (container) m_Container = container;
}

void ChatParser::SetView(XChat* view, XWindow*) {
    m_ChatView = view;
}

void ChatParser::Rescroll() {
    if (m_ChatView) m_ChatView->AdjustScroll();
}

int ChatParser::AddTextItem(const std::string& text, WPixel color, int newLine) {
    if (!m_Container) return 0;
    auto* item = new ItemText;
    item->SetText(text);
    item->SetFont(m_TextFont);
    item->SetTextColor(color);
    // A refused item still belongs to this method and has to be deleted here.
    if (!m_Container->AddItem(item, newLine, 0, 2)) {
        delete item;
        return 0;
    }
    Rescroll();
    return 1;
}

int ChatParser::AddLinkItem(const std::string& text, WPixel color, int newLine) {
    if (!m_Container) return 0;
    auto* item = new ItemLinkText;
    item->SetText(text);
    item->SetFont(m_LinkFont);
    item->SetTextColor(color);
    // The first two colours are equal, so a visited link looks like a fresh one.
    item->SetColors(color, color, kLinkRolloverColor);
    item->m_InputLine = m_InputLine;
    if (!m_Container->AddItem(item, newLine, 0, 2)) {
        delete item;
        return 0;
    }
    return 1;
}

int ChatParser::AddFace(IBitmap bitmap, int frames, int newLine) {
    if (!m_Container || !bitmap) return 0;
    auto* item = new ItemFace;
    item->SetBitmap(bitmap);
    item->SetDelay(kFaceDelayMs);
    item->SetFrameCount(frames);
    if (!m_Container->AddItem(item, newLine, 0, 2)) {
        delete item;
        return 0;
    }
    Rescroll();
    return 1;
}

bool ChatParser::AddColorPiece(const std::string& piece, WPixel textColor, WPixel boxColor,
                               int newLine, ITTFont* font) {
    auto* item = new ItemColorText(boxColor);
    item->SetText(piece);
    item->SetFont(font);
    item->SetTextColor(textColor);
    if (m_Container->AddItem(item, newLine, 0, 2)) return true;
    delete item;
    return false;
}

int ChatParser::AddWrappedText(const std::string& text, WPixel textColor, WPixel boxColor,
                               int newLine, ITTFont* font) {
    if (!m_ChatView) return 0;
    if (!font) font = m_ChatView->GetFont();
    if (!font || !m_Container) return 0;
    int room = m_Container->GetMaxValidWidth();
    // A piece that continues a row only has what the row has left; the pieces after it start rows
    // of their own and get the full width.
    if (!newLine) room -= m_Container->GetLastLineWidth();
    std::string piece;
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // A byte above 0x80 starts a two-byte character, which must stay whole within one piece.
        // Its width is looked up by the lead byte alone.
        std::size_t step = lead > 0x80 ? 2 : 1;
        if (i + step > text.size()) {
            // A lead byte with no trail byte: what came before it still shows.
            if (!piece.empty()) AddColorPiece(piece, textColor, boxColor, newLine, font);
            Rescroll();
            return 0;
        }
        piece.append(text, i, step);
        width += font->GetCharWidth(lead);
        i += step;
        bool last = i >= text.size();
        // The character that crosses the limit still goes into this piece, and the margin of 20 is
        // there to take it up. With a room of 200 and 12 per character, 15 characters make 180 and
        // go on; the 16th makes 192 and ends the piece.
        if (width <= room - kWrapMargin && !last) continue;
        if (!AddColorPiece(piece, textColor, boxColor, newLine, font)) return 0;
        piece.clear();
        width = 0;
        room = m_Container->GetMaxValidWidth();
        newLine = 1;
    }
    Rescroll();
    return 1;
}

// Boxed runs ignore the given colour and take the fixed box colours. They are also the runs that
// get wrapped here.
void ChatParser::EmitRun(const std::string& run, WPixel color, int newLine, int asLinks,
                         int boxed) {
    if (!m_Container) return;
    if (!asLinks && !boxed) {
        AddTextItem(run, color, newLine);
        return;
    }
    if (asLinks) AddLinkItem(run, color, newLine);
    if (boxed) AddWrappedText(run, kBoxedTextColor, kBoxedBoxColor, newLine, nullptr);
}

int ChatParser::AddFaceCode(const std::string& text, std::size_t at, int newLine) {
    int n = 0;
    int digits = ReadDigits(text, at, n);
    if (digits == 0) return 0;
    // A number past the end of the table shows face 0 instead.
    IBitmap bitmap = m_Faces.Get(n < kFaceCount ? n : 0);
    if (m_Container && bitmap && bitmap->height > 0) {
        AddFace(bitmap, FaceImageTable::FrameCount(bitmap), newLine);
    }
    // The digits count as read even when no image was added, so the code does not turn up as text.
    return digits;
}

int ChatParser::AddLine(std::string line, int newLine, WPixel color, int asLinks, int boxed) {
    if (!m_Container || line.empty()) return 0;
    std::size_t cr = line.find('\r');
    std::size_t lf = line.find('\n');
    // The tag, CR, "Bob", LF, "hi" becomes the tag followed by "[Bob]hi". A CR at position 0 or an
    // LF ahead of the CR is no header, and the bytes stay as they are.
    if (cr != std::string::npos && cr > 0 && lf != std::string::npos && lf > cr) {
        line[cr] = '[';
        line[lf] = ']';
    }
    if (line[0] == '!') {
        int n = 0;
        int digits = ReadDigits(line, 1, n);
        // "!5hello" shows "hello" in colour entry 5, while "!0" and "!28" are out of range and
        // stay in the text.
        if (digits > 0 && n >= 1 && n <= kMaxColorCode) {
            color = g_colorTable[static_cast<std::size_t>(n)];
            line = TextScratch::Substr(line, 1 + digits, static_cast<int>(line.size()));
        }
    }
    // A line that held only a colour code still takes up a row, as a single space.
    if (line.empty()) {
        AddTextItem(" ", color, newLine);
        return 1;
    }
    std::size_t start = 0;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < end;) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c == '\0') {
            end = i;  // what follows a terminator is not the line's
            break;
        }
        if (c > 0x80) {
            i += 2;  // a double-byte character is never a code
            continue;
        }
        if (c != '#') {
            ++i;
            continue;
        }
        // "hi#05ok" comes out as the run "hi", face 5 and the run "ok".
        if (start < i) {
            EmitRun(line.substr(start, i - start), color, newLine, asLinks, boxed);
            newLine = 0;
        }
        // Without digits after it the '#' is ordinary text: start stays on it, so it opens the
        // next run.
        start = i;
        int digits = AddFaceCode(line, i + 1, newLine);
        i += 1 + static_cast<std::size_t>(digits);
        if (digits > 0) {
            start = i;
            newLine = 0;
        }
    }
    end = std::min(end, line.size());
    if (start < end) EmitRun(line.substr(start, end - start), color, newLine, asLinks, boxed);
    return 1;
}

// System and rose lines bypass AddLine, so colour and face codes in them are shown as written.
int ChatParser::AddChannelLine(const std::string& line) {
    int channel = m_LineInfo.GetChannelOfLine(line);
    if (channel == kChannelSystem) {
        AddWrappedText(line, kSystemTextColor, kSystemBoxColor, 1, nullptr);
    } else if (channel == kChannelRose) {
        AddWrappedText(line, kRoseTextColor, kRoseBoxColor, 1, nullptr);
    } else {
        AddLine(line, 1, ChatLineInfo::GetChannelColor(channel), 0, 0);
    }
    return 1;
}
