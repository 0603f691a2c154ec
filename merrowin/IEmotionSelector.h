// The host's view of the emotion selector popup, and the host's listener
// that hears which emotion was picked.
#pragma once

#include "merrowin/Component.h"

class CWnd;

class IEmotionSelectListener {
public:
    virtual void OnEmotionSelected(int index, const char* code) = 0;

protected:
    ~IEmotionSelectListener() = default;
};

class IEmotionSelector : public IComponent {
public:
    virtual void SetListener(IEmotionSelectListener* listener) = 0;
    // x and y are screen coordinates; parent owns the popup.
    virtual void ShowAt(CWnd* parent, int x, int y) = 0;
    virtual void Toggle(CWnd* parent, int x, int y) = 0;
    virtual void Hide() = 0;

protected:
    ~IEmotionSelector() = default;
};
