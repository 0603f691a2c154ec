// The word filter that the chat window asks about every text it sends and
// receives: the common library's own list, which the host fills.
#pragma once

#include "hosts/ondise/common/CheckIllegalWord.h"

CCheckIllegalWord& ModuleWordFilter();
