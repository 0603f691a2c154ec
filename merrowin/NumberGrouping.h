// The grouping of coin and rose counts in the lucky notices: decimal digits
// in groups of four from the right, joined by ",", the sign before them
// (12345678 → "1234,5678", -12345 → "-1,2345"); four digits or fewer stay
// whole.
#pragma once

#include <string>

#include "win32/WinTypes.h"

std::string GroupDigitsByFour(long long value);
