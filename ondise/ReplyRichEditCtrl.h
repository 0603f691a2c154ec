// The rich-edit input of the chat window and of the auto-reply editor: a text
// limit that does not count embedded images, a guarded paste, a skinned
// frame drawn on the parent, and no typing beyond the limit.
#pragma once

#include "hosts/ondise/controls/RichEditCtrlGS.h"

namespace ondise {

// The paste message; the stand-in window system does not name it.
constexpr UINT kWmPaste = 0x0302;
constexpr int kDefaultReplyLimit = 50;
// The frame's corners and edges, in pixels of the image and of the parent.
constexpr int kReplyFramePiece = 5;
// How far the frame reaches beyond the control's window rectangle.
constexpr int kReplyFrameTopShift = 29;
constexpr int kReplyFrameBottomShift = 32;
constexpr int kReplyFrameRightShift = 2;

}  // namespace ondise

class CReplyRichEditCtrl : public CRichEditCtrlGS {
public:
    CReplyRichEditCtrl() = default;

    // Limit = base limit + embedded images, which take one position each.
    void UpdateTextLimit() override;
    // Draws the frame image's nine-part frame (centre left out) on the parent.
    void DrawImage() override;
    // Pastes; unless pasted text is kept, cuts the text back to the limit
    // and gives it the control's font again.
    void PasteAndTrim();

    void SetBaseLimit(int chars);
    int BaseLimit() const { return m_nBaseLimit; }
    // Selects the frame image's highlighted state.
    void SetHighlight(bool on) { m_bHighlight = on; }
    bool IsHighlighted() const { return m_bHighlight; }
    // How often an owner asked for the frame, drawn or not.
    int FrameRequests() const { return m_nFrameRequests; }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool WithinLimit() const;
    static bool ClipboardHasText();
    void OnCtrlV(LRESULT* result);
    void DefaultPaste();
    void DefaultChar(char16_t c);

    int m_nBaseLimit = ondise::kDefaultReplyLimit;
    bool m_bHighlight = false;
    int m_nFrameRequests = 0;
    char16_t m_chPendingHigh = u'\0';  // the first half of a typed pair
};
