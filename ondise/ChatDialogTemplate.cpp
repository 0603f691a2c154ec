#include "ondise/ChatDialog.h"

namespace {
constexpr RECT kChatDialogRect = {0, 0, 560, 420};
constexpr RECT kTargetComboRect = {8, 392, 160, 412};
}  // namespace

void RegisterChatDialogTemplate() {
    plat::DialogTemplate tmpl;
    tmpl.id = IDD_CHAT_DIALOG;
    tmpl.rect = kChatDialogRect;
    tmpl.style = WS_POPUP | WS_CLIPCHILDREN;
    plat::DialogControl combo;
    combo.id = IDC_TARGET_COMBO;
    combo.className = u"ComboBox";
    combo.rect = kTargetComboRect;
    tmpl.controls.push_back(combo);
    plat::RegisterDialogTemplate(tmpl);
}
