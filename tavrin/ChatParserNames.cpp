// Player lines with the sender as a name link, emote lines and whisper echoes.
#include "tavrin/ChatItems.h"
#include "tavrin/ChatParser.h"
#include "tavrin/TavrinGlobals.h"

namespace {

// True when the line has a header: its first CR above 0 and its first LF after it.
bool HeaderBounds(const std::string& line, std::size_t& cr, std::size_t& lf) {
    cr = line.find('\r');
    lf = line.find('\n');
    // With lf above cr, the later length lf - cr - 1 cannot wrap below zero. It is 0 when the two
    // are adjacent, which gives an empty sender.
    return cr != std::string::npos && lf != std::string::npos && cr > 0 && lf > cr;
}

}  // namespace

int ChatParser::AddPlayerNameLink(const std::string& name, std::uint64_t senderId) {
    if (!m_Container) return 0;
    auto* item = new PlayerNameLink;
    item->SetText(name);
    item->SetFont(m_NameFont);
    item->SetTextColor(kNameLinkColor);
    item->SetColors(kNameLinkColor, kNameVisitedColor, kNameRolloverColor);
    item->m_PlayerId = senderId;
    if (!m_Container->AddItem(item, 0, 0, 2)) {
        delete item;
        return 0;
    }
    return 1;
}

int ChatParser::AddLineWithNameLink(std::string line, std::uint64_t senderId) {
    // The channel is taken from the whole line, since the tag is cut off further down.
    int channel = m_LineInfo.GetChannelOfLine(line);
    WPixel color = ChatLineInfo::GetChannelColor(channel);
    WPixel box = ChatLineInfo::GetTagBoxColor(channel);
    std::size_t cr = 0;
    std::size_t lf = 0;
    XItemContainer* view = m_ChatView ? m_ChatView->GetItemContainer() : nullptr;
    if (HeaderBounds(line, cr, lf) && view) {
        m_Container = view;
        // Only the tag opens a new row. Tag, CR, "Bob", LF, "hi" gives the boxed tag, "[", the
        // link "Bob" and "]", and AddLine then puts "hi" on the same row.
        AddWrappedText(line.substr(0, cr), color, box, 1, m_NameFont);
        AddTextItem("[", color, 0);
        AddPlayerNameLink(line.substr(cr + 1, lf - cr - 1), senderId);
        // cr and lf are positions in the uncut line, so the cut has to come after the tag and name
        // are taken out.
        line = line.substr(lf + 1);
        AddTextItem("]", color, 0);
    }
    AddLine(line, 0, color, 1, 0);
    return 1;
}

void ChatParser::AddEmoteLine(std::string line) {
    std::size_t cr = 0;
    std::size_t lf = 0;
    XItemContainer* view = m_ChatView ? m_ChatView->GetItemContainer() : nullptr;
    if (HeaderBounds(line, cr, lf) && view) {
        m_Container = view;
        line = line.substr(lf + 1);
    }
    // The fixed colour entry reaches faces and codes only in passing: with boxed set, the text
    // itself is drawn in the box colours.
    AddLine(line, 1, g_colorTable[kEmoteColorEntry], 0, 1);
}

void ChatParser::AddWhisperEcho(const std::string& echoPrefix, const std::string& text) {
    WPixel color = ChatLineInfo::GetChannelColor(kChannelPrivate);
    // The heading opens the row and the text joins it. Codes are read in the text only, so a "!n"
    // there recolours the text and not the heading.
    AddTextItem(echoPrefix, color, 1);
    AddLine(text, 0, color, 1, 0);
}
