// The module's factory exports. Each accepts only its component's identifier
// or IComponent's, under the version rule, and otherwise returns null with
// nothing left behind.
#pragma once

#include "merrowin/IEmotionSelector.h"
#include "merrowin/IMessageProxy.h"
#include "win32/WinTypes.h"

MODULE_EXPORT IMessageProxy* CreateMessageProxy(const GUID* iid, DWORD version);
// The selector's popup window is made on its first ShowAt, not here.
MODULE_EXPORT IEmotionSelector* CreateEmotionSelector(const GUID* iid, DWORD version);

// Whether CreateEmotionSelector would serve the request.
bool IsEmotionSelectorRequest(const GUID* iid, DWORD version);
