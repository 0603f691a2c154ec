/*
 * Reads the picture once, at construction; a failed load leaves the shared pointer null, and Draw
 * then does nothing.
 */
#include "hosts/ondise/controls/SkinImage.h"

CSkinImage::CSkinImage(std::u16string path) : m_strPath(std::move(path)) {
    auto picture = std::make_shared<plat::Picture>();
    if (plat::LoadPictureFile(m_strPath, plat::PictureLimits{}, *picture))
        m_picture = std::move(picture);
}

void CSkinImage::Draw(HDC dc, const RECT& dst) const {
    if (m_picture) plat::DrawPicture(dc, *m_picture, 0, dst, RECT{0, 0, Width(), Height()});
}
