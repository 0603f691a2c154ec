// The older show-room host's plug-in contract. The message block, its channel
// tag, the payload records, the sink and the chat window's road to the host
// are the show-room host's; the module interface has five slots, without the
// window-pointer operation of the newer host.
#pragma once

#include "hosts/ondise/ChannelModule.h"

namespace ondette {

// The module object as the older host sees it. The host never deletes it.
class IChannelModule {
public:
    virtual ~IChannelModule() = default;
    virtual CWnd* GetWnd() { return m_pWnd; }
    virtual void OnMessage(int a, int b, STRU_CHANNEL_MSG* msg) = 0;
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
    virtual void SetSink(IChannelModuleSink* sink) = 0;

protected:
    IChannelModule() = default;
    IChannelModule(const IChannelModule&) = delete;
    IChannelModule& operator=(const IChannelModule&) = delete;

    CWnd* m_pWnd = nullptr;  // the chat window, owned by the module object
};

// The one export, under the same name: CreateModule(unused, room data manager).
using PFN_CREATE_MODULE = IChannelModule* (*)(int, CRoomDataMgr*);

}  // namespace ondette
