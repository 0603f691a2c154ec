/*
 * Makes bitmaps from picture files, falling back on a table of sizes, and counts those alive.
 * Table and count live in one process-wide object used without a lock. Bitmaps must go back
 * through FreeImage, since a plain delete would leave the count too high.
 */
#include "hosts/tavrin/plexar/XImage.h"

#include <algorithm>
#include <cctype>

#include "win32/CodePage.h"

namespace {

// Storing and lookup both pass through here, so "UI/A.bmp" and "ui\a.BMP" meet at one key.
std::string Key(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return path;
}

struct ImageTable {
    std::map<std::string, std::pair<int, int>> sizes;
    int live = 0;
};

ImageTable& Table() {
    static ImageTable table;
    return table;
}

}  // namespace

void CImageLoader::SetImageSize(const std::string& path, int width, int height) {
    Table().sizes[Key(path)] = {width, height};
}

void CImageLoader::ClearImageSizes() {
    Table().sizes.clear();
}

int CImageLoader::LiveCount() {
    return Table().live;
}

IBitmap CImageLoader::LoadImageA(const char* relativePath) {
    if (!relativePath) return nullptr;
    auto picture = std::make_shared<plat::Picture>();
    if (plat::LoadPictureFile(plat::GbkToWide(relativePath), plat::PictureLimits{}, *picture)) {
        ++Table().live;
        // Braced initialisers run left to right, so the sizes are read before picture is moved
        // away.
        return new XBitmap{relativePath, picture->width, picture->height, std::move(picture)};
    }
    auto it = Table().sizes.find(Key(relativePath));
    if (it == Table().sizes.end()) return nullptr;
    ++Table().live;
    return new XBitmap{relativePath, it->second.first, it->second.second, nullptr};
}

void CImageLoader::FreeImage(IBitmap bitmap) {
    if (!bitmap) return;
    --Table().live;
    delete bitmap;
}
