/*
 * Keeps signals and targets consistent from both sides: connections point at targets, and each
 * target's set points back at its signals. Disconnecting marks entries dead and removes the back
 * pointer, and Compact erases them once no emit is running.
 */
#include "merrowin/Signal.h"

CSlotHolder::~CSlotHolder() {
    DisconnectAll();
}

void CSlotHolder::DisconnectAll() {
    // Disconnect erases the signal from the set, so take one at a time.
    while (!m_signals.empty()) (*m_signals.begin())->Disconnect(this);
}

CSignalBase::CSignalBase() : m_alive(std::make_shared<bool>(true)) {}

CSignalBase::~CSignalBase() {
    *m_alive = false;
}

void CSignalBase::Enter(CSlotHolder* target) {
    target->m_signals.insert(this);
}

void CSignalBase::Disconnect(CSlotHolder* target) {
    if (target == nullptr) return;
    for (std::size_t i = 0; i < Size(); ++i) {
        if (At(i).target == target && At(i).live) Drop(i);
    }
    target->m_signals.erase(this);
    Compact();
}

void CSignalBase::DisconnectAll() {
    // A set, since one target may hold several connections but has a single back pointer to
    // remove.
    std::set<CSlotHolder*> targets;
    for (std::size_t i = 0; i < Size(); ++i) {
        if (!At(i).live) continue;
        targets.insert(At(i).target);
        Drop(i);
    }
    for (CSlotHolder* target : targets) target->m_signals.erase(this);
    Compact();
}

std::size_t CSignalBase::ConnectionCount() const {
    std::size_t live = 0;
    for (std::size_t i = 0; i < Size(); ++i) {
        if (At(i).live) ++live;
    }
    return live;
}

void CSignalBase::Drop(std::size_t position) {
    At(position).live = false;
}

// When an emit is running, its own call at the end does the erasing.
void CSignalBase::Compact() {
    if (m_emitDepth == 0) EraseDead();
}
