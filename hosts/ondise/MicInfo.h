// The host's microphone queue as the module sees it.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "win32/WinTypes.h"

class HOST_API CMicInfo {
public:
    BYTE byte0 = 0;  // nonzero while the own user is in the microphone queue
};
