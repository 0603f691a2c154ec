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
constexpr int kWrapMargin = 20;
constexpr std::size_t kWrapPieceSize = 512;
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

    FaceImageTable& Faces() { return m_Faces; }
    ChatLineInfo& LineInfo() { return m_LineInfo; }

private:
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
