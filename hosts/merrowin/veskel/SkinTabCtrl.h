// Veskel's skinned tab control: a strip of tabs along the top and, below it,
// the page window of the selected tab. Each tab shows a GBK caption and an
// image; clicking a tab on the strip selects it.
#pragma once

#include <string>
#include <vector>

#include "gdi/Gdi.h"
#include "mfc/Wnd.h"

class CSkinTabCtrl : public CWnd {
public:
    static constexpr int kStripHeight = 25;
    static constexpr int kTabWidth = 60;
    static constexpr int kFontHeight = 12;
    // The frame line on the right of the page area.
    static constexpr int kFrameWidth = 1;

    struct Tab {
        std::string caption;  // GBK
        HWND page = nullptr;  // the caller's window, placed inside this control
        std::string image;    // path handed to the image manager
        int imageStates = 0;  // pictures side by side in the image: normal, hover, selected
    };

    CSkinTabCtrl() = default;
    ~CSkinTabCtrl() override = default;

    virtual BOOL Create(CWnd* parent, DWORD style, const RECT& rect, UINT id);
    // The strip's left end, middle and right end; true when the image
    // manager holds all three.
    bool LoadBackImage(const std::string& left, const std::string& middle,
                       const std::string& right);
    // Appends a tab; page becomes a child of this control and is shown when
    // its tab is selected (the first tab is selected at once). The tab's
    // position, or -1 when page is not a window.
    int AddTab(const std::string& caption, HWND page, const std::string& image, int imageStates);

    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    const Tab* GetTab(int position) const;
    int GetCurSel() const { return m_selected; }
    bool SetCurSel(int position);
    const std::vector<std::string>& GetBackImages() const { return m_backImages; }
    // The client rectangle a page occupies.
    RECT GetPageRect() const;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void LayoutPages();
    void OnPaint();
    void PaintStrip(HDC dc, int width);
    void PaintTab(HDC dc, int position);
    void OnLButtonDown(int x, int y);

    std::vector<Tab> m_tabs;
    std::vector<std::string> m_backImages;
    int m_selected = -1;
};
