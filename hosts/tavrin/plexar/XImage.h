// Bitmaps and the image loaders. There are no image files to decode here:
// the sizes of the images a game ships come from a table that a test or the
// host program fills; a path missing from it does not load.
#pragma once

#include <map>
#include <memory>
#include <string>

struct XBitmap {
    std::string path;  // as asked for, Windows form
    int width = 0;
    int height = 0;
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
