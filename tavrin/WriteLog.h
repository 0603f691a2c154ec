// One log line of the module, through the trace sink held by holder, or to
// the debugger output while no sink is held. The format is always a literal
// of the module; outside texts go in as "%s" arguments only.
#pragma once

#include "hosts/tavrin/game/InterfaceHolder.h"

constexpr int kLogBufferSize = 2048;
constexpr unsigned kLogColor = 0xFF0000;
constexpr int kLogSize = 9;

[[gnu::format(printf, 2, 3)]] void WriteLog(InterfaceHolder& holder, const char* format, ...);
