/*
 * Hands out two system cursor handles, each the address of its own byte, and keeps the cursor in
 * force in one atomic that SetCursor swaps and ResetCursor puts back to the arrow.
 */
#include "win32/Cursor.h"

#include <atomic>

namespace {

// Distinct objects give the system cursors their handles.
struct SystemCursors {
    char arrow = 0;
    char hand = 0;
};
SystemCursors g_cursors;

HCURSOR Handle(char& cursor) {
    return reinterpret_cast<HCURSOR>(&cursor);
}

std::atomic<HCURSOR> g_current{Handle(g_cursors.arrow)};

}  // namespace

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (instance) return nullptr;
    if (name == IDC_ARROW) return Handle(g_cursors.arrow);
    if (name == IDC_HAND) return Handle(g_cursors.hand);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    return g_current.exchange(cursor);
}

HCURSOR GetCursor() {
    return g_current.load();
}

namespace plat {
void ResetCursor() {
    g_current = Handle(g_cursors.arrow);
}
}  // namespace plat
