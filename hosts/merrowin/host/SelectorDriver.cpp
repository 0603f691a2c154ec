/*
 * Drives an emotion selector by text commands and writes what a user would see to a stream. Run
 * parses a command and either calls the selector directly or sends mouse input to its windows,
 * which it finds by class name and control id. The Report methods then read the window state back,
 * so the output shows the real effect of each command. The driver owns the adopted selector and is
 * also its listener: a pick arrives in OnEmotionSelected and is kept for Substitute to put into
 * later text.
 */
#include "hosts/merrowin/host/SelectorDriver.h"

#include <charconv>

#include "win32/CodePage.h"

namespace {

// The tab strip and the preview share the id 1000, so the strip is looked up by class as well and
// the preview only among the grid's children.
constexpr int kTabId = 1000;
// The grid of tab n has the id 2000 + n, so tab 3 is 2003.
constexpr int kFirstGridId = 2000;
constexpr int kPreviewId = 1000;
// Where a person clicks a tab: inside the strip of 60-pixel tabs.
constexpr int kTabWidth = 60;
// The click lands 5 pixels into the tab: tab 2 is clicked at x = 2 * 60 + 5 = 125.
constexpr int kTabClickOffset = 5;
const char kEmotionMark[] = "{emotion}";

// The whole text must be a number, so "-5" passes while "", "12a" and "+5" fail. On failure value
// may already have been changed, as with "12a".
bool ToInt(const std::string& text, int& value) {
    const char* last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), last, value);
    return !text.empty() && error == std::errc() && stop == last;
}

std::string Utf8(std::string_view gbkText) {
    return plat::WideToUtf8(plat::GbkToWide(gbkText));
}

std::string TextOf(HWND hwnd) {
    // The buffer has room for the terminator and is then cut to the characters copied: "hi" needs
    // 3 and ends at 2.
    std::u16string text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return plat::WideToUtf8(text);
}

// Each coordinate is cut to 16 bits, so -1 travels as 0xFFFF and reads back as -1 when taken as
// signed.
LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

}  // namespace

CSelectorDriver::CSelectorDriver(std::ostream& out) : m_out(out) {}

CSelectorDriver::~CSelectorDriver() {
    Adopt(nullptr);
}

// Takes over the selector and releases the one held before. Null just lets go of the current one,
// which is how the destructor uses it.
void CSelectorDriver::Adopt(IEmotionSelector* selector) {
    if (m_selector != nullptr) m_selector->Release();
    m_selector = selector;
    if (m_selector != nullptr) m_selector->SetListener(this);
}

bool CSelectorDriver::EnsureHostWindow() {
    // The window is created once and reused by later show and toggle commands.
    if (m_game.GetSafeHwnd() != nullptr) return true;
    RECT area{0, 0, 1024, 768};
    return m_game.CreateEx(0, u"CasualGameWindow", u"", WS_POPUP | WS_VISIBLE, area, nullptr, 0);
}

HWND CSelectorDriver::FindWindowOf(const char16_t* className, int id) const {
    for (HWND hwnd : plat::AllWindows()) {
        if (plat::GetClassNameOf(hwnd) == className && ::GetDlgCtrlID(hwnd) == id) return hwnd;
    }
    return nullptr;
}

// False means that there is no strip yet. A tab number past the last one is not noticed here; Run
// finds out when the grid lookup fails.
bool CSelectorDriver::ShowTab(int tab) {
    HWND strip = FindWindowOf(u"SkinTabCtrl", kTabId);
    if (strip == nullptr) return false;
    plat::DeliverInput(strip, WM_LBUTTONDOWN, 1,
                       Point(tab * kTabWidth + kTabClickOffset, kTabClickOffset));
    return true;
}

