#include "ondise/WordFilter.h"

CCheckIllegalWord& ModuleWordFilter() {
    static CCheckIllegalWord filter;
    return filter;
}
