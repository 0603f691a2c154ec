/*
 * Refuses every drop and counts those that carried files.
 */
#include "hosts/ondise/controls/DropTarget.h"

bool CDropTarget::Drop(const std::vector<std::u16string>& files) {
    if (!files.empty()) ++m_nRefused;
    return false;
}
