// The show-room host's plug-in contract: the message block, the channel tag,
// the module's two interfaces and the host's sink. Virtual slots keep the
// contract's order.
#pragma once

#include <cstring>

#include "win32/WinTypes.h"

class CWnd;

// Names the module or host part that sent a block, as four 32-bit words.
struct STRU_CHANNEL_TAG {
    DWORD dwWord[4] = {0, 0, 0, 0};
};

// The module's own tag; the auto-reply editor's 1515 block carries kAutoReplyTag.
constexpr STRU_CHANNEL_TAG kModuleChannelTag = {{0, 0, 0x300, 0}};
constexpr STRU_CHANNEL_TAG kAutoReplyChannelTag = {{0, 0, 0x400, 0}};

// True when the two tags are the same 16 bytes.
inline bool IsSameChannelTag(const STRU_CHANNEL_TAG& a, const STRU_CHANNEL_TAG& b) {
    return std::memcmp(a.dwWord, b.dwWord, sizeof a.dwWord) == 0;
}

// One message block. It and its payload live on the sender's stack for the
// duration of the call only.
struct STRU_CHANNEL_MSG {
    WORD wMsgID = 0;
    INT64 i64FromUser = 0;
    INT64 i64ToUser = 0;    // 0: everyone
    void* pData = nullptr;  // the payload record of wMsgID, or null
    STRU_CHANNEL_TAG ChannelTag;
};

// The host's receiver of the module's blocks.
class IChannelModuleSink {
public:
    virtual void OnChannelMessage(int a, int b, STRU_CHANNEL_MSG* msg) = 0;

protected:
    ~IChannelModuleSink() = default;
};

// Through this the chat window sends to the host.
class IChannelModuleForDlg {
public:
    virtual void SendToHost(int a, int b, STRU_CHANNEL_MSG* msg) = 0;

protected:
    ~IChannelModuleForDlg() = default;
};

// The first five slots of the module object, which are the whole interface
// of the older show-room host (hosts/ondette). The host never deletes it.
class IChannelModuleBase {
public:
    virtual ~IChannelModuleBase() = default;
    virtual CWnd* GetWnd() { return m_pWnd; }
    virtual void OnMessage(int a, int b, STRU_CHANNEL_MSG* msg) = 0;
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
    virtual void SetSink(IChannelModuleSink* sink) = 0;

protected:
    IChannelModuleBase() = default;
    IChannelModuleBase(const IChannelModuleBase&) = delete;
    IChannelModuleBase& operator=(const IChannelModuleBase&) = delete;

    CWnd* m_pWnd = nullptr;  // the chat window, owned by the module object
};

// The module object as the show-room host sees it: the five slots and a sixth.
class IChannelModule : public IChannelModuleBase {
public:
    virtual CWnd** GetWndPtr() { return &m_pWnd; }

protected:
    IChannelModule() = default;
};

class CRoomDataMgr;

// The one export: CreateModule(unused, room data manager) -> the module object.
using PFN_CREATE_MODULE = IChannelModule* (*)(int, CRoomDataMgr*);
constexpr const char* kCreateModuleExport = "CreateModule";
