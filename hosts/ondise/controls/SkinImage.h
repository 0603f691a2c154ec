// A skin picture loaded from a file through the platform's picture reader, as
// the window hands it to a control. The image keeps its Windows-form path and
// the picture read; a control that takes it keeps its own copy (the pixels are
// shared), so the caller may release it at once.
#pragma once

#include <memory>
#include <string>

#include "gdi/Picture.h"
#include "hosts/ondise/HostApi.h"
#include "win32/WinTypes.h"

class HOST_API CSkinImage {
public:
    CSkinImage() = default;
    // Loads without complaint: a missing or unreadable file gives an image
    // that is not loaded.
    explicit CSkinImage(std::u16string path);
    const std::u16string& Path() const { return m_strPath; }
    bool IsLoaded() const { return m_picture != nullptr; }
    int Width() const { return m_picture ? m_picture->width : 0; }
    int Height() const { return m_picture ? m_picture->height : 0; }
    // Draws the first frame stretched onto dst; nothing when not loaded.
    void Draw(HDC dc, const RECT& dst) const;

private:
    std::u16string m_strPath;
    std::shared_ptr<const plat::Picture> m_picture;
};
