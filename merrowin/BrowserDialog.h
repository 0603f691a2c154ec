// The outside dialog class whose header-inline members the library exports
// for the host's sake; the module itself never calls them.
#pragma once

#include "merrowin/MerrowinApi.h"

class CDC;

class MERROWIN_CLASS CBrowserDialog {
public:
    CBrowserDialog();
    void SetUpLoad();
    void RectifyControl(int cx, int cy);
    void DrawView(CDC* dc);
    bool IsUpLoad() const { return m_upLoad; }

private:
    bool m_upLoad = false;
};
