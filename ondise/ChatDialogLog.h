// What the chat window handled: each line and command is kept with copies
// of its arguments, so that the module's handlers can be checked.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/ondise/ChannelModule.h"
#include "ondise/ChatLineTypes.h"
#include "ondise/MsgRecords.h"

// One AddChatLine call. source tells the renderer whether the texts are a
// peer's: MustEscapeLine(nType, source) decides the escaping.
struct CHAT_LINE_CALL {
    int nType = 0;
    INT64 i64Sender = 0;
    INT64 i64Addressee = 0;
    CString strPrefix;  // or the item file name of a gift or wink line
    CString strFormat;
    CString strText;
    BYTE byItemKind = 0;
    CString strExtraText;
    BYTE byExtraFlag = 0;
    ELineSource source = ELineSource::System;
};

// One Command call: the block's fields, and copies of the payloads the
// handlers build (the block itself is gone after the call).
struct COMMAND_CALL {
    WORD wMsgID = 0;
    INT64 i64FromUser = 0;
    INT64 i64ToUser = 0;
    const void* pData = nullptr;  // address only; not valid after the call
    STRU_CHANNEL_TAG ChannelTag;
    std::optional<STRU_CHAT_TARGET> target;      // 1003, 1004, 1503
    std::optional<STRU_DOWNLOAD_INFO> download;  // 500
};

// The window lives as long as the room: the log keeps only the latest calls,
// so that a long session does not hold every line it ever saw.
struct CHAT_DIALOG_LOG {
    static constexpr std::size_t kMaxEntries = 1024;

    std::vector<COMMAND_CALL> commands;
    std::vector<CHAT_LINE_CALL> lines;

    template <typename T>
    static void Keep(std::vector<T>& calls, T call) {
        if (calls.size() >= kMaxEntries)
            calls.erase(calls.begin(), calls.begin() + kMaxEntries / 2);
        calls.push_back(std::move(call));
    }
};
