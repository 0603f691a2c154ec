// Orrinet's animated GIF player: loads a file, advances its pictures by
// itself on the project clock and tells its listener when to redraw.
#pragma once

#include <string>

#include "gdi/Gdi.h"
#include "gdi/Picture.h"
#include "win32/Window.h"

class CxGifAnimate;

class CxGifAnimateListener {
public:
    virtual ~CxGifAnimateListener() = default;
    virtual void OnGifPlay(CxGifAnimate* player) = 0;
    virtual void OnGifStop(CxGifAnimate* player) = 0;
    // The picture to draw has changed.
    virtual void OnGifFrameChanged(CxGifAnimate* player) = 0;
};

class CxGifAnimate : private plat::IWindowProc {
public:
    // Play mode bits: tell the listener that playing starts, and start from
    // the first picture whatever was shown before.
    static constexpr int kPlayNotify = 1;
    static constexpr int kPlayFromStart = 2;
    static constexpr int kPlayRestart = kPlayNotify | kPlayFromStart;

    CxGifAnimate() = default;
    ~CxGifAnimate() override;
    CxGifAnimate(const CxGifAnimate&) = delete;
    CxGifAnimate& operator=(const CxGifAnimate&) = delete;

    // The listener is kept, not owned; it must outlive the player or be
    // replaced first.
    void SetListener(CxGifAnimateListener* listener) { m_listener = listener; }
    void Loop(bool loop) { m_loop = loop; }
    // Reads path (a Windows-form GBK path) through the platform's picture
    // reader; the player then shows its first picture and is stopped. False,
    // with nothing to show, when the file is missing or not a GIF.
    bool Load(const std::string& path);
    // Starts advancing as mode says. Nothing to play: false.
    bool Play(int mode);
    void Stop();
    // Shows the next picture at once, as the clock would, and tells the
    // listener; at the last picture it rewinds when looping, else stops.
    void NextFrame();

    // Draws the current picture with its top left at (x, y); transparent
    // pixels are left as they are.
    bool Draw(HDC dc, int x, int y) const;
    int GetAnimateWidth() const { return m_picture.width; }
    int GetAnimateHeight() const { return m_picture.height; }

    int GetFrameCount() const { return static_cast<int>(m_picture.frames.size()); }
    int GetCurrentFrame() const { return m_frame; }
    bool IsPlaying() const { return m_playing; }
    bool IsLooping() const { return m_loop; }
    const std::string& GetPath() const { return m_path; }
    // How many times Load was called: a reload is work the caller may want to avoid.
    int GetLoadCount() const { return m_loadCount; }

private:
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void ArmTimer();
    void KillTimer();

    CxGifAnimateListener* m_listener = nullptr;
    plat::Picture m_picture;
    std::string m_path;
    HWND m_timerWindow = nullptr;
    int m_frame = 0;
    int m_loadCount = 0;
    bool m_loop = false;
    bool m_playing = false;
};
