/*
 * Keeps and draws the chat bubble at a character's head. AddBubble makes an empty box and starts
 * its timer; the box must hold its lines before PositionNewest, which sizes it from them. Draw
 * then carries the box along by the distance the anchor moved since the last frame, and the saved
 * anchor links the two. A bubble leaves through its timer or through ClearAll, and both take the
 * timer off the axis.
 */
#include "tavrin/BubbleSet.h"

#include <algorithm>

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/CodePage.h"

void BubbleBox::OnEraseBkgnd(XCanvas& canvas) {
    canvas.FillRect(GetWindowRect(), kBubbleBackColor, kBubbleAlpha);
}

int BubbleBox::GetMaxHeight() const {
    int height = 0;
    for (int line = 0; line < GetLineCount(); ++line) {
        int lineHeight = 0;
        // A line is as tall as its tallest item: items of 12 and 20 make a line of 20, and an
        // empty line adds 0.
        for (const auto& item : GetLine(line)) lineHeight = std::max(lineHeight, item->GetHeight());
        height += lineHeight;
    }
    return height;
}

BubbleSet::~BubbleSet() {
    // The timers were registered with this set as their sink, so they must go before the object
    // does.
    ClearAll();
}

XTimeAxis* BubbleSet::TimeAxis() {
    XDesktop* desktop = XDesktop::Game();
    return desktop ? &desktop->TimeAxis() : nullptr;
}

void BubbleSet::ReleaseSet() {
    // The set must come from new, and nothing of it may be touched after this call.
    delete this;
}

int BubbleSet::AddBubble() {
    ClearAll();
    auto box = std::make_unique<BubbleBox>();
    // Ids only rise within a set, so a late call for a replaced bubble finds no match in OnTimer.
    int id = m_NextTimerId++;
    if (XTimeAxis* axis = TimeAxis()) axis->AddTimer(id, this, kBubbleLifeMs);
    m_Bubbles.push_back({std::move(box), id});
    return 1;
}

BubbleBox* BubbleSet::GetNewest() const {
    return m_Bubbles.empty() ? nullptr : m_Bubbles.back().box.get();
}

void BubbleSet::PositionNewest() {
    BubbleBox* box = GetNewest();
    if (!box) return;
    int h = box->GetMaxHeight();
    // The box's bottom edge rests on the anchor: anchor (200, 150) and height 30 put its corner at
    // (150, 120).
    box->MoveWindow(m_LastX - kBubbleHalfWidth, m_LastY - h, kBubbleWidth, h);
}

void BubbleSet::ClearAll() {
    XTimeAxis* axis = TimeAxis();
    for (const Bubble& b : m_Bubbles) {
        if (axis) axis->RemoveTimer(b.timerId, this);
    }
    m_Bubbles.clear();
}

void BubbleSet::OnTimer(int id) {
    auto it = std::find_if(m_Bubbles.begin(), m_Bubbles.end(),
                           [id](const Bubble& b) { return b.timerId == id; });
    if (it == m_Bubbles.end()) return;
    if (XTimeAxis* axis = TimeAxis()) axis->RemoveTimer(id, this);
    m_Bubbles.erase(it);
}

void BubbleSet::Draw(XCanvas& canvas, int x, int y, const char* name, const WPixel* nameColor,
                     ITTFont* font) {
    if (m_Bubbles.empty()) return;
    int dx = x - m_LastX;
    int dy = y - m_LastY;
    int fontHeight = font ? font->GetHeight() : kXFontHeight;
    std::string text = name ? name : "";
    if (m_NameWidth == 0 && font) m_NameWidth = font->GetTextWidth(text);
    WPixel color = nameColor ? *nameColor : WPixel{255, 255, 255};
    static const std::string kColon = plat::gbk(u8"：");
    for (const Bubble& b : m_Bubbles) {
        XRect r = b.box->GetWindowRect();
        b.box->MoveWindow(r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top);
        b.box->OnEraseBkgnd(canvas);
        b.box->OnDraw(canvas);
        int left = x - kBubbleHalfWidth;
        // The rectangle was read before the move, but only its height is used here, and the move
        // keeps that. With y 150, height 30 and a font of 12 the strip runs from 108 to 120,
        // ending where the box begins.
        int top = y - (r.bottom - r.top) - fontHeight;
        XRect strip{left, top, left + kBubbleWidth, top + fontHeight};
        canvas.FillRect(strip, kBubbleBackColor, kBubbleAlpha);
        canvas.DrawText(left, top, text, color, strip);
        canvas.DrawText(left + m_NameWidth, top, kColon, color, strip);
    }
    // Saved even when the anchor stood still, and only after the loop, because the next shift and
    // PositionNewest both start from this point.
    m_LastX = x;
    m_LastY = y;
}
