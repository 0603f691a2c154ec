// The display filter (window 203): six check boxes over the display mask of
// channels 0..5, a scroll bar for the chat pane's background alpha, OK,
// two close buttons and one that opens the host's window 178.
#pragma once

#include <array>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "hosts/tavrin/plexar/XScrollBar.h"

constexpr int kFilterWndId = 203;
constexpr int kFilterBoxes = 6;
constexpr int kHostSettingsWndId = 178;
constexpr int kAlphaRangeMax = 200;

class ChannelFilterWnd : public XMainWnd {
public:
    explicit ChannelFilterWnd(int arg) : m_Arg(arg) {}

    bool IsTransparent() override { return false; }
    void SetVisible(int visible) override;

    // The owner is the chat window; it is kept only.
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id, XWindow* owner);
    // The window and the value are the chat pane's and outlive this window.
    void SetAlphaTarget(XWindow* window, int* value);

    void OnOk();
    void OnClose();
    void OnOpenHostWindow();
    void OnAlphaScroll(int position);
    XCheckBox* Box(int k) const { return k >= 1 && k <= kFilterBoxes ? m_Boxes[k - 1] : nullptr; }
    XScrollBar* ScrollBar() const { return m_ScrollBar; }

private:
    int m_Arg;
    XWindow* m_Owner = nullptr;
    XScrollBar* m_ScrollBar = nullptr;  // children of this window
    std::array<XCheckBox*, kFilterBoxes> m_Boxes{};
    XWindow* m_AlphaWindow = nullptr;
    int* m_AlphaValue = nullptr;
};
