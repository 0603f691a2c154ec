/*
 * Builds the popups' dialog templates in memory and registers them by id. RegisterPopupTemplates
 * is the entry: it compares the current profile with the one of the last call, sets g_bReplace to
 * match, and runs the three group functions, which read that flag through Register. The profile
 * must be in place before the call, because the auto-reply template takes its editor class and
 * button text from it.
 */
#include "ondise/PopupTemplates.h"

#include <initializer_list>

#include "html/DHtmlDialog.h"
#include "ondise/ItemStrings.h"
#include "ondise/PopupProfile.h"
#include "win32/Window.h"

namespace ondise {

namespace {

constexpr char16_t kDialogFace[] = u"宋体";
constexpr char16_t kBlankPage[] = u"<html><body></body></html>";

// Set while the templates are registered again for another build's profile.
bool g_bReplace = false;

void Register(unsigned id, RECT rect, DWORD style, const char16_t* caption,
              std::initializer_list<POPUP_CONTROL> controls) {
    RegisterPopupTemplate(id, rect, style, caption, controls, g_bReplace);
}

}  // namespace

void RegisterPopupTemplate(unsigned id, RECT rect, DWORD style, const char16_t* caption,
                           std::initializer_list<POPUP_CONTROL> controls, bool replace) {
    // Without replace the first registration of an id wins, so repeated calls change nothing.
    if (!replace && plat::FindDialogTemplate(id)) return;
    plat::DialogTemplate tmpl;
    tmpl.id = id;
    tmpl.rect = rect;
    tmpl.style = style;
    tmpl.caption = caption;
    tmpl.fontFace = kDialogFace;
    for (const POPUP_CONTROL& c : controls) {
        plat::DialogControl control;
        control.id = c.id;
        control.className = c.className;
        control.rect = c.rect;
        control.text = c.text;
        tmpl.controls.push_back(control);
    }
    plat::RegisterDialogTemplate(tmpl);
}

namespace {

void RegisterPickers() {
    Register(kEmotionPickerTemplate, {0, 0, 420, 383}, WS_POPUP, u"",
             {{5019, u"FkTabCtrl", {10, 7, 140, 32}, u""},
              {5020, u"Button", {6, 32, 414, 208}, u""},
              {5039, u"Static", {40, 90, 380, 106}, u"对不起，您当前为普通用户不能使用该表情。"},
              {5040, u"Static", {150, 120, 270, 136}, u"立即升级为Velora"},
              {5041, u"Static", {7, 191, 157, 206}, u">>Velora中心体验更多功能"}});
    Register(kWinkPickerTemplate, {0, 0, 427, 341}, WS_POPUP, u"",
             {{5039, u"Button", {1, 290, 426, 335}, u""}});
    Register(kGiftPickerTemplate, {0, 0, 426, 342}, WS_POPUP, u"",
             {{5016, u"Button", {1, 26, 425, 111}, u""}, {5019, u"Button", {1, 135, 425, 180}, u""}});
    Register(kPickerPaneTemplate, {0, 0, 279, 146}, WS_CHILD, u"", {});
    // This check ignores g_bReplace: a page already registered under the id stays, even after a
    // change of profile.
    if (!plat::FindHtmlResource(kPickerPaneTemplate))
        plat::RegisterHtmlResource(kPickerPaneTemplate, kBlankPage);
}

void RegisterFontBar() {
    // The four buttons are 22 pixels wide with gaps of 3: 6 to 28, 31 to 53, 56 to 78, 81 to 103.
    // The two edit boxes line up with the list offsets in kOndisePopups to within a pixel, so move
    // both together.
    Register(kFontBarTemplate, {0, 0, 328, 39}, WS_POPUP, u"",
             {{5038, u"Button", {6, 4, 28, 26}, u""},
              {5042, u"Button", {31, 4, 53, 26}, u""},
              {5013, u"Button", {56, 4, 78, 26}, u""},
              {5044, u"Button", {81, 4, 103, 26}, u""},
              {5047, u"Edit", {111, 4, 261, 26}, u""},
              {5049, u"Edit", {273, 4, 323, 26}, u""}});
    Register(kFontPaletteTemplate, {0, 0, 120, 98}, WS_POPUP, u"",
             {{5051, u"Static", {80, 70, 110, 90}, u"更多"}});
    Register(kFontListTemplate, {0, 0, 225, 396}, WS_POPUP, u"",
             {{5034, u"SysTreeView32", {10, 11, 214, 384}, u""}});
}

void RegisterAutoReply() {
    const POPUP_PROFILE& popups = Popups();
    // Buttons 1 and 2 carry the standard ids IDOK and IDCANCEL.
    Register(kAutoReplyTemplate, {0, 0, 417, 211}, WS_POPUP,
             u"自动回复内容(您最多可以输入50个字及5个表情)",
             {{5061, popups.pszReplyEditorClass, {10, 10, 407, 160}, u""},
              {5062, u"Button", {10, 172, 137, 200}, popups.pszReplyEmotionButton},
              {1, u"Button", {255, 172, 330, 200}, u"确定"},
              {2, u"Button", {335, 172, 410, 200}, u"取消"}});
}

}  // namespace

void RegisterPopupTemplates() {
    // A process that plays both builds gets each build's templates while its
    // profile is in place.
    // A build's own templates replace the shared ones the first time.
    static const POPUP_PROFILE* s_pRegisteredFor = nullptr;
    const POPUP_PROFILE& popups = Popups();
    // Profiles are told apart by address. On the first call first is true and g_bReplace false; on
    // a repeat both are false; after a change of profile both are true.
    const bool first = s_pRegisteredFor != &popups;
    g_bReplace = first && s_pRegisteredFor != nullptr;
    s_pRegisteredFor = &popups;
    RegisterPickers();
    RegisterFontBar();
    RegisterAutoReply();
    // Cleared again because the build's own registration gets its replace flag as an argument.
    g_bReplace = false;
    if (popups.RegisterOwnTemplates) popups.RegisterOwnTemplates(first);
}

}  // namespace ondise
