// The wink package reader: splits a downloaded .pkg file and writes its
// animation (.swf) and preview picture (.JPG) under the item's name.
#pragma once

#include <array>
#include <cstddef>

#include "mfc/String.h"

class CPkgFile {
public:
    // Packages above this size are refused unread; a wink is far smaller.
    static constexpr std::size_t kMaxPackageBytes = 32u * 1024u * 1024u;

    // Stores the item name (the downloaded file's name before its last '.').
    // A name that is not a plain file name is refused and leaves no name, so
    // that a later Load writes nothing.
    void SetName(const CString& name);

    // Reads the package at packagePath and writes its files into folder.
    // Returns the number of files written.
    int Load(const CString& packagePath, const CString& folder);

    const CString& Name() const { return m_strName; }
    const CString& Folder() const { return m_strFolder; }
    // The text of part 0, 1, 2, 4 or 5 of the last package read; empty for
    // any other part.
    const CString& Text(int part) const;

private:
    int Unpack(std::string_view data);
    bool WritePart(const char16_t* extension, std::string_view bytes) const;

    std::array<CString, 6> m_strText;  // indexed by part; 3 stays empty
    CString m_strName;
    CString m_strFolder;
};
