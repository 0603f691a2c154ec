/*
 * Scrolls a strip of items through the control and lets the pointer hover over and click them.
 * OnTimer moves m_Offset, the strip's left end relative to the window, and OnDraw and HitTest both
 * lay the items out from it, so what is seen and what is hit agree. m_StripWidth must stay the sum
 * of the item widths and their gaps, which is why items come and go through Add and EraseItem. The
 * mouse handlers set m_Paused, and OnTimer clears it once the pointer has gone elsewhere.
 */
#include "tavrin/MarqueeCtrl.h"

#include <algorithm>
#include <cctype>

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"

namespace {

const WPixel kHoverColour{255, 128, 128};
const WPixel kVisitedColour{128, 128, 255};

// Takes the text between "://" and the path. User names and bracketed addresses fail, because '@'
// and '[' are not host characters; a colon must be followed by one to five digits.
bool IsHost(const std::string& authority) {
    std::size_t colon = authority.find(':');
    std::string host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (unsigned char c : host) {
        if (!std::isalnum(c) && c != '-' && c != '.') return false;
    }
    if (colon == std::string::npos) return true;
    std::string port = authority.substr(colon + 1);
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsWebAddress(const std::string& url) {
    // A blank, a quote or a control character could split the address or end
    // it early wherever the handler passes it on.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || c == '`') return false;
    }
    std::size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    std::size_t hostStart = sep + 3;
    // The host ends at the first '/', '?' or '#', or with the string, so a query directly after
    // the host is not taken for part of it.
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    return IsHost(url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos
                                                                      : hostEnd - hostStart));
}

// The right and bottom edges are outside, so neighbouring rectangles never both claim a point.
bool Inside(const XRect& r, XPoint pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

}  // namespace

