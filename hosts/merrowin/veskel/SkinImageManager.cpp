/*
 * Lends pictures from one shared map under a normalised path. GetImage looks there first and loads
 * the file on a miss, storing it through AddImage; a failed load is not stored, so the next
 * request tries the file again.
 */
#include "hosts/merrowin/veskel/SkinImageManager.h"

CSkinImageManager& CSkinImageManager::getSingleton() {
    static CSkinImageManager manager;
    return manager;
}

// "UI/Close.PNG" gives the key "ui\close.png".
std::string CSkinImageManager::Key(std::string_view path) {
    std::string key(path);
    // Only single-byte letters are folded: a GBK trail byte may fall in A-Z.
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < key.size()) {
            ++i;
            continue;
        }
        if (byte >= 'A' && byte <= 'Z') key[i] = static_cast<char>(byte - 'A' + 'a');
        if (byte == '/') key[i] = '\\';
    }
    return key;
}

CxImage* CSkinImageManager::GetImage(std::string_view path) {
    const auto it = m_images.find(Key(path));
    if (it != m_images.end()) return it->second.get();
    CxImage image;
    if (!image.Load(std::string(path))) return nullptr;
    return AddImage(path, std::move(image));
}

CxImage* CSkinImageManager::AddImage(std::string_view path, CxImage image) {
    auto& slot = m_images[Key(path)];
    // Replacing a picture destroys the former one, which ends pointers lent earlier for that path.
    slot = std::make_unique<CxImage>(std::move(image));
    return slot.get();
}
