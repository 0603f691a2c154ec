// The desktop's keyboard layouts and input methods, which the shared
// platform does not offer: a list the host or a test sets, the layout the
// process activated, and the input-method descriptions.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/WinTypes.h"

struct HKL__;
using HKL = HKL__*;

constexpr UINT KLF_SETFORPROCESS = 0x100;

// With n 0 the number of layouts; else up to n handles into list, and how many.
int GetKeyboardLayoutList(int n, HKL* list);
// Makes the layout the process's; gives the one before, or null for an unknown one.
HKL ActivateKeyboardLayout(HKL layout, UINT flags);
BOOL ImmIsIME(HKL layout);
// The description, cut to size - 1 bytes and terminated; its length.
UINT ImmGetDescriptionA(HKL layout, LPSTR buffer, UINT size);

namespace tavrin_host {

struct KeyboardLayout {
    std::uintptr_t handle;
    bool ime;
    std::string description;  // GBK
};

// The system's layouts, in order; the first becomes the active one. Until
// set, and after a reset, the list holds the one layout 0x08040804 (no input
// method), as a desktop with only its own keyboard.
void SetKeyboardLayouts(std::vector<KeyboardLayout> layouts);
void ResetKeyboardLayouts();
HKL ActiveKeyboardLayout();
inline HKL ToHkl(std::uintptr_t value) {
    return reinterpret_cast<HKL>(value);
}

}  // namespace tavrin_host
