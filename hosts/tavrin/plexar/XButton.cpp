/*
 * Turns presses and releases into clicks and paints the picture for the current state. Two picture
 * sets work together: m_ResImages holds what the button loaded and must free, m_Images what it
 * draws, which may be the caller's. A release goes through the virtual Click(), so a check box
 * flips its state before the slots of sigClick run.
 */
#include "hosts/tavrin/plexar/XButton.h"

namespace {

IBitmap LoadNamed(IResObject* res, const char* property) {
    const char* path = res ? res->GetProperty(property) : nullptr;
    return path && *path ? CImageLoader().LoadImageA(path) : nullptr;
}

}  // namespace

XButton::~XButton() {
    ReleaseAllImage();
}

int XButton::OnMouseDown(int, int, XPoint) {
    if (!IsEnabled()) return kMouseHandled;
    m_Pressed = true;
    SetCapture();
    return kMouseHandled;
}

int XButton::OnMouseUp(int, int, XPoint pt) {
    // The flag is copied and cleared before Click(), so the button is already up when the slots
    // run.
    bool wasPressed = m_Pressed;
    m_Pressed = false;
    ReleaseCapture();
    if (wasPressed && IsEnabled() && GetWindowRect().Contains(pt.x, pt.y)) Click();
    return kMouseHandled;
}

void XButton::Click() {
    if (IsEnabled()) sigClick.emit();
}

void XButton::LoadAllImage() {
    ReleaseAllImage();
    m_ResImages = {LoadNamed(m_Res, "up"), LoadNamed(m_Res, "down"), LoadNamed(m_Res, "hover"),
                   LoadNamed(m_Res, "disabled")};
    // Pictures set earlier win: the loaded ones are shown only while all four shown pictures are
    // null.
    if (!m_Images.up && !m_Images.down && !m_Images.hover && !m_Images.disabled)
        m_Images = m_ResImages;
}

void XButton::ReleaseAllImage() {
    // Shown pointers to a loaded bitmap are cleared before it is freed, so OnDraw cannot use a
    // freed one.
    for (IBitmap b : {m_ResImages.up, m_ResImages.down, m_ResImages.hover, m_ResImages.disabled}) {
        for (IBitmap* shown : {&m_Images.up, &m_Images.down, &m_Images.hover, &m_Images.disabled})
            if (b && *shown == b) *shown = nullptr;
        CImageLoader::FreeImage(b);
    }
    m_ResImages = {};
}

void XButton::OnDraw(XCanvas& canvas) {
    IBitmap picture = !IsEnabled() ? m_Images.disabled
                      : m_Pressed  ? m_Images.down
                      : m_Hover    ? m_Images.hover
                                   : m_Images.up;
    if (!picture) picture = m_Images.up;
    if (!picture) return;
    const XRect r = GetWindowRect();
    canvas.DrawImage(r.left, r.top, *picture, r, m_Alpha);
}

void XButton::SetImages(IBitmap up, IBitmap down, IBitmap hover, IBitmap disabled) {
    m_Images = {up, down, hover, disabled};
}

void XCheckBox::Click() {
    if (!IsEnabled()) return;
    m_State = m_State ? 0 : 1;
    XButton::Click();
}
