// The library's application object.
#pragma once

#include "mfc/WinApp.h"

class COndiseApp : public CWinApp {
public:
    COndiseApp() : CWinApp(nullptr) {}
    BOOL InitInstance() override;
};

extern COndiseApp theApp;
