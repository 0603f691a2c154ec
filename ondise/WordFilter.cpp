/*
 * Gives access to the common library's shared filter, without a copy.
 */
#include "ondise/WordFilter.h"

CCheckIllegalWord& ModuleWordFilter() {
    return CCheckIllegalWord::Shared();
}
