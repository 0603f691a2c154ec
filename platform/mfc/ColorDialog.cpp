/*
 * Plays a colour dialog from queued answers: DoModal logs its set-up, creates a plain window,
 * pumps messages and then applies the front answer. The queue and the log are static, so every
 * CColorDialog shares them until ClearColorDialogScript empties both.
 */
#include "mfc/ColorDialog.h"

#include <deque>
#include <vector>

namespace {

std::deque<plat::ColorDialogAnswer>& Script() {
    static std::deque<plat::ColorDialogAnswer> script;
    return script;
}
std::vector<plat::ColorDialogRun>& Runs() {
    static std::vector<plat::ColorDialogRun> runs;
    return runs;
}

// Edges, not sizes: 422 - 200 by 476 - 150 makes a window of 222 by 326.
constexpr RECT kDialogRect = {200, 150, 422, 476};

}  // namespace

namespace plat {

void ScriptColorDialog(ColorDialogAnswer answer) {
    Script().push_back(answer);
}
void ClearColorDialogScript() {
    Script().clear();
    Runs().clear();
}
const std::vector<ColorDialogRun>& ColorDialogRuns() {
    return Runs();
}

}  // namespace plat

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_color(initial), m_dwFlags(flags), m_pParent(parent) {}

INT_PTR CColorDialog::DoModal() {
    HWND parent = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    Runs().push_back({m_color, m_dwFlags, parent});
    HWND previous = ::GetActiveWindow();
    plat::WindowCreate wc;
    wc.className = u"#32770";
    wc.text = u"颜色";
    wc.style = WS_POPUP | WS_VISIBLE;
    wc.rect = kDialogRect;
    HWND dlg = plat::CreateWindowObject(wc);
    const bool disabled = parent && ::IsWindowEnabled(parent);
    if (disabled) ::EnableWindow(parent, FALSE);
    ::SetActiveWindow(dlg);
    plat::PumpMessages();
    plat::ColorDialogAnswer answer;
    // Read after the pump, so a message handler run there can still queue the answer this call
    // takes.
    if (!Script().empty()) {
        answer = Script().front();
        Script().pop_front();
    }
    // A parent that was already disabled stays disabled.
    if (disabled) ::EnableWindow(parent, TRUE);
    ::DestroyWindow(dlg);
    // The pumped messages may have destroyed or hidden this window, hence the checks.
    if (previous && ::IsWindow(previous) && ::IsWindowVisible(previous)) ::SetActiveWindow(previous);
    if (answer.result == IDOK) m_color = answer.color;
    return answer.result;
}
