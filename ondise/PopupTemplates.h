// The dialog templates of the chat window's popups (the three pickers, their
// web pane, the font bar with its palette and lists, the auto-reply editor),
// as the resource compiler laid them out in pixels.
#pragma once

#include <initializer_list>

#include "win32/WinTypes.h"

namespace ondise {

constexpr unsigned kFontBarTemplate = 5050;
constexpr unsigned kFontPaletteTemplate = 5052;
constexpr unsigned kFontListTemplate = 5048;
constexpr unsigned kAutoReplyTemplate = 5057;

// Registers every popup template that is not registered yet, so that a test
// may put its own variant of one in place first; the templates of the
// profile's build. After a change of profile (tests that play both builds)
// the new build's templates replace the others.
void RegisterPopupTemplates();

struct POPUP_CONTROL {
    unsigned id;
    const char16_t* className;
    RECT rect;  // in pixels
    const char16_t* text;
};
// Registers one popup template in the dialog font; an existing one only when
// replace is set.
void RegisterPopupTemplate(unsigned id, RECT rect, DWORD style, const char16_t* caption,
                           std::initializer_list<POPUP_CONTROL> controls, bool replace);

}  // namespace ondise
