// The common library's illegal-word check over a word list. Texts and words
// are GBK; a word matches only on character boundaries (never from the
// second byte of a double-byte character), Latin letters without regard to
// case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hosts/ondise/HostApi.h"

class HOST_API CCheckIllegalWord {
public:
    // The library's own list, which every module of the process and its host
    // share; the host fills it.
    static CCheckIllegalWord& Shared();

    // One word per line (GBK; CR, LF and surrounding blanks ignored, empty
    // lines skipped). False when the file cannot be read; the list is kept.
    bool LoadWordFile(std::u16string_view windowsPath);
    void SetWords(std::vector<std::string> gbkWords);
    const std::vector<std::string>& Words() const { return m_words; }
    // True when the text holds none of the words.
    bool IsLegal(std::string_view gbkText) const;

private:
    std::vector<std::string> m_words;  // lower-cased
};
