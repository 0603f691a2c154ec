// The control library's skinned message box. There is no one to click it:
// every box is recorded as shown, and its answer comes from a script that the
// host program or test sets (IDOK when the script is empty).
#pragma once

#include <string>
#include <vector>

#include "hosts/ondise/HostApi.h"
#include "win32/WinTypes.h"

struct KQ_MESSAGE_BOX_SHOWN {
    HWND hOwner = nullptr;
    std::u16string strText;
    std::u16string strCaption;
    UINT nStyle = 0;
};

HOST_API int KqMessageBox(HWND owner, const char16_t* text, const char16_t* caption, UINT style,
                          const char16_t* extra1, const char16_t* extra2);

namespace kq {
HOST_API void ScriptMessageBoxAnswers(std::vector<int> answers);
HOST_API const std::vector<KQ_MESSAGE_BOX_SHOWN>& ShownMessageBoxes();
HOST_API void ClearMessageBoxes();
}  // namespace kq
