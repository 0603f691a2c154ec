/*
 * Holds one process-wide module state and a per-thread pointer that scoped guards replace and put
 * back, beside simple flags for the application object and rich edit.
 */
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

static thread_local AFX_MODULE_STATE* t_currentState = nullptr;

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return &g_moduleState;
}

AFX_MODULE_STATE* AfxGetModuleState() {
    return t_currentState ? t_currentState : &g_moduleState;
}

// Guards nest by remembering the pointer they replaced, so they must end in reverse order on the
// thread that made them.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_pPrevious(t_currentState) {
    t_currentState = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    t_currentState = m_pPrevious;
}

BOOL AfxInitRichEdit2() {
    g_richEdit2 = true;
    return TRUE;
}

bool AfxRichEdit2Initialised() {
    return g_richEdit2;
}
