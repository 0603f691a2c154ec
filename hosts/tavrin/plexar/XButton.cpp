#include "hosts/tavrin/plexar/XButton.h"

int XButton::OnMouseDown(int, int, XPoint) {
    if (!IsEnabled()) return kMouseHandled;
    m_Pressed = true;
    SetCapture();
    return kMouseHandled;
}

int XButton::OnMouseUp(int, int, XPoint pt) {
    bool wasPressed = m_Pressed;
    m_Pressed = false;
    ReleaseCapture();
    if (wasPressed && IsEnabled() && GetWindowRect().Contains(pt.x, pt.y)) Click();
    return kMouseHandled;
}

void XButton::Click() {
    if (IsEnabled()) sigClick.emit();
}

void XButton::SetImages(IBitmap up, IBitmap down, IBitmap hover, IBitmap disabled) {
    m_Images = {up, down, hover, disabled};
}

void XCheckBox::Click() {
    if (!IsEnabled()) return;
    m_State = m_State ? 0 : 1;
    XButton::Click();
}
