// The item pickers' folders, list names, captions, page paths and pick
// prefixes, as the rest of the module and its peers know them.
#pragma once

#include <string_view>

namespace ondise {

// Item folders under the application path, with both backslashes.
inline constexpr std::u16string_view kEmotionImageFolder = u"\\Emotions\\EmotionsImage\\";
inline constexpr std::u16string_view kGiftImageFolder = u"\\Emotions\\GiftImage\\";
inline constexpr std::u16string_view kWinkImageFolder = u"\\Emotions\\winks\\";

// Featured lists (winks have none) and recent-use lists, in the item folders.
inline constexpr std::u16string_view kEmotionList = u"emotions.ini";
inline constexpr std::u16string_view kGiftList = u"gifts.ini";
inline constexpr std::u16string_view kRecentEmotionList = u"nearlyemotions.ini";
inline constexpr std::u16string_view kRecentGiftList = u"nearlygifts.ini";
inline constexpr std::u16string_view kRecentWinkList = u"nearlywinks.ini";

// Captions of the wink picker and of the gift picker.
inline constexpr std::u16string_view kWinkCaption = u"动漫传情";
inline constexpr std::u16string_view kRecentCaption = u"最近使用";
inline constexpr std::u16string_view kFlowerCaption = u"献花";
inline constexpr std::u16string_view kFeaturedGiftCaption = u"特色礼物";

// Picker pages on the resource web server.
inline constexpr std::u16string_view kEmotionPage = u"/kelpie/qz/misc/html/emots.html";
inline constexpr std::u16string_view kWinkPage = u"/kelpie/qz/misc/html/winks.html";
inline constexpr std::u16string_view kGiftPage = u"/kelpie/qz/misc/html/gifts.html";

// Pseudo-URL prefixes of a pick made in a picker page.
inline constexpr std::u16string_view kEmotionPickPrefix = u"qzchatemotion";
inline constexpr std::u16string_view kGiftPickPrefix = u"qzchatpresent";
inline constexpr std::u16string_view kWinkPickPrefix = u"qzchatwink";

// Dialog templates of the pickers and of their panel base.
constexpr unsigned kEmotionPickerTemplate = 5027;
constexpr unsigned kGiftPickerTemplate = 5033;
constexpr unsigned kWinkPickerTemplate = 5037;
constexpr unsigned kPickerPanelTemplate = 5030;
// The web pane inside the pickers, and the blank page it starts from.
constexpr unsigned kPickerPaneTemplate = 5015;

// Scheme and host of the resource web server that serves the picker pages
// (a setting); only the page paths are fixed.
inline constexpr std::u16string_view kDefaultPageServer = u"http://img.show.example";

}  // namespace ondise
