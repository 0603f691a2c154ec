// Items of a container line: text runs, clickable link runs and images.
#pragma once

#include <string>

#include "hosts/tavrin/plexar/WPixel.h"
#include "hosts/tavrin/plexar/XCanvas.h"
#include "hosts/tavrin/plexar/XFont.h"
#include "hosts/tavrin/plexar/XImage.h"

class XItem {
public:
    XItem() = default;
    XItem(const XItem&) = delete;
    XItem& operator=(const XItem&) = delete;
    virtual void OnTimer();
    virtual ~XItem() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Draws at (x, y), clipped to clip.
    virtual void OnDraw(XCanvas& canvas, int x, int y, const XRect& clip);
    // The item was clicked.
    virtual void Emit();
    virtual void OnMouseExit();
    // The text a person reads in this item (empty for images).
    virtual std::string GetText() const { return {}; }
};

class XItemText : public XItem {
public:
    void SetText(const std::string& text) { m_Text = text; }
    // The font is the library's and outlives the item.
    void SetFont(ITTFont* font) { m_Font = font; }
    void SetTextColor(WPixel color) { m_Color = color; }
    ITTFont* GetFont() const { return m_Font; }
    WPixel GetTextColor() const { return m_Color; }
    int GetWidth() const override;
    int GetHeight() const override;
    void OnDraw(XCanvas& canvas, int x, int y, const XRect& clip) override;
    std::string GetText() const override { return m_Text; }

protected:
    std::string m_Text;
    ITTFont* m_Font = nullptr;
    WPixel m_Color{255, 255, 255};
};

class XItemLinkText : public XItemText {
public:
    void SetColors(WPixel notVisited, WPixel visited, WPixel rollover) {
        m_NotVisited = notVisited;
        m_Visited = visited;
        m_Rollover = rollover;
    }
    void SetLinkText(const std::string& link) { m_Link = link; }
    const std::string& GetLinkText() const { return m_Link; }
    void SetVisited(bool visited) { m_IsVisited = visited; }
    bool IsVisited() const { return m_IsVisited; }
    WPixel GetNotVisitedColor() const { return m_NotVisited; }
    WPixel GetVisitedColor() const { return m_Visited; }
    WPixel GetRolloverColor() const { return m_Rollover; }
    void Emit() override;

private:
    WPixel m_NotVisited;
    WPixel m_Visited;
    WPixel m_Rollover;
    std::string m_Link;
    bool m_IsVisited = false;
};

// An image of frameCount frames side by side in one bitmap.
class XItemImage : public XItem {
public:
    // The bitmap stays the caller's.
    void SetBitmap(IBitmap bitmap) { m_Bitmap = bitmap; }
    void SetDelay(int ms) { m_Delay = ms; }
    void SetFrameCount(int frames) { m_Frames = frames > 0 ? frames : 1; }
    IBitmap GetBitmap() const { return m_Bitmap; }
    int GetDelay() const { return m_Delay; }
    int GetFrameCount() const { return m_Frames; }
    int GetFrame() const { return m_Frame; }
    void OnTimer() override;
    int GetWidth() const override;
    int GetHeight() const override;
    void OnDraw(XCanvas& canvas, int x, int y, const XRect& clip) override;

private:
    IBitmap m_Bitmap = nullptr;
    int m_Delay = 0;
    int m_Frames = 1;
    int m_Frame = 0;
};
