/*
 * Answers keyboard-layout and input-method queries from one process-wide state, a layout list and
 * an active handle. SetKeyboardLayouts replaces both together; the other calls look a handle up in
 * the list first, so an unlisted one is never activated or described.
 */
#include "hosts/tavrin/win32extra/KeyboardLayouts.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/CodePage.h"

namespace {

// A desktop has at least its own keyboard: Chinese (PRC) with the US layout.
const tavrin_host::KeyboardLayout kDefaultLayout{0x08040804, false, ""};

struct State {
    std::vector<tavrin_host::KeyboardLayout> layouts{kDefaultLayout};
    HKL active = tavrin_host::ToHkl(kDefaultLayout.handle);
};

State& S() {
    static State state;
    return state;
}

// The pointer leads into the list itself and dies when SetKeyboardLayouts replaces it.
const tavrin_host::KeyboardLayout* Find(HKL layout) {
    for (const auto& l : S().layouts) {
        if (tavrin_host::ToHkl(l.handle) == layout) return &l;
    }
    return nullptr;
}

}  // namespace

int GetKeyboardLayoutList(int n, HKL* list) {
    const auto& layouts = S().layouts;
    if (n <= 0 || !list) return static_cast<int>(layouts.size());
    int count = std::min(n, static_cast<int>(layouts.size()));
    for (int i = 0; i < count; ++i)
        list[i] = tavrin_host::ToHkl(layouts[static_cast<std::size_t>(i)].handle);
    return count;
}

HKL ActivateKeyboardLayout(HKL layout, UINT) {
    if (!Find(layout)) return nullptr;
    HKL before = S().active;
    S().active = layout;
    return before;
}

BOOL ImmIsIME(HKL layout) {
    const auto* l = Find(layout);
    return l && l->ime ? 1 : 0;
}

UINT ImmGetDescriptionA(HKL layout, LPSTR buffer, UINT size) {
    const auto* l = Find(layout);
    if (!l || !l->ime) return 0;
    // Without a buffer the answer is the full length, terminator not counted, so a caller needs
    // one byte more.
    if (!buffer || size == 0) return static_cast<UINT>(l->description.size());
    // Size 0 was answered above, so size - 1 cannot wrap; a size of 5 leaves at most 4 bytes for
    // text.
    std::size_t n = plat::GbkCutLength(l->description, size - 1);
    std::memcpy(buffer, l->description.data(), n);
    buffer[n] = 0;
    return static_cast<UINT>(n);
}

namespace tavrin_host {

void SetKeyboardLayouts(std::vector<KeyboardLayout> layouts) {
    S().layouts = std::move(layouts);
    // An empty list leaves no active layout.
    S().active = S().layouts.empty() ? nullptr : ToHkl(S().layouts.front().handle);
}

void ResetKeyboardLayouts() {
    SetKeyboardLayouts({kDefaultLayout});
}

HKL ActiveKeyboardLayout() {
    return S().active;
}

}  // namespace tavrin_host
