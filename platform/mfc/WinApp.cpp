#include "mfc/WinApp.h"

namespace {
AFX_MODULE_STATE g_moduleState;
bool g_richEdit2 = false;
}  // namespace

CWinApp::CWinApp(const char16_t* appName) : m_strAppName(appName) {}

CWinApp::~CWinApp() = default;

BOOL CWinApp::InitInstance() {
    m_bInitialised = true;
    return TRUE;
}

int CWinApp::ExitInstance() {
    m_bInitialised = false;
    return 0;
}

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return &g_moduleState;
}

BOOL AfxInitRichEdit2() {
    g_richEdit2 = true;
    return TRUE;
}

bool AfxRichEdit2Initialised() {
    return g_richEdit2;
}
