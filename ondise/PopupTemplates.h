// The dialog templates of the chat window's popups (the three pickers, their
// web pane, the font bar with its palette and lists, the auto-reply editor),
// as the resource compiler laid them out in pixels.
#pragma once

namespace ondise {

constexpr unsigned kFontBarTemplate = 5050;
constexpr unsigned kFontPaletteTemplate = 5052;
constexpr unsigned kFontListTemplate = 5048;
constexpr unsigned kAutoReplyTemplate = 5057;

// Registers every popup template that is not registered yet, so that a test
// may put its own variant of one in place first.
void RegisterPopupTemplates();

}  // namespace ondise
