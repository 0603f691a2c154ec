/*
 * Accepts a text unless a listed word occurs in it anywhere, at position 0 too; empty words are
 * never listed.
 */
#include "hosts/ondise/RoomDataMgr.h"

CRoomDataMgr::CRoomDataMgr() = default;
CRoomDataMgr::~CRoomDataMgr() = default;

bool CRoomDataMgr::CheckIllegal(const CString& text) const {
    for (const auto& word : m_illegalWords) {
        if (text.Find(word) >= 0) return false;
    }
    return true;
}

void CRoomDataMgr::AddIllegalWord(const CString& word) {
    if (!word.IsEmpty()) m_illegalWords.push_back(word);
}
