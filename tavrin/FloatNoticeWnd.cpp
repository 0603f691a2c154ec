/*
 * Wraps a text into pieces that fit the window, stacks them at the bottom and moves them upwards
 * as the timer runs. AddLine cuts the text and passes the pieces to PushLine, which makes room
 * among the lines already there; Tick raises, fades and removes lines, and OnDraw paints those
 * that are left. They share m_Lines, kept newest first, whose y values are measured against the
 * window's current rectangle.
 */
#include "tavrin/FloatNoticeWnd.h"

#include <algorithm>

#include "platform/win32/CodePage.h"

FloatNoticeWnd::FloatNoticeWnd() {
    static const std::string kFace = plat::gbk(u8"宋体");
    m_Font = XFontCreate::CreateFontA(kFace.c_str(), 12, 0, 0, 0, 1, 128);
}

FloatNoticeWnd::~FloatNoticeWnd() {
    if (m_TimeAxis) m_TimeAxis->RemoveSink(this);
}

void FloatNoticeWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    SetParent(parent);
    if (helper) helper->CreateStockProperty(this, res, id);
    if (parent) parent->AddWindow(this);
    AddTimer(kFloatNoticeFirstPeriodMs);
}

// Without a desktop nothing is started; AddLine comes back here through StartTimer, so a window
// that had no desktop in Create can still get its timer with a later text.
void FloatNoticeWnd::AddTimer(std::uint32_t periodMs) {
    XDesktop* desktop = GetDesktop();
    if (!desktop) return;
    m_TimeAxis = &desktop->TimeAxis();
    m_TimeAxis->AddTimer(kFloatNoticeTimerId, this, periodMs);
}

void FloatNoticeWnd::StartTimer() {
    AddTimer(kFloatNoticePeriodMs);
}

void FloatNoticeWnd::AddLine(const std::string& text) {
    StartTimer();
    const XRect r = GetWindowRect();
    int margin = kNoticeFirstMargin;
    std::size_t start = 0;
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        std::size_t charStart = i;
        if (b > 0x80 && i + 1 < text.size()) ++i;  // a double-byte character counts once
        width += m_Font->GetCharWidth(b);
        if (width <= r.Width() - margin) continue;
        // The overflowing character begins the next piece; a piece is never empty.
        if (charStart > start) {
            PushLine(text.substr(start, charStart - start));
            margin = kNoticeLaterMargin;
            start = charStart;
        }
        width = m_Font->GetCharWidth(b);
    }
    if (start < text.size()) PushLine(text.substr(start));
}

void FloatNoticeWnd::PushLine(const std::string& piece) {
    const XRect r = GetWindowRect();
    const int place = r.bottom - 2 * kNoticeLineHeight;
    // With bottom 300, place is 270: a front line at 280 moves up 10, the next at 265 goes to 255,
    // and one at 230 stays, being clear of the line below already.
    if (!m_Lines.empty() && m_Lines.front().y > place) {
        int shift = m_Lines.front().y - place;
        int above = 0;
        bool first = true;
        for (NoticeLine& line : m_Lines) {
            if (!first && line.y < above - kNoticeLineHeight) break;
            line.y -= shift;
            above = line.y;
            first = false;
        }
    }
    Tick();
    m_Lines.push_front({piece, r.bottom - kNoticeLineHeight, m_NewColor});
    InvalidRect();
}

void FloatNoticeWnd::OnTimer(int id) {
    if (id == kFloatNoticeTimerId) Tick();
}

void FloatNoticeWnd::Tick() {
    const XRect r = GetWindowRect();
    const int startY = r.bottom - kNoticeLineHeight;
    for (auto it = m_Lines.begin(); it != m_Lines.end();) {
        if (it->y <= r.top) {
            it = m_Lines.erase(it);
            continue;
        }
        --it->y;
        if (startY - it->y > kNoticeFadeStart) {
            // With bottom 300, a line at y 219 gets 255 - 2 * (235 - 219) = 223; from y 157
            // upwards the floor of 100 holds and the line is plain grey.
            int v = std::max(100, 255 - 2 * ((r.bottom - kNoticeFadeStart) - it->y));
            it->color = WPixel(v, v, 100);
        }
        ++it;
    }
    InvalidRect();
}

void FloatNoticeWnd::OnDraw(XCanvas& canvas) {
    const XRect r = GetWindowRect();
    for (const NoticeLine& line : m_Lines) {
        canvas.DrawText(r.left + kNoticeTextIndent, line.y, line.text, line.color,
                        {r.left, line.y, r.right, line.y + kNoticeLineHeight});
    }
}
