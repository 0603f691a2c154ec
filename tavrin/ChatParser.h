// Lays chat lines out as items of an item container: sender brackets,
// colour codes ("!n"), faces ("#n"), links and boxed text.
#pragma once

#include <string>

#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XEdit.h"
#include "hosts/tavrin/plexar/XParserBase.h"
#include "tavrin/ChatLineInfo.h"
#include "tavrin/FaceImageTable.h"

const WPixel kLinkRolloverColor{255, 128, 255};
const WPixel kBoxedTextColor{255, 240, 0};
const WPixel kBoxedBoxColor{54, 61, 143};
const WPixel kNameLinkColor{128, 255, 128};
const WPixel kNameVisitedColor{255, 128, 128};
const WPixel kNameRolloverColor{128, 128, 255};
constexpr int kEmoteColorEntry = 18;
constexpr int kWrapMargin = 20;
constexpr int kFaceDelayMs = 300;

class ChatParser : public XParserBase {
public:
    ChatParser();

    // Null is ignored. The container is the caller's.
    void SetTargetContainer(XItemContainer* container);
    // The view and the input line belong to the chat window and outlive the parser's use.
    void SetView(XChat* view, XWindow* second);
    void SetChatView(XChat* view) { m_ChatView = view; }
    void SetInputLine(XEdit* input) { m_InputLine = input; }
    XChat* GetChatView() const { return m_ChatView; }

    int AddLine(std::string line, int newLine, WPixel color, int asLinks, int boxed);
    int AddTextItem(const std::string& text, WPixel color, int newLine);
    int AddLinkItem(const std::string& text, WPixel color, int newLine);
    int AddWrappedText(const std::string& text, WPixel textColor, WPixel boxColor, int newLine,
                       ITTFont* font);
    int AddFace(IBitmap bitmap, int frames, int newLine);
    int AddChannelLine(const std::string& line);

    // A player line (tag CR sender LF text): the tag boxed, the sender as
    // a name link in brackets, the text as link runs.
    int AddLineWithNameLink(std::string line, std::uint64_t senderId);
    int AddPlayerNameLink(const std::string& name, std::uint64_t senderId);
    // A composed emote line as one boxed line, without tag and sender.
    void AddEmoteLine(std::string line);
    // The local echo of a whisper: the heading, then the text as link runs.
    void AddWhisperEcho(const std::string& echoPrefix, const std::string& text);
    ChatLineInfo& GetLineInfo() { return m_LineInfo; }
    ITTFont* NameFont() const { return m_NameFont; }

    FaceImageTable& Faces() { return m_Faces; }
    ChatLineInfo& LineInfo() { return m_LineInfo; }

private:
    bool AddColorPiece(const std::string& piece, WPixel textColor, WPixel boxColor, int newLine,
                       ITTFont* font);
    void EmitRun(const std::string& run, WPixel color, int newLine, int asLinks, int boxed);
    // Reads the digits after a '#' at text[at]; returns how many it read.
    int AddFaceCode(const std::string& text, std::size_t at, int newLine);
    void Rescroll();

    ChatLineInfo m_LineInfo;
    XChat* m_ChatView = nullptr;
    ITTFont* m_TextFont;
    ITTFont* m_LinkFont;
    ITTFont* m_NameFont;
    XEdit* m_InputLine = nullptr;
    FaceImageTable m_Faces;
};
