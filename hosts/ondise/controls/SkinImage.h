// A skin picture loaded from a file, as the window hands it to a control. The
// image keeps its Windows-form path and whether the file was there; a control
// that takes it keeps its own copy, so the caller may release it at once.
#pragma once

#include <string>

#include "hosts/ondise/HostApi.h"
#include "win32/WinTypes.h"

class HOST_API CSkinImage {
public:
    CSkinImage() = default;
    // Loads without complaint: a missing file gives an image that is not loaded.
    explicit CSkinImage(std::u16string path);
    const std::u16string& Path() const { return m_strPath; }
    bool IsLoaded() const { return m_bLoaded; }

private:
    std::u16string m_strPath;
    bool m_bLoaded = false;
};
