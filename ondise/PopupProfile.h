// The part of the variant profile that the chat window's popups read: the
// pickers and their image grid, the font bar with its palette and lists, and
// the auto-reply editor.
#pragma once

#include <memory>
#include <span>

#include "ondise/VariantProfile.h"
#include "win32/WinTypes.h"

class CBaseImageDlg;

namespace ondise {

struct POPUP_PROFILE {
    // Pickers and the image grid.
    COLORREF crPickerBackground;  // the wink and gift pickers' client area
    COLORREF crGridBackground;
    // A click starts the 300-ms guard, and a click on no item stops there;
    // else every click on an item picks it and then goes to default handling.
    bool bGridClickGuard;
    // Every grid repaint forgets the hovered cell, and the hovered cell and
    // the preview box are filled white before their frames.
    bool bGridRepaintsHover;
    // Makes the build's emotion picker; null: the show-room form.
    std::unique_ptr<CBaseImageDlg> (*MakeEmotionPicker)();
    // Registers the build's own popup templates over the shared ones
    // (replace: also those registered already); null: none.
    void (*RegisterOwnTemplates)(bool replace);

    // The font bar.
    COLORREF crFontBoxBackground;
    // The strip's fills, entry n filled n pixels inside its client area.
    std::span<const COLORREF> fontBarFills;
    // The face and size lists paint as the strip does.
    bool bFontListsPaint;
    // Where the lists open, relative to the strip's top-left corner.
    RECT rcFaceListOffset;
    RECT rcSizeListOffset;
    // A list that loses activation tells the strip (0x1105), which shrinks
    // it and guards its button for 100 ms; else the list hides itself.
    bool bFontListGuard;
    // A list's row click gives the focus back to the strip (posted WM_SETFOCUS).
    bool bFontListFocusesStrip;
    // The list fills its popup on WM_SIZE; else on being shown, with the focus.
    bool bFontListSizedOnSize;
    COLORREF crMenuRowBackground;
    // The palette fills its background under the colour cells.
    bool bPaletteBackground;
    // The system colour dialog has the palette's parent; else none, and the
    // palette's owner is disabled while it runs.
    bool bColorDialogParented;

    // The auto-reply editor.
    const char16_t* pszDefaultReply;
    const char16_t* pszReplyEditorClass;
    const char16_t* pszReplyEmotionButton;
    COLORREF crReplyListBackground;
    // The set-up sizes the dialog and centres it on the desktop.
    bool bReplySizedAndCentred;
    // Control colouring and both timers redraw the editor's frame.
    bool bReplyRefreshesFrame;
};

// The show-room build's (constant, so that its profile is too).
extern const POPUP_PROFILE kOndisePopups;

inline const POPUP_PROFILE& Popups() {
    return *Profile().pPopups;
}

// The current build's emotion picker, not created yet.
std::unique_ptr<CBaseImageDlg> MakeEmotionPicker();

}  // namespace ondise
