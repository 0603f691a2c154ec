// Classes of the show client's libraries are exported from their shared
// library, so that a module built with hidden visibility can call them.
#pragma once

#define HOST_API __attribute__((visibility("default")))
