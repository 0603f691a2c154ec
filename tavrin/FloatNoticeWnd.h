// Floating notices (window 209): short texts that appear at the bottom of a
// transparent window, rise a pixel per tick, fade and vanish at the top.
#pragma once

#include <list>
#include <string>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XFont.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "hosts/tavrin/plexar/XTimeAxis.h"

constexpr int kFloatNoticeId = 209;
constexpr int kFloatNoticeTimerId = 0;
constexpr std::uint32_t kFloatNoticeFirstPeriodMs = 180;
constexpr std::uint32_t kFloatNoticePeriodMs = 100;
constexpr int kNoticeLineHeight = 15;
constexpr int kNoticeFirstMargin = 12;
constexpr int kNoticeLaterMargin = 25;
constexpr int kNoticeFadeStart = 65;
constexpr int kNoticeTextIndent = 10;
const WPixel kNoticeNewColor{255, 255, 100};

struct NoticeLine {
    std::string text;
    int y = 0;  // top of the line, desktop coordinates
    WPixel color;
};

class FloatNoticeWnd : public XMainWnd, public ITimerSink {
public:
    FloatNoticeWnd();
    ~FloatNoticeWnd() override;

    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    void StartTimer();
    void AddLine(const std::string& text);
    void OnTimer(int id) override;
    void Tick();

    bool IsTransparent() override { return true; }
    int OnMouseDown(int, int, XPoint) override { return kMousePassThrough; }
    int OnMouseUp(int, int, XPoint) override { return kMousePassThrough; }
    void OnDraw(XCanvas& canvas) override;

    // Newest first.
    const std::list<NoticeLine>& Lines() const { return m_Lines; }

private:
    void PushLine(const std::string& piece);
    void AddTimer(std::uint32_t periodMs);

    std::list<NoticeLine> m_Lines;
    WPixel m_NewColor = kNoticeNewColor;
    ITTFont* m_Font;
    XTimeAxis* m_TimeAxis = nullptr;  // the desktop's; the window removes itself from it
};
