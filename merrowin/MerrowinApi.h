// Classes the module exports whole (the host links them by their names).
#pragma once

#define MERROWIN_CLASS __attribute__((visibility("default")))
