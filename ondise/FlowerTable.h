// The canned flower texts, sent and received as their index.
#pragma once

#include <array>

namespace ondise {

constexpr int kFlowerCount = 41;

struct FLOWER_ENTRY {
    const char16_t* text;
    const char16_t* code;  // rich-text format code of text
};

extern const std::array<FLOWER_ENTRY, kFlowerCount> kFlowerTable;

}  // namespace ondise
