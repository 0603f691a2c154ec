/*
 * Plays a GIF by stepping through its decoded pictures on a timer. Load fills m_picture, Play arms
 * the timer, and each WM_TIMER reaches NextFrame, which moves on, arms the timer again and tells
 * the listener. The timer belongs to a popup window made on first need, with the player as its
 * window procedure.
 */
#include "hosts/merrowin/orrinet/GifAnimate.h"

#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

const char16_t kTimerClass[] = u"OrrinetGifTimer";
constexpr UINT_PTR kFrameTimer = 1;
// Limits that keep a hostile file from taking all memory.
constexpr int kGifMaxSide = 2048;
constexpr std::size_t kGifMaxFrames = 512;
constexpr std::size_t kGifMaxBytes = 8u * 1024u * 1024u;

}  // namespace

// The window calls back into this object, so it must not outlive it.
CxGifAnimate::~CxGifAnimate() {
    if (m_timerWindow != nullptr && ::IsWindow(m_timerWindow)) ::DestroyWindow(m_timerWindow);
}

bool CxGifAnimate::Load(const std::string& path) {
    // Comes first, so that a listener told of the stop still finds the old picture and path.
    Stop();
    ++m_loadCount;
    m_path = path;
    m_frame = 0;
    m_picture = plat::Picture();
    std::string bytes;
    if (!plat::ReadWholeFile(plat::GbkToWide(path), bytes) ||
        plat::SniffPicture(bytes) != plat::PictureFormat::Gif)
        return false;
    plat::PictureLimits limits;
    limits.maxBytes = kGifMaxBytes;
    limits.maxSide = kGifMaxSide;
    limits.maxFrames = kGifMaxFrames;
    return plat::ReadPicture(bytes, limits, m_picture);
}

bool CxGifAnimate::Play(int mode) {
    // A GIF with one picture does play, but gets no timer and stays playing until Stop.
    if (m_picture.frames.empty()) return false;
    if (mode & kPlayFromStart) m_frame = 0;
    m_playing = true;
    ArmTimer();
    if ((mode & kPlayNotify) && m_listener != nullptr) m_listener->OnGifPlay(this);
    return true;
}

void CxGifAnimate::Stop() {
    if (!m_playing) return;
    m_playing = false;
    KillTimer();
    if (m_listener != nullptr) m_listener->OnGifStop(this);
}

// Without looping, three pictures go 0, 1, 2 and then stop, with 2 still shown.
void CxGifAnimate::NextFrame() {
    if (m_picture.frames.size() < 2) return;
    const int last = GetFrameCount() - 1;
    if (m_frame < last) {
        ++m_frame;
    } else if (m_loop) {
        m_frame = 0;
    } else {
        Stop();
        return;
    }
    if (m_playing) ArmTimer();
    if (m_listener != nullptr) m_listener->OnGifFrameChanged(this);
}

bool CxGifAnimate::Draw(HDC dc, int x, int y) const {
    if (dc == nullptr || m_picture.frames.empty()) return false;
    plat::DrawPicture(dc, m_picture, static_cast<std::size_t>(m_frame), x, y);
    return true;
}

void CxGifAnimate::ArmTimer() {
    if (m_picture.frames.size() < 2) return;
    if (m_timerWindow == nullptr || !::IsWindow(m_timerWindow)) {
        plat::WindowCreate wc;
        wc.className = kTimerClass;
        wc.style = WS_POPUP;
        wc.proc = this;
        m_timerWindow = plat::CreateWindowObject(wc);
        if (m_timerWindow == nullptr) return;
    }
    // Each picture has its own delay; setting the same timer id again replaces the earlier one.
    const int delay = m_picture.frames[static_cast<std::size_t>(m_frame)].delayMs;
    ::SetTimer(m_timerWindow, kFrameTimer, static_cast<UINT>(delay), nullptr);
}

void CxGifAnimate::KillTimer() {
    if (m_timerWindow != nullptr) ::KillTimer(m_timerWindow, kFrameTimer);
}

LRESULT CxGifAnimate::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_TIMER || wParam != kFrameTimer) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // The listener may destroy the player inside the call: nothing follows it.
    NextFrame();
    return 0;
}
