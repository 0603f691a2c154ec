// The announcement line of the notice bar: items scroll one pixel to the
// left every 50 ms with 20 pixels between them; each runs for its number
// of full passes. Items react to the pointer like links, and one that
// carries a web address opens it when clicked. Pointing at the line pauses it.
#pragma once

#include <string>
#include <vector>

#include "hosts/tavrin/plexar/XFont.h"
#include "hosts/tavrin/plexar/XTimeAxis.h"
#include "hosts/tavrin/plexar/XWindow.h"

constexpr int kMarqueeGap = 20;
constexpr int kMarqueeTimerId = 0;
constexpr std::uint32_t kMarqueeStepMs = 50;
constexpr int kMarqueeDefaultPasses = 10;
constexpr int kCursorArrow = 0;
constexpr int kCursorHand = 1;

class MarqueeItem {
public:
    MarqueeItem() = default;
    MarqueeItem(const MarqueeItem&) = default;
    MarqueeItem& operator=(const MarqueeItem&) = default;
    virtual ~MarqueeItem() = default;

    // Opens the item's address when it is a well-formed web address: http or
    // https, "://", a host (letters, digits, '-' and '.', an optional port),
    // and no blank, quote or control character anywhere.
    virtual void Open();
    virtual void Draw(XCanvas& canvas, int x, int y, const XRect& clip);

    void SetText(const std::string& text);
    void SetUrl(const std::string& url) { m_Url = url; }
    void SetFont(ITTFont* font);
    void SetColour(WPixel colour) { m_Colour = colour; }
    void SetPassLimit(int limit) { m_PassLimit = limit; }
    void SetId(int id) { m_Id = id; }
    int GetId() const { return m_Id; }
    // Counts a full pass; true when the item has run its passes.
    bool CountPass();
    void OnEnter() { m_State = 1; }
    void OnLeave() { m_State = m_Visited ? 2 : 0; }
    void OnClick();

    int Width() const { return m_Width; }
    const std::string& Text() const { return m_Text; }
    const std::string& Url() const { return m_Url; }
    int State() const { return m_State; }
    WPixel Colour() const { return m_Colour; }
    ITTFont* Font() const { return m_Font; }

private:
    int m_Width = 0;
    std::string m_Text;
    std::string m_Url;
    ITTFont* m_Font = nullptr;  // the library's
    WPixel m_Colour{255, 255, 0};
    int m_PassLimit = kMarqueeDefaultPasses;
    int m_Passes = 0;
    int m_State = 0;
    int m_Visited = 0;
    int m_Id = -1;
};

class MarqueeCtrl : public XControl, public ITimerSink {
public:
    ~MarqueeCtrl() override;
    // Starts the 50 ms step on the desktop's time axis (once it has a desktop).
    void StartTimer();
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseMove(int flags, XPoint pt) override;
    void OnDraw(XCanvas& canvas) override;
    void OnTimer(int id) override;

    void Add(const MarqueeItem& item);
    void RemoveById(int id);
    void EraseItem(std::size_t index);
    int HitTest(int x, int y);
    void SetHoverItem(int index);

    const std::vector<MarqueeItem>& Items() const { return m_Items; }
    int Offset() const { return m_Offset; }
    bool IsPaused() const { return m_Paused != 0; }

private:
    std::vector<MarqueeItem> m_Items;
    int m_Offset = 0;
    int m_StripWidth = 0;
    int m_Paused = 0;
    int m_Hover = -1;
    XTimeAxis* m_TimeAxis = nullptr;  // the desktop's; removed in the destructor
};
