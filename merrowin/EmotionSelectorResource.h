// The module's resources as the framework reaches them: the resource handle
// names the module whose dialog templates the next creation reads. The
// selector's popup is template 150 of this module, so the build switches
// the handle to the module and back.
#pragma once

#include <vector>

#include "win32/WinTypes.h"

class CEmotionSelectorResources {
public:
    static constexpr UINT kSelectorDialog = 150;

    // The module handle of this library and of the program.
    static HINSTANCE ModuleHandle();
    static HINSTANCE ProgramHandle();
    // The current resource handle (the program's until switched).
    static HINSTANCE Current();
    static void Set(HINSTANCE handle);
    // Every Set since the last clear, oldest first: what a test observes.
    static const std::vector<HINSTANCE>& History();
    static void ClearHistory();

    // Puts the module's popup template (pop-up, clip siblings and children,
    // system menu, no caption, no controls) where the dialog creation finds
    // it; only while the resource handle names this module.
    static bool RegisterSelectorDialog();
};

// Switches the resource handle to this module for its scope and gives the
// previous handle back on every way out.
class CEmotionSelectorResourceScope {
public:
    CEmotionSelectorResourceScope();
    ~CEmotionSelectorResourceScope();
    CEmotionSelectorResourceScope(const CEmotionSelectorResourceScope&) = delete;
    CEmotionSelectorResourceScope& operator=(const CEmotionSelectorResourceScope&) = delete;

private:
    HINSTANCE m_previous;
};
