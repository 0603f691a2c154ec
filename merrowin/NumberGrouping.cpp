/*
 * Turns a signed integer into grouped decimal text by cutting a first group of one to four digits,
 * then appending full groups behind commas.
 */
#include "merrowin/NumberGrouping.h"

namespace {

constexpr std::size_t kGroupSize = 4;

}  // namespace

std::string GroupDigitsByFour(long long value) {
    // Work on the magnitude as unsigned, so that the lowest value has one too.
    const bool negative = value < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    // A remainder of 0 means a full first group: 8 digits give 4, 5 digits give 1.
    const std::size_t head =
        digits.size() % kGroupSize == 0 ? kGroupSize : digits.size() % kGroupSize;
    out += digits.substr(0, head);
    for (std::size_t i = head; i < digits.size(); i += kGroupSize) {
        out += ',';
        out += digits.substr(i, kGroupSize);
    }
    return out;
}
