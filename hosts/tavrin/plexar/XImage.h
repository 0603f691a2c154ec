// Bitmaps and the image loaders. A path whose file exists under the program
// folder is read by the platform's picture reader; otherwise the size of the
// image comes from a table that a test or the host program fills (a bitmap
// without pixels); a path in neither does not load.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "gdi/Picture.h"

struct XBitmap {
    std::string path;  // as asked for, Windows form
    int width = 0;
    int height = 0;
    std::shared_ptr<const plat::Picture> picture;  // null for a size from the table
};
using IBitmap = XBitmap*;

class CImageLoader {
public:
    // Size table shared by both loaders; the key is looked up
    // case-insensitively with either slash.
    static void SetImageSize(const std::string& path, int width, int height);
    static void ClearImageSizes();
    // Number of bitmaps loaded and not yet freed.
    static int LiveCount();

    IBitmap LoadImageA(const char* relativePath);
    static void FreeImage(IBitmap bitmap);
};

// Animated images: the same table; a strip of square frames.
class CImageLoaderEx : public CImageLoader {};
