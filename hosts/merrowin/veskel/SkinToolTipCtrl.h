// Veskel's skinned tooltip: a borderless pop-up owned by a window that shows
// one GBK text at a screen point until it is hidden.
#pragma once

#include <string>

#include "gdi/Gdi.h"
#include "mfc/Wnd.h"

class CSkinToolTipCtrl : public CWnd {
public:
    // Pixels between the mouse point and the tip's top left corner, so that
    // the tip does not sit under the cursor.
    static constexpr int kCursorOffset = 16;
    static constexpr int kPadding = 4;
    static constexpr int kFontHeight = 12;

    CSkinToolTipCtrl() = default;
    ~CSkinToolTipCtrl() override = default;

    // Makes the tip's window, owned by parent and hidden.
    BOOL Create(CWnd* parent, DWORD style);

    void SetMaxTipWidth(int width) { m_maxTipWidth = width; }
    // behaviour and transparency select the skin's fade and alpha levels.
    void SetBehaviour(int behaviour) { m_behaviour = behaviour; }
    void SetTransparency(int transparency) { m_transparency = transparency; }
    void SetTooltipShadow(int dx, int dy, int size, int darkness, int sharpness, int colour);

    // Shows text (GBK) near screenPoint without taking the activation.
    void ShowHelpTooltip(const POINT& screenPoint, const std::string& text, HGDIOBJ icon = nullptr);
    void HideTooltip();
    // Lets the tip see the owner's mouse messages (it hides on a click).
    void RelayEvent(const MSG* msg);

    const std::string& GetText() const { return m_text; }
    POINT GetShownAt() const { return m_shownAt; }
    int GetMaxTipWidth() const { return m_maxTipWidth; }
    int GetBehaviour() const { return m_behaviour; }
    int GetTransparency() const { return m_transparency; }
    bool HasShadow() const { return m_shadow; }
    int GetRelayCount() const { return m_relayCount; }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnPaint();

    std::string m_text;
    POINT m_shownAt;
    int m_maxTipWidth = 0;
    int m_behaviour = 0;
    int m_transparency = 0;
    bool m_shadow = true;
    int m_relayCount = 0;
};
