// The older show-room host's plug-in contract. The message block, its channel
// tag, the payload records, the sink and the chat window's road to the host
// are the show-room host's; the module interface is its first five slots,
// without the window-pointer operation of the newer host.
#pragma once

#include "hosts/ondise/ChannelModule.h"

namespace ondette {

// Deleting destructor, GetWnd, OnMessage, PreTranslateMessage, SetSink.
using IChannelModule = ::IChannelModuleBase;

// The one export, under the same name: CreateModule(unused, room data manager).
using PFN_CREATE_MODULE = IChannelModule* (*)(int, CRoomDataMgr*);

}  // namespace ondette
