// The renderer's questions answered by the room data manager.
#pragma once

#include "ChatLineFormatter.h"

class CRoomDataMgr;

class CRoomLineContext : public IChatLineContext {
public:
    // The manager is the host's and outlives the line being rendered; null
    // answers as an empty room.
    explicit CRoomLineContext(CRoomDataMgr* manager) : m_pManager(manager) {}

    INT64 GetSelfID() const override;
    bool FindNickName(INT64 id, std::u16string& nick) const override;
    std::u16string GetAppPath() const override;
    bool EscapeRoomCasts() const override;
    bool ItemFileExists(const std::u16string& path) const override;

private:
    CRoomDataMgr* m_pManager;
};
