// The sensitive-word filter the casual-game client uses directly: a list of
// keywords read from Config\SensitiveWord.dat in the working directory, and
// masking of every keyword in a text by one "*" per character. Narrow texts
// are GBK, wide texts UTF-16. The class is exported whole, so the host links
// to its members by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "merrowin/MerrowinApi.h"

class CKeyWordAutomaton;

class MERROWIN_CLASS CKeyWordFilter {
public:
    // Loads the keyword file of the working directory.
    CKeyWordFilter();
    CKeyWordFilter(const CKeyWordFilter& other);
    CKeyWordFilter& operator=(const CKeyWordFilter& other);
    virtual ~CKeyWordFilter();

    // The process-wide filter, loaded on the first call.
    static CKeyWordFilter& getSingleton();
    static CKeyWordFilter* getSingletonPtr();

    // Replaces the list with the file's keywords, one per line, each
    // lower-cased and trimmed; blank lines add nothing. False, with a message
    // box and an empty list, when the file cannot be opened.
    bool LoadKeyWordList(std::string path);

    // True when some keyword occurs in the text, case-sensitively.
    bool HasKeyWord(const std::u16string& text) const;
    // The same on the text with its spaces removed and its ASCII letters
    // lowered, against the keywords without their spaces; the text itself is
    // not changed.
    bool HasKeyWord(const std::string& text) const;

    // Masks every keyword, in list order, each over the text masked by the
    // keywords before it.
    void ReplaceString(std::u16string& text) const;
    // Matches as the narrow HasKeyWord does, then writes "*" over the matched
    // characters of the caller's text; spaces and the case of every other
    // character stay as they were.
    void ReplaceString(std::string& text) const;
    std::u16string ReplaceStringAndCopy(const std::u16string& text) const;
    // A masked copy, matched exactly (no space removal, no lower-casing);
    // the bytes of every character not masked are copied as they are.
    std::string ReplaceStringAndCopy(const std::string& text) const;

    // Replaces every character that cannot be shown by a space; "\r" and "\n"
    // stay when keepLineEnds is set.
    void ReplaceStringCantPrintChar(std::u16string& text, bool keepLineEnds) const;
    void ReplaceStringCantPrintChar(std::string& text, bool keepLineEnds) const;

    // The keywords in file order, duplicates kept.
    const std::vector<std::u16string>& KeyWords() const { return m_KeyWords; }

protected:
    // Masks one keyword the plain way: leftmost occurrences first, each
    // search going on after the run it just masked.
    void _ReplaceString(std::u16string& text, const std::u16string& keyword) const;

private:
    void BuildIndexes();

    std::vector<std::u16string> m_KeyWords;
    // Built from m_KeyWords at each load and never changed afterwards, so
    // copies of a filter share it; null while the list is empty.
    std::shared_ptr<const CKeyWordAutomaton> m_Index;
    // The same keywords without their spaces, for the narrow test and masking;
    // m_Index itself when no keyword has a space.
    std::shared_ptr<const CKeyWordAutomaton> m_NarrowIndex;
};
