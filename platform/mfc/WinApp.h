// The framework's application object and its module state. On the desktop a
// library switches to its own framework state on every entry from its host;
// here there is one state per process, so the guard only marks the scope.
#pragma once

#include "mfc/String.h"
#include "win32/WinTypes.h"

class PLAT_API CWinApp {
public:
    explicit CWinApp(const char16_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    const CString& GetAppName() const { return m_strAppName; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    CString m_strAppName;
    bool m_bInitialised = false;
};

struct AFX_MODULE_STATE {
    int nDummy = 0;
};

PLAT_API AFX_MODULE_STATE* AfxGetStaticModuleState();

// The state the calling thread runs under (the process's one state, or the
// one a guard switched to).
PLAT_API AFX_MODULE_STATE* AfxGetModuleState();

// Scoped switch to a module's framework state; the caller's state comes back
// when the guard ends. Nothing else depends on the state here.
class PLAT_API AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevious;  // the caller's state; never owned
};

#define AFX_STATE_NAME2(line) afxManageState_##line
#define AFX_STATE_NAME(line) AFX_STATE_NAME2(line)
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 AFX_STATE_NAME(__LINE__)(state)

// Makes the rich-edit control class available to dialogs; true once done.
PLAT_API BOOL AfxInitRichEdit2();
PLAT_API bool AfxRichEdit2Initialised();
