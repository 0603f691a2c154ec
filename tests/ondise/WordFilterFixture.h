// Gives the module's word filter a word list for one test and takes it back.
#pragma once

#include <string>
#include <vector>

#include "ondise/WordFilter.h"
#include "win32/CodePage.h"

class WordFilterWords {
public:
    explicit WordFilterWords(std::vector<std::string> gbkWords)
        : m_saved(ModuleWordFilter().Words()) {
        ModuleWordFilter().SetWords(std::move(gbkWords));
    }
    ~WordFilterWords() { ModuleWordFilter().SetWords(m_saved); }
    WordFilterWords(const WordFilterWords&) = delete;
    WordFilterWords& operator=(const WordFilterWords&) = delete;

private:
    std::vector<std::string> m_saved;
};
