// The 46 × 46 preview of the hot emotion: a framed window that plays the
// emotion's animation centred in it.
#pragma once

#include <string>

#include "hosts/merrowin/orrinet/GifAnimate.h"
#include "mfc/Wnd.h"

class CChatEmotionShowFloatWnd : public CWnd, public CxGifAnimateListener {
public:
    static constexpr COLORREF kBorderColour = 0x00FF0000;
    static constexpr COLORREF kBackgroundColour = 0x00FFFFFF;
    static constexpr int kPlayMode = CxGifAnimate::kPlayRestart;

    CChatEmotionShowFloatWnd();
    ~CChatEmotionShowFloatWnd() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Plays the GIF at path (relative, GBK) from its first picture, looping.
    void SetGif(const std::string& path);

    CxGifAnimate& Player() { return m_player; }
    const CxGifAnimate& Player() const { return m_player; }

    void OnGifPlay(CxGifAnimate* player) override;
    void OnGifStop(CxGifAnimate* player) override;
    void OnGifFrameChanged(CxGifAnimate* player) override;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnPaint();

    CxGifAnimate m_player;
};
