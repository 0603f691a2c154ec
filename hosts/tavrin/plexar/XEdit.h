// A one-line text edit. Enter emits sigEnter; typed characters are appended
// up to the length limit (in bytes; a double-byte character is never split).
#pragma once

#include "hosts/tavrin/plexar/Signal.h"
#include "hosts/tavrin/plexar/XWindow.h"

constexpr int kKeyEnter = 13;
constexpr int kKeyTab = 9;
constexpr int kKeyBack = 8;

class XEdit : public XWindow {
public:
    int GetWindowType() override { return static_cast<int>(XWindowKind::Edit); }
    int OnKeyDown(int key, int modifiers) override;
    int OnChar(int ch, int modifiers) override;
    int OnMouseDown(int button, int flags, XPoint pt) override;

    void SetMaxLength(int bytes) { m_MaxLength = bytes; }
    int GetMaxLength() const { return m_MaxLength; }
    void SetTextColor(WPixel color) { m_TextColor = color; }
    WPixel GetTextColor() const { return m_TextColor; }

    Signal0 sigEnter;

private:
    int m_MaxLength = 1024;
    WPixel m_TextColor{255, 255, 255};
};
