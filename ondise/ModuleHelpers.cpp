/*
 * Converts wide text to bytes, tests a user's rights and maps a window rectangle into its parent.
 * The routines are independent of each other and keep no state; LineBytes alone depends on the
 * build profile and the process code page.
 */
#include "ondise/ModuleHelpers.h"

#include <array>

#include "ondise/VariantProfile.h"
#include "win32/CodePage.h"
#include "win32/Window.h"

namespace {
// Rights 0 to 3 do not follow the bit order of the others.
constexpr std::array<DWORD, 14> kRightBits = {0x2,  0x8,   0x4,   0x1,   0x10,  0x20,   0x40,
                                              0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
}  // namespace

char* WideToMultiByte(const char16_t* wide, char* buffer, int bufferSize, UINT codePage) {
    if (!wide || !buffer || bufferSize <= 0) return nullptr;
    buffer[0] = '\0';
    int written =
        ::WideCharToMultiByte(codePage, 0, wide, -1, buffer, bufferSize, nullptr, nullptr);
    // A failed conversion may leave bytes without a terminator, so the buffer is emptied again.
    if (written <= 0) {
        buffer[0] = '\0';
        return nullptr;
    }
    return buffer;
}

DWORD HasUserRight(const _STRU_USERE_ENTER_INFO* user, int right) {
    if (!user || right < 0 || right >= static_cast<int>(kRightBits.size())) return 0;
    // Right 3 tests 0x1 and right 4 tests 0x10; the result is the masked bit itself, not 1.
    return user->dwRight & kRightBits[static_cast<std::size_t>(right)];
}

std::string LineBytes(std::u16string_view text) {
    if (ondise::Profile().bAnsiCodePageText && GetACP() != CP_GBK) {
        std::string bytes;
        BOOL lossy = FALSE;
        const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, &lossy);
        // The measuring call also reports replaced characters; size 0 for a text that is not empty
        // means failure, and code page 936 takes over.
        if (!lossy && (size > 0 || text.empty())) {
            bytes.resize(static_cast<std::size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                size, nullptr, nullptr);
            return bytes;
        }
    }
    return plat::WideToGbk(text);
}

RECT WindowRectInClient(HWND window, HWND parent) {
    RECT rc{};
    ::GetWindowRect(window, &rc);
    POINT tl{rc.left, rc.top};
    POINT br{rc.right, rc.bottom};
    ::ScreenToClient(parent, &tl);
    ::ScreenToClient(parent, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}
