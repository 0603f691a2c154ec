// The optional link to the keyword-filter library beside the module.
#pragma once

#include "hosts/tavrin/siftwell/Siftwell.h"

// Loads the library by absolute path beside the module, starts its service
// and returns its filter instance; null at the first thing missing. The
// library stays loaded for the process.
ISiftwellFilter* AcquireSiftwell();
