#include "ondette/ChatWindowSkin.h"

#include "ondise/ChatDialog.h"

namespace ondette {

namespace {

constexpr UINT kAbsentControls[] = {IDC_BTN_FLOWER, IDC_CHECK_WHISPER};
constexpr int kTargetDropUnits = 30;
constexpr COLORREF kSendButtonBack = 0xFFFFFF;

// In the set-up's order; the tool band lies behind the buttons instead of
// the tool row's colour.
constexpr ondise::SKINNED_BUTTON kButtonSkins[] = {
    {IDC_BTN_SEND, u"btn_send.png", false, false, false, -1},
    {IDC_BTN_EMOTION, u"btn_emotion.png", false, false, false, -1},
    {IDC_BTN_WINK, u"btn_love.png", true, true, false, -1},
    {IDC_BTN_GIFT, u"btn_gift.png", true, true, false, -1},
    {IDC_BTN_FONT, u"font.png", false, false, false, -1},
    {IDC_BTN_PHOTO, u"btn_photo.png", false, false, false, -1},
    {IDC_BTN_WHISPER, u"prichat.png", false, false, false, 1},
    {IDC_BTN_VIEWMENU, u"btn_consrc.png", false, false, true, -1},
    {IDC_BTN_RECORD, u"btn_savetxt.png", true, true, false, 0},
    {IDC_BTN_AUTOREPLY, u"btn_AutoChat.png", false, false, true, -1},
};

constexpr UINT kBackImageButtons[] = {IDC_BTN_EMOTION, IDC_BTN_WINK,     IDC_BTN_GIFT,
                                      IDC_BTN_FONT,    IDC_BTN_PHOTO,    IDC_BTN_VIEWMENU,
                                      IDC_BTN_RECORD,  IDC_BTN_AUTOREPLY};

constexpr ondise::SKINNED_TIP kTooltips[] = {
    {IDC_BTN_EMOTION, u"表情"},   {IDC_BTN_GIFT, u"送礼"},          {IDC_BTN_WINK, u"动漫传情"},
    {IDC_BTN_FONT, u"字体设置"},  {IDC_BTN_PHOTO, u"相册"},         {IDC_BTN_VIEWMENU, u"屏控"},
    {IDC_BTN_WHISPER, u"悄悄话"}, {IDC_BTN_AUTOREPLY, u"自动回复"}, {IDC_BTN_RECORD, u"录制文本"},
};

// The panes' template has no clip styles; the host's user-path notice and
// its popup and membership messages reach no handler; the emotion picker is
// not repainted when shown, the view menu opens at the cursor, and the
// window's menus keep the skin's own item width.
constexpr ondise::CHAT_WINDOW_PROFILE kChatWindow = {
    .absentControls = kAbsentControls,
    .pszSendText = u"发送",
    .nTargetDropUnits = kTargetDropUnits,
    .dwPaneClipStyles = 0,
    .buttonSkins = kButtonSkins,
    .pszButtonBackImage = u"chat_toolbar.png",
    .backImageButtons = kBackImageButtons,
    .pszComboBackImage = u"chat_toolbar.png",
    .pszComboItemImage = u"select_item.png",
    .tooltips = kTooltips,
    .toolRowButtons = {},
    .crToolRow = 0,
    .crSendBack = kSendButtonBack,
    .bTabStripBackColour = false,
    .bUserPathNotice = false,
    .bHostPopupMessages = false,
    .bEmotionPickerRepaint = false,
    .bViewMenuAtButton = false,
    .bMenuItemWidth = false,
};

}  // namespace

const ondise::CHAT_WINDOW_PROFILE& OlderChatWindow() {
    return kChatWindow;
}

}  // namespace ondette
