// Veskel's image manager: lends pictures by path. Paths are compared as the
// desktop compares file names (letters in either case, "\" and "/" alike).
// Pictures are put in by the host program or a test, or read from the file
// behind the path the first time it is asked for; a path it does not hold
// and no picture file stands behind yields no picture.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "hosts/merrowin/pykelis/Ximage.h"

class CSkinImageManager {
public:
    static CSkinImageManager& getSingleton();

    // The picture for path, lent for as long as the manager holds it; null
    // when there is none and the file is missing or unreadable.
    CxImage* GetImage(std::string_view path);
    // Puts (or replaces) the picture of path.
    CxImage* AddImage(std::string_view path, CxImage image);
    void RemoveAll() { m_images.clear(); }
    std::size_t ImageCount() const { return m_images.size(); }

private:
    static std::string Key(std::string_view path);

    std::map<std::string, std::unique_ptr<CxImage>> m_images;
};
