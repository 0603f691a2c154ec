// The selector's image paths: the relative emotion folder followed by the
// catalogue's relative path, handed on as they are (the image manager, the
// tab control and the GIF player resolve them).
#pragma once

#include <string>
#include <string_view>

inline constexpr char kSelectorImageFolder[] = "data\\ChatEmotion\\";
inline constexpr char kSelectorTabLeft[] = "left.bmp";
inline constexpr char kSelectorTabMiddle[] = "middle.bmp";
inline constexpr char kSelectorTabRight[] = "right.bmp";

// True when a catalogue path stays inside the emotion folder: not absolute,
// no drive and no ".." part. A GBK trail byte may equal "\", which can only
// make more parts and so refuse more, never let a ".." through.
inline bool IsInsideEmotionFolder(std::string_view relative) {
    if (!relative.empty() && (relative[0] == '\\' || relative[0] == '/')) return false;
    if (relative.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = relative.size();
        if (relative.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The selector's path for a catalogue path, or an empty text when the
// catalogue path would leave the emotion folder.
inline std::string SelectorImagePath(std::string_view relative) {
    if (!IsInsideEmotionFolder(relative)) return std::string();
    return kSelectorImageFolder + std::string(relative);
}
