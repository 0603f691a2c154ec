// Buttons and check boxes. A click is a press and a release inside the
// button; Click() stands for one from code. A button shows the picture of its
// state: disabled, pressed, under the mouse, or up (the up one stands in for
// any that is missing).
#pragma once

#include "hosts/tavrin/plexar/Signal.h"
#include "hosts/tavrin/plexar/XWindow.h"

struct XButtonImages {
    IBitmap up = nullptr;
    IBitmap down = nullptr;
    IBitmap hover = nullptr;
    IBitmap disabled = nullptr;
};

class XButton : public XWindow {
public:
    ~XButton() override;
    int GetWindowType() override { return static_cast<int>(XWindowKind::Button); }
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseUp(int button, int flags, XPoint pt) override;
    void OnMouseEnter() override { m_Hover = true; }
    void OnMouseExit() override { m_Hover = false; }
    void OnDraw(XCanvas& canvas) override;
    // The pictures the resource names ("up", "down", "hover", "disabled"):
    // loaded and owned by the button, shown until SetImages replaces them.
    void LoadAllImage() override;
    void ReleaseAllImage() override;

    virtual void Click();
    // Pictures are the caller's; the button only shows them.
    void SetImages(IBitmap up, IBitmap down, IBitmap hover, IBitmap disabled);
    const XButtonImages& GetImages() const { return m_Images; }
    // Opacity the button is drawn with, 0..255.
    void SetAlpha(int alpha) { m_Alpha = alpha; }
    int GetAlpha() const { return m_Alpha; }

    Signal0 sigClick;

private:
    XButtonImages m_Images;
    XButtonImages m_ResImages;
    bool m_Pressed = false;
    bool m_Hover = false;
    int m_Alpha = 255;
};

class XCheckBox : public XButton {
public:
    int GetWindowType() override { return static_cast<int>(XWindowKind::CheckBox); }
    void Click() override;
    void SetState(int state) { m_State = state != 0 ? 1 : 0; }
    int GetState() const { return m_State; }

private:
    int m_State = 0;
};
