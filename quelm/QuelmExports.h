// The three exports the messenger core calls, for the code that links the
// module's objects directly (tests, fuzzing, benchmarks) and for the module.
#pragma once

#include "hosts/quelm/CoreServices.h"
#include "platform/win32/WinTypes.h"

MODULE_EXPORT bool Initialize(Vosk::ICore* core);
MODULE_EXPORT void Finalize();
MODULE_EXPORT Vosk::IService* QueryService(const int* id);
