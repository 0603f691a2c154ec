// The chat window's record set: the line history, the speaking rules and
// the line parser, built in that order and destroyed in reverse.
#pragma once

#include "tavrin/ChatHistoryStore.h"
#include "tavrin/ChatLineInfo.h"
#include "tavrin/ChatParser.h"

class ChatRecordSet {
public:
    ChatHistoryStore* GetHistory() { return &m_History; }
    ChatLineInfo* GetLineInfo() { return &m_LineInfo; }
    ChatParser* GetParser() { return &m_Parser; }

private:
    ChatHistoryStore m_History;
    ChatLineInfo m_LineInfo;
    ChatParser m_Parser;
};
