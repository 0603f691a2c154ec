// The system colour dialog as a scripted modal: a test or a host session
// queues the person's answers (OK with a colour, or Cancel) and each DoModal
// takes the next one; without an answer the person cancels. While it runs it
// is the active window, its parent is disabled and the posted messages of the
// thread are handled in its nested loop, as in a real modal loop.
#pragma once

#include "mfc/Dialog.h"

class PLAT_API CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    INT_PTR DoModal();
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color;
    DWORD m_dwFlags;
    CWnd* m_pParent;  // kept alive by the caller for the call
};

namespace plat {

struct ColorDialogAnswer {
    INT_PTR result = IDCANCEL;
    COLORREF color = 0;
};
PLAT_API void ScriptColorDialog(ColorDialogAnswer answer);
PLAT_API void ClearColorDialogScript();
// How many colour dialogs ran since the last clear, and the last one's set-up.
struct ColorDialogRun {
    COLORREF initial = 0;
    DWORD flags = 0;
    HWND parent = nullptr;
};
PLAT_API const std::vector<ColorDialogRun>& ColorDialogRuns();

}  // namespace plat
