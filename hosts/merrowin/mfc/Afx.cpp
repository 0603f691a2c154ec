/*
 * Keeps a process-wide list of message boxes instead of showing them; each access holds the one
 * lock, and readers get a copy.
 */
#include "hosts/merrowin/mfc/Afx.h"

#include <mutex>

namespace {

std::mutex& BoxLock() {
    static std::mutex lock;
    return lock;
}

std::vector<afx::MessageBoxRecord>& Boxes() {
    static std::vector<afx::MessageBoxRecord> boxes;
    return boxes;
}

}  // namespace

int AfxMessageBox(const char* text, UINT type, UINT helpId) {
    std::lock_guard<std::mutex> hold(BoxLock());
    // A null text is stored as an empty one, since std::string cannot be built from null.
    Boxes().push_back({text != nullptr ? text : "", type, helpId});
    return IDOK;
}

namespace afx {

std::vector<MessageBoxRecord> MessageBoxes() {
    std::lock_guard<std::mutex> hold(BoxLock());
    return Boxes();
}

void ClearMessageBoxes() {
    std::lock_guard<std::mutex> hold(BoxLock());
    Boxes().clear();
}

}  // namespace afx
