// The show-room build's chat window values.
#include "ondise/ChatWindowProfile.h"

#include "ondise/ChatDialog.h"

namespace ondise {

namespace {

// The whole template: every control has its handlers.
constexpr int kTargetDropUnits = 65;
constexpr COLORREF kToolRowColour = 0xFFD69E;
constexpr COLORREF kSendButtonBack = 0xFFFBF4;

// In the order of the control table; the buttons after the flower are
// transparent, with their text to the right, and enabled.
constexpr SKINNED_BUTTON kButtonSkins[] = {
    {IDC_BTN_SEND, u"btn_send.png", false, false, false, -1},
    {IDC_BTN_EMOTION, u"btn_emotion.png", false, true, false, -1},
    {IDC_BTN_WINK, u"btn_love.png", true, true, false, -1},
    {IDC_BTN_GIFT, u"btn_gift.png", true, true, false, -1},
    {IDC_BTN_FLOWER, u"flower.png", true, false, false, -1},
    {IDC_BTN_FONT, u"font.png", true, true, true, -1},
    {IDC_BTN_PHOTO, u"btn_photo.png", true, true, true, -1},
    {IDC_BTN_WHISPER, u"prichat.png", true, true, true, 1},
    {IDC_BTN_VIEWMENU, u"btn_consrc.png", true, true, true, -1},
    {IDC_BTN_RECORD, u"btn_savetxt.png", true, true, true, 0},
    {IDC_BTN_AUTOREPLY, u"btn_AutoChat.png", true, true, true, -1},
};

constexpr SKINNED_TIP kTooltips[] = {
    {IDC_BTN_EMOTION, u"表情"}, {IDC_BTN_GIFT, u"送礼"},       {IDC_BTN_WINK, u"动漫传情"},
    {IDC_BTN_FONT, u"字体"},    {IDC_BTN_WHISPER, u"悄悄话"},  {IDC_BTN_VIEWMENU, u"屏控"},
    {IDC_BTN_PHOTO, u"相册"},   {IDC_BTN_RECORD, u"录制文本"}, {IDC_BTN_AUTOREPLY, u"自动回复"},
    {IDC_BTN_FLOWER, u"献花"},
};

// The ten buttons of the tool row.
constexpr UINT kToolRowButtons[] = {
    IDC_BTN_EMOTION,  IDC_BTN_GIFT,    IDC_BTN_WINK,      IDC_BTN_FONT,   IDC_BTN_PHOTO,
    IDC_BTN_VIEWMENU, IDC_BTN_WHISPER, IDC_BTN_AUTOREPLY, IDC_BTN_RECORD, IDC_BTN_FLOWER};

}  // namespace

const CHAT_WINDOW_PROFILE kOndiseChatWindow = {
    .absentControls = {},
    .pszSendText = u"",
    .nTargetDropUnits = kTargetDropUnits,
    .dwPaneClipStyles = WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
    .buttonSkins = kButtonSkins,
    .pszButtonBackImage = nullptr,
    .backImageButtons = {},
    .pszComboBackImage = nullptr,
    .pszComboItemImage = nullptr,
    .tooltips = kTooltips,
    .toolRowButtons = kToolRowButtons,
    .crToolRow = kToolRowColour,
    .crSendBack = kSendButtonBack,
    .bTabStripBackColour = true,
    .bUserPathNotice = true,
    .bHostPopupMessages = true,
    .bEmotionPickerRepaint = true,
    .bViewMenuAtButton = true,
    .bMenuItemWidth = true,
};

}  // namespace ondise