void MarqueeItem::Open() {
    if (m_Url.empty() || !IsWebAddress(m_Url)) return;
    // The address goes to the system's handler as one argument, never through a shell.
    std::u16string url = plat::GbkToWide(m_Url);
    ShellExecuteW(nullptr, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void MarqueeItem::Draw(XCanvas& canvas, int x, int y, const XRect& clip) {
    WPixel colour = m_State == 1 ? kHoverColour : m_State == 2 ? kVisitedColour : m_Colour;
    canvas.DrawText(x, y, m_Text, colour, clip);
}

// The width is measured only here, so the font has to be set first; without one the width keeps
// its old value, 0 for a new item.
void MarqueeItem::SetText(const std::string& text) {
    m_Text = text;
    if (m_Font) m_Width = m_Font->GetTextWidth(text);
}

void MarqueeItem::SetFont(ITTFont* font) {
    if (font) m_Font = font;
}

// With the default limit of 10 the tenth call returns true; a limit of 0 or less ends the item
// after its first pass.
bool MarqueeItem::CountPass() {
    ++m_Passes;
    return m_Passes >= m_PassLimit;
}

// m_Visited outlasts the state: hovering shows the hover colour again, and OnLeave then goes back
// to visited instead of normal.
void MarqueeItem::OnClick() {
    m_State = 2;
    m_Visited = 1;
}

MarqueeCtrl::~MarqueeCtrl() {
    if (m_TimeAxis) m_TimeAxis->RemoveSink(this);
}

void MarqueeCtrl::StartTimer() {
    XDesktop* desktop = GetDesktop();
    if (!desktop) return;
    m_TimeAxis = &desktop->TimeAxis();
    m_TimeAxis->AddTimer(kMarqueeTimerId, this, kMarqueeStepMs);
}

// The strip grows by the width the item has now: items of 100 and 60 pixels make 120 + 80 = 200.
// Set the font and text before adding.
void MarqueeCtrl::Add(const MarqueeItem& item) {
    m_Items.push_back(item);
    m_StripWidth += item.Width() + kMarqueeGap;
}

void MarqueeCtrl::EraseItem(std::size_t index) {
    if (index >= m_Items.size()) return;
    m_StripWidth -= m_Items[index].Width() + kMarqueeGap;
    m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(index));
    // The hover follows its item; a hovered item that goes takes the hover
    // and the hand cursor with it.
    const int erased = static_cast<int>(index);
    if (m_Hover > erased) {
        --m_Hover;
    } else if (m_Hover == erased) {
        m_Hover = -1;
        if (XDesktop* desktop = GetDesktop()) desktop->SetCursorKind(kCursorArrow);
    }
}

// Removes the first match only; items that were given no id share -1.
void MarqueeCtrl::RemoveById(int id) {
    auto it = std::find_if(m_Items.begin(), m_Items.end(),
                           [id](const MarqueeItem& i) { return i.GetId() == id; });
    if (it != m_Items.end()) EraseItem(static_cast<std::size_t>(it - m_Items.begin()));
}

void MarqueeCtrl::OnTimer(int) {
    if (m_Paused) {
        XDesktop* desktop = GetDesktop();
        // The pointer is still on the bar while the bar or the line is under it.
        XWindow* under = desktop ? desktop->GetMouseMoveWindow() : nullptr;
        // No mouse move may arrive once the pointer has left, so the paused timer checks for
        // itself and drops the hover as well.
        if (!under || (under != GetParent() && under != this)) {
            m_Paused = 0;
            SetHoverItem(-1);
        }
        return;
    }
    --m_Offset;
    // A strip of 200 runs until the offset is -201, then starts again at the right edge, and that
    // counts as one pass for the items present.
    if (m_Offset >= -m_StripWidth) return;
    m_Offset = GetWidth();
    // Goes from back to front, so erasing an item does not shift those still to be counted.
    for (std::size_t i = m_Items.size(); i-- > 0;) {
        if (m_Items[i].CountPass()) EraseItem(i);
    }
}

void MarqueeCtrl::OnDraw(XCanvas& canvas) {
    XRect r = GetWindowRect();
    int x = m_Offset;
    for (MarqueeItem& item : m_Items) {
        int w = item.Width();
        if (x + w + kMarqueeGap > 0 && x < r.right - r.left) {
            // Only the clip rectangle stops at the left edge. The text still starts at r.left + x,
            // so at x = -30 its first 30 pixels are cut off.
            int clip = x < 0 ? -x : 0;
            int left = x < 0 ? r.left : r.left + x;
            XRect itemClip{left, r.top, std::min(left + w, r.right), r.bottom};
            item.Draw(canvas, left - clip, r.top, itemClip);
        }
        x += w + kMarqueeGap;
    }
}

int MarqueeCtrl::HitTest(int x, int y) {
    if (!Inside(GetWindowRect(), {x, y})) return -1;
    int rel = x - GetWindowRect().left - m_Offset;
    if (rel < 0 || rel > m_StripWidth) return -1;
    int pos = 0;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        int w = m_Items[i].Width();
        // Both comparisons are strict, so an item's border pixels hit nothing: with widths 100 and
        // 60, 1 to 99 is item 0, 121 to 179 is item 1, and the rest gives -1.
        if (rel > pos && rel < pos + w) return static_cast<int>(i);
        if (rel > pos + w && rel < pos + w + kMarqueeGap) return -1;
        pos += w + kMarqueeGap;
    }
    return -1;
}

void MarqueeCtrl::SetHoverItem(int index) {
    if (index == m_Hover) return;
    if (m_Hover >= 0 && m_Hover < static_cast<int>(m_Items.size())) {
        // The old index may be out of range, so it is checked before the item is told that the
        // pointer left.
        m_Items[static_cast<std::size_t>(m_Hover)].OnLeave();
    }
    bool item = index >= 0 && index < static_cast<int>(m_Items.size());
    if (item) m_Items[static_cast<std::size_t>(index)].OnEnter();
    if (XDesktop* desktop = GetDesktop()) desktop->SetCursorKind(item ? kCursorHand : kCursorArrow);
    m_Hover = index;
}

int MarqueeCtrl::OnMouseMove(int, XPoint pt) {
    if (!IsVisible()) return kMouseHandled;
    if (!Inside(GetWindowRect(), pt)) {
        m_Paused = 0;
        if (XDesktop* desktop = GetDesktop()) {
            desktop->SetMouseMoveWindow(nullptr);
            desktop->SetCursorKind(kCursorArrow);
        }
        return kMouseHandled;
    }
    m_Paused = 1;
    SetHoverItem(HitTest(pt.x, pt.y));
    return kMouseHandled;
}

int MarqueeCtrl::OnMouseDown(int, int, XPoint pt) {
    if (!IsVisible()) return kMouseHandled;
    int i = HitTest(pt.x, pt.y);
    if (i < 0) return kMouseHandled;
    // The click counts as a visit even when the item has no address and Open does nothing.
    m_Items[static_cast<std::size_t>(i)].OnClick();
    m_Items[static_cast<std::size_t>(i)].Open();
    return kMouseHandled;
}
