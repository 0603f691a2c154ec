// The module's two exports, for code linked with the module itself.
#pragma once

#include "hosts/tavrin/game/ITavrin.h"

extern "C" {
bool CreateTavrin(int version, ITavrin** out, IGlobal* pGlobal);
ITavrin* GetTavrin();
}
