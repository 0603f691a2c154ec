#include <iterator>

#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"

namespace {

constexpr RECT kChatDialogRect = {0, 0, 560, 420};
constexpr RECT kPaneRect = {0, 0, 300, 200};

// The controls of template 5001 as the resource compiler laid them out; the
// window's layout places them anew on every size.
struct TEMPLATE_CONTROL {
    UINT id;
    const char16_t* className;
    RECT rect;
    bool visible;
    const char16_t* text;
};

constexpr TEMPLATE_CONTROL kControls[] = {
    {IDC_INPUT_EDIT, u"RichEdit20A", {3, 335, 497, 395}, true, u""},
    {IDC_BTN_SEND, u"Button", {503, 345, 553, 385}, true, u""},
    {IDC_BTN_EMOTION, u"Button", {155, 310, 179, 334}, true, u""},
    {IDC_BTN_GIFT, u"Button", {183, 310, 207, 334}, true, u""},
    {IDC_BTN_WINK, u"Button", {211, 310, 235, 334}, true, u""},
    {IDC_TAB_STRIP, u"FkTabCtrl", {0, 395, 554, 419}, true, u""},
    {IDC_BTN_FONT, u"Button", {239, 310, 263, 334}, true, u""},
    // The whisper toggle shows where it is the whisper control; else the check
    // box 5042 is.
    {IDC_BTN_WHISPER, u"Button", {267, 310, 291, 334}, false, u""},
    {IDC_TARGET_COMBO, u"ComboBox", {71, 311, 151, 333}, true, u""},
    {IDC_BTN_VIEWMENU, u"Button", {295, 310, 319, 334}, true, u""},
    {IDC_BTN_PHOTO, u"Button", {323, 310, 347, 334}, true, u""},
    {IDC_BTN_RECORD, u"Button", {351, 310, 375, 334}, true, u""},
    {IDC_BTN_UNUSED, u"Button", {379, 310, 403, 334}, true, u""},
    {IDC_BTN_AUTOREPLY, u"Button", {407, 310, 431, 334}, true, u""},
    {IDC_LINK_1, u"Static", {10, 290, 110, 306}, true, u""},
    {IDC_LINK_2, u"Static", {120, 290, 220, 306}, true, u""},
    {IDC_LINK_3, u"Static", {230, 290, 330, 306}, true, u""},
    // Shown by the contest set-up only.
    {IDC_RACE_TABS, u"FkTabCtrl", {0, 0, 556, 24}, false, u""},
    {IDC_BTN_FLOWER, u"Button", {435, 310, 459, 334}, true, u""},
    {IDC_CHECK_WHISPER, u"Button", {10, 314, 67, 333}, true, u"悄悄话"},
};

// The control as the current build's template has it.
plat::DialogControl BuildControl(const TEMPLATE_CONTROL& c) {
    const ondise::CHAT_WINDOW_PROFILE& window = ondise::ChatWindow();
    plat::DialogControl control;
    control.id = c.id;
    control.className = c.className;
    control.rect = c.rect;
    const bool visible = c.visible || (c.id == IDC_BTN_WHISPER && ondise::Profile().bWhisperToggle);
    control.style = WS_CHILD | (visible ? WS_VISIBLE : 0);
    control.text = c.id == IDC_BTN_SEND ? window.pszSendText : c.text;
    if (c.id == IDC_TARGET_COMBO) control.dropHeight = window.nTargetDropUnits;
    return control;
}

// The panes' template: a child dialog that the browser fills.
void RegisterPaneTemplate() {
    plat::DialogTemplate tmpl;
    tmpl.id = IDD_CHAT_CONTENT;
    tmpl.rect = kPaneRect;
    tmpl.style = WS_CHILD | ondise::ChatWindow().dwPaneClipStyles;
    plat::RegisterDialogTemplate(tmpl);
}

}  // namespace

// Registered anew for each window, as the current build has them.
void RegisterChatDialogTemplate() {
    plat::DialogTemplate tmpl;
    tmpl.id = IDD_CHAT_DIALOG;
    tmpl.rect = kChatDialogRect;
    tmpl.style = WS_POPUP | WS_CLIPCHILDREN;
    tmpl.controls.reserve(std::size(kControls));
    for (const auto& c : kControls)
        if (!ondise::IsAbsentControl(c.id)) tmpl.controls.push_back(BuildControl(c));
    plat::RegisterDialogTemplate(tmpl);
    RegisterPaneTemplate();
}
