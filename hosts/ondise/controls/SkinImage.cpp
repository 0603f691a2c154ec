#include "hosts/ondise/controls/SkinImage.h"

#include "win32/Files.h"

CSkinImage::CSkinImage(std::u16string path)
    : m_strPath(std::move(path)), m_bLoaded(plat::FileExists(m_strPath)) {}
