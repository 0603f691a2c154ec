/*
 * Turns integers into text with std::to_string: zero gives "0" and negative values start with a
 * minus.
 */
#include "hosts/merrowin/fundral/NumberFormatter.h"

namespace BqFundral {

std::string NumberFormatter::format(unsigned long value) {
    return std::to_string(value);
}
std::string NumberFormatter::format(long value) {
    return std::to_string(value);
}
std::string NumberFormatter::format(int value) {
    return std::to_string(value);
}

}  // namespace BqFundral
