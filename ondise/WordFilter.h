// The word filter that the chat window asks about every text it sends and
// receives. The common library keeps no filter object of its own here, so
// the module keeps the one it uses; whoever loads the module fills its list.
#pragma once

#include "hosts/ondise/common/CheckIllegalWord.h"

CCheckIllegalWord& ModuleWordFilter();
