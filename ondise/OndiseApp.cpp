#include "ondise/OndiseApp.h"

COndiseApp theApp;

namespace {
// The framework initialises a library's application once it is loaded.
[[maybe_unused]] const BOOL g_bAppInitialised = theApp.InitInstance();
}  // namespace

BOOL COndiseApp::InitInstance() {
    CWinApp::InitInstance();
    AfxInitRichEdit2();
    return TRUE;
}
