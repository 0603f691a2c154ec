// Fundral's number formatter: plain decimal text, no grouping.
#pragma once

#include <string>

namespace BqFundral {

class NumberFormatter {
public:
    static std::string format(unsigned long value);
    static std::string format(long value);
    static std::string format(int value);
};

}  // namespace BqFundral
