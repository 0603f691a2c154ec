/*
 * Copies a byte range out of a string, guarding start because substr throws past the size.
 */
#include "tavrin/TextScratch.h"

std::string TextScratch::Substr(const std::string& s, int start, int length) {
    if (start < 0 || static_cast<std::size_t>(start) > s.size() || length <= 0) return {};
    return s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}
