/*
 * Writes each byte as two upper-case hex digits; EncryptText wraps the raw buffer call and returns
 * a string.
 */
#include "ondise/RaceRoom/contest_cipher.h"

#include <cstring>
#include <memory>

namespace ondise {

int Encrypt(const char* text, int length, char** result) {
    // A null text is accepted with length 0 and gives an empty result.
    if (!result || length < 0 || (!text && length > 0)) return -1;
    constexpr char kHex[] = "0123456789ABCDEF";
    const size_t size = static_cast<size_t>(length) * 2;
    auto buffer = std::make_unique<char[]>(size + 1);
    for (int i = 0; i < length; ++i) {
        // A plain char may be negative, which would index outside kHex; byte 0xB2 becomes "B2".
        const auto byte = static_cast<unsigned char>(text[i]);
        buffer[static_cast<size_t>(i) * 2] = kHex[byte >> 4];
        buffer[static_cast<size_t>(i) * 2 + 1] = kHex[byte & 0x0F];
    }
    buffer[size] = '\0';
    *result = buffer.release();
    return static_cast<int>(size);
}

std::string EncryptText(std::string_view text) {
    char* out = nullptr;
    if (Encrypt(text.data(), static_cast<int>(text.size()), &out) < 0 || !out) return {};
    std::string value(out);
    // The caller owns the buffer, which came from new[].
    delete[] out;
    return value;
}

}  // namespace ondise
