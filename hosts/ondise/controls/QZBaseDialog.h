// The control library's skinned dialog base: no system frame (its
// non-client area is empty), the skin's three border colours, and a repaint
// of the whole dialog on request.
#pragma once

#include <array>

#include "hosts/ondise/HostApi.h"
#include "mfc/Dialog.h"

class HOST_API CQZBaseDialog : public CDialog {
public:
    static constexpr int kBorderCount = 3;
    using BorderColors = std::array<COLORREF, kBorderCount>;

    explicit CQZBaseDialog(UINT templateId = 0, CWnd* parent = nullptr);

    // The skin the dialog takes at its set-up; a dialog that never names
    // one keeps the colours it was made with.
    void SetInitSkin(int skin) { m_nInitSkin = skin; }
    int InitSkin() const { return m_nInitSkin; }

    // The dialog's border colours, outermost first. The library keeps them
    // for the dialog, which draws its own frame with them.
    const BorderColors& GetBorderColors() const { return m_crBorders; }

    // The library's skins as the host configured them: the border colours a
    // dialog takes when its set-up names that skin. Unknown skins give the
    // default one's.
    static void SetSkinBorderColors(int skin, const BorderColors& colors);
    static BorderColors SkinBorderColors(int skin);
    static void ResetSkins();

    // Repaints the dialog and its controls at once.
    void ResetPaint();
    int ResetPaintCount() const { return m_nResetPaints; }

protected:
    // The dialog's own set-up, then the named skin's colours; without a
    // skin, the plain dialog's set-up.
    BOOL OnInitDialog() override;
    // The client area covers the whole window: 0, nothing left for a frame.
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);

private:
    static constexpr int kNoSkin = -1;
    int m_nInitSkin = kNoSkin;
    BorderColors m_crBorders;
    int m_nResetPaints = 0;
};
