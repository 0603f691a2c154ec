// The selector's image paths: the relative emotion folder followed by the
// catalogue's relative path, handed on as they are (the image manager, the
// tab control and the GIF player resolve them).
#pragma once

inline constexpr char kSelectorImageFolder[] = "data\\ChatEmotion\\";
inline constexpr char kSelectorTabLeft[] = "left.bmp";
inline constexpr char kSelectorTabMiddle[] = "middle.bmp";
inline constexpr char kSelectorTabRight[] = "right.bmp";
