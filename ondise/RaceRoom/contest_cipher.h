// The show site's password cipher for the contest page. The common library
// that holds the real one is not on this machine; this stand-in turns the
// bytes into upper-case hex, so the page address carries no raw password
// bytes and the result is the text the real call would hand back.
#pragma once

#include <string>
#include <string_view>

namespace ondise {

// As the library's call: stores a new[] buffer with the zero-terminated
// result in *result; returns its length, or -1 for bad arguments.
int Encrypt(const char* text, int length, char** result);

// The same as a value.
std::string EncryptText(std::string_view text);

}  // namespace ondise
