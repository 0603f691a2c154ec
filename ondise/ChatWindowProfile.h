// The part of the variant profile that the chat window's own set-up reads:
// its template, the skins and tooltips of its buttons, the entries of its
// message map that one build lacks, and how its handlers open menus and
// pickers.
#pragma once

#include <algorithm>
#include <span>

#include "hosts/ondise/controls/KqMenu.h"
#include "ondise/VariantProfile.h"
#include "win32/WinTypes.h"

namespace ondise {

// One button's skin picture (a file of "\skin\" under the application path)
// and what the button gets with it.
struct SKINNED_BUTTON {
    UINT id;
    const char16_t* file;
    bool transparent;
    bool textRight;    // text direction 4
    bool enabled;      // the skin's enabled state
    signed char down;  // 1 pressed, 0 released, -1 left as it is
};

struct SKINNED_TIP {
    UINT id;
    const char16_t* text;
};

struct CHAT_WINDOW_PROFILE {
    // Template 5001: controls this build has not, which have no handlers
    // either; the send button's caption; the target combo's dropped list in
    // dialog units.
    std::span<const UINT> absentControls;
    const char16_t* pszSendText;
    int nTargetDropUnits;
    // The clip styles of the panes' template 5003.
    DWORD dwPaneClipStyles;

    // Set-up, in this order: the button pictures, the buttons' background
    // picture (null: none), the target combo's two pictures (null: none),
    // the tooltips and the back colours.
    std::span<const SKINNED_BUTTON> buttonSkins;
    const char16_t* pszButtonBackImage;
    std::span<const UINT> backImageButtons;
    const char16_t* pszComboBackImage;
    const char16_t* pszComboItemImage;
    std::span<const SKINNED_TIP> tooltips;
    std::span<const UINT> toolRowButtons;  // they share the tool row's colour
    COLORREF crToolRow;
    COLORREF crSendBack;
    bool bTabStripBackColour;

    // The host's user-path notice (WM_USER+1022), and the host's messages
    // that hide the popups (2147) and open the membership page (4026).
    bool bUserPathNotice;
    bool bHostPopupMessages;
    // The emotion picker is repainted at once when its button shows it.
    bool bEmotionPickerRepaint;
    // The view menu opens at its button's lower-left corner; else at the cursor.
    bool bViewMenuAtButton;
    // The window's own menus are as wide as their widest caption.
    bool bMenuItemWidth;
};

extern const CHAT_WINDOW_PROFILE kOndiseChatWindow;

inline const CHAT_WINDOW_PROFILE& ChatWindow() {
    return *Profile().pChatWindow;
}

// Whether this build's template 5001 lacks the control.
inline bool IsAbsentControl(UINT id) {
    return std::ranges::find(ChatWindow().absentControls, id) != ChatWindow().absentControls.end();
}

// The window's menus take the skin's widest-caption width where the build does.
inline void SkinMenuWidth(CKqMenu& menu) {
    if (ChatWindow().bMenuItemWidth) menu.m_nItemWidth = -1;
}

}  // namespace ondise