// Returns false only for a command it cannot carry out as written: an unknown action, a missing or
// malformed number, or no host window. A missing popup or tab is a valid result, so it is reported
// and gives true.
bool CSelectorDriver::Run(const std::vector<std::string>& args) {
    const std::string action = args.empty() ? std::string() : args[0];
    auto number = [&](std::size_t i, int& value) {
        return i < args.size() && ToInt(args[i], value);
    };
    // This comes before any parsing, so without a selector every command is accepted with the same
    // message.
    if (m_selector == nullptr) {
        m_out << "  host: no selector\n";
        return true;
    }
    if (action == "release") {
        m_out << "  host: Release -> " << (m_selector->Release() ? "true" : "false") << "\n";
        // Cleared so that neither Adopt nor the destructor releases it a second time.
        m_selector = nullptr;
        return true;
    }
    if (action == "hide") {
        m_selector->Hide();
        ReportPopup();
        return true;
    }
    int x = 0, y = 0, tab = 0;
    if (action == "show" || action == "toggle") {
        if (!number(1, x) || !number(2, y) || !EnsureHostWindow()) return false;
        if (action == "show")
            m_selector->ShowAt(&m_game, x, y);
        else
            m_selector->Toggle(&m_game, x, y);
        ReportPopup();
        return true;
    }
    if (action != "hover" && action != "click") return false;
    if (!number(1, tab) || !number(2, x) || !number(3, y)) return false;
    // The tab is clicked first, so that its page is in front before the mouse moves over it.
    if (!ShowTab(tab)) {
        m_out << "  popup: not built\n";
        return true;
    }
    HWND grid = FindWindowOf(u"EmotionSelectWnd", kFirstGridId + tab);
    if (grid == nullptr) {
        m_out << "  popup: no tab " << tab << "\n";
        return true;
    }
    // A click is also preceded by a move, as with a real mouse.
    plat::DeliverInput(grid, WM_MOUSEMOVE, 0, Point(x, y));
    if (action == "hover") {
        ReportHover(grid);
        return true;
    }
    plat::DeliverInput(grid, WM_LBUTTONDOWN, 1, Point(x, y));
    ReportPopup();
    return true;
}

// The popup is found as the parent of its tab strip, and is null while no strip exists.
HWND CSelectorDriver::Popup() const {
    HWND strip = FindWindowOf(u"SkinTabCtrl", kTabId);
    return strip != nullptr ? ::GetParent(strip) : nullptr;
}

void CSelectorDriver::ReportPopup() {
    HWND strip = FindWindowOf(u"SkinTabCtrl", kTabId);
    HWND popup = Popup();
    if (popup == nullptr || !::IsWindowVisible(popup)) {
        m_out << "  popup: hidden\n";
        return;
    }
    RECT r;
    ::GetWindowRect(popup, &r);
    m_out << "  popup: shown at (" << r.left << "," << r.top << ") " << r.right - r.left << "x"
          << r.bottom - r.top << (::GetFocus() == strip ? ", focus on its tabs" : "") << "\n";
}

void CSelectorDriver::ReportHover(HWND grid) {
    HWND preview = ::GetDlgItem(grid, kPreviewId);
    if (preview == nullptr || !::IsWindowVisible(preview)) {
        m_out << "  no emotion under the mouse\n";
        return;
    }
    RECT r;
    ::GetWindowRect(preview, &r);
    POINT origin{0, 0};
    ::ClientToScreen(grid, &origin);
    // Screen positions are made relative to the page, so the output does not depend on where the
    // popup stands: a preview at 310 on a page starting at 300 prints 10.
    m_out << "  preview " << r.right - r.left << "x" << r.bottom - r.top << " at ("
          << r.left - origin.x << "," << r.top - origin.y << ") of the page";
    // The tooltip is searched among all windows by class, and only a visible one is printed.
    for (HWND hwnd : plat::AllWindows()) {
        if (plat::GetClassNameOf(hwnd) == u"SkinToolTip" && ::IsWindowVisible(hwnd))
            m_out << ", tooltip \"" << TextOf(hwnd) << "\"";
    }
    m_out << "\n";
}

void CSelectorDriver::OnEmotionSelected(int index, const char* code) {
    // The code arrives as GBK and is kept as UTF-8; null becomes an empty pick.
    m_picked = code != nullptr ? Utf8(code) : std::string();
    m_out << "  host: OnEmotionSelected(" << index << ", " << m_picked << ")\n";
}

std::string CSelectorDriver::Substitute(const std::string& text) const {
    std::string out = text;
    // The search goes on behind the inserted text, so a mark inside the pick is not replaced again
    // and the loop ends. With nothing picked the marks are simply removed.
    for (auto at = out.find(kEmotionMark); at != std::string::npos;
         at = out.find(kEmotionMark, at + m_picked.size())) {
        // sizeof counts the terminator, so one is taken off: 10 - 1 = 9 characters.
        out.replace(at, sizeof kEmotionMark - 1, m_picked);
    }
    return out;
}
