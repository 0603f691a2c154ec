// One page of the emotion selector: draws the page's background picture
// (all its emotion icons in one image), lays the 11 × 6 cell grid over it,
// highlights the hot cell, previews it and reports a click on it.
#pragma once

#include <memory>
#include <string>

#include "merrowin/EmotionGridPreview.h"
#include "merrowin/Signal.h"
#include "mfc/Wnd.h"

class CEmotionConfig;
class CSkinToolTipCtrl;
class CxImage;

class CChatEmotionSelectWnd : public CWnd {
public:
    static constexpr COLORREF kHighlightColour = 0x00974B00;
    static constexpr UINT kPreviewId = 1000;
    // Tooltip set-up of the skin library.
    static constexpr int kTipMaxWidth = 500;
    static constexpr int kTipBehaviour = 1;

    // catalogue is kept, not owned; it outlives the grid.
    explicit CChatEmotionSelectWnd(const CEmotionConfig& catalogue);
    ~CChatEmotionSelectWnd() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The background picture, lent by the image manager; false when it has none.
    bool SetPageImage(const std::string& path);
    // The catalogue page number whose emotions the cells stand for.
    void SetPageNumber(int page) { m_page = page; }
    int GetPageNumber() const { return m_page; }
    int GetHotCell() const { return m_hot; }
    bool IsMouseTracked() const { return m_tracked; }
    const CxImage* GetPageImage() const { return m_pageImage; }

    CChatEmotionShowFloatWnd& Preview() { return m_preview; }
    // Null until the first preview.
    CSkinToolTipCtrl* ToolTip() { return m_tooltip.get(); }

    BOOL PreTranslateMessage(MSG* msg) override;

    // (page number, cell) of a click on a hot cell.
    CSignal<int, int> m_clicked;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(int x, int y);
    void OnLButtonDown();
    void OnMouseLeave();
    void OnPaint();
    // The cell under (x, y) when it holds an emotion of this page, else -1.
    int EmotionCellAt(int x, int y) const;
    void ShowPreview(int cell, int x, int y);
    void HidePreview();
    void EnsureToolTip();

    const CEmotionConfig& m_catalogue;
    CxImage* m_pageImage = nullptr;  // lent by the image manager, which keeps it
    bool m_tracked = false;
    CChatEmotionShowFloatWnd m_preview;
    std::unique_ptr<CSkinToolTipCtrl> m_tooltip;
    int m_page = 0;
    int m_hot = -1;
};
