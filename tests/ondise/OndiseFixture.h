// The shared fixture of the module's unit tests: a room data manager with a
// few users, a fresh module object with its chat window, and a recording sink.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "hosts/ondise/MsgIds.h"
#include "hosts/ondise/RecordingSink.h"
#include "hosts/ondise/RoomDataMgr.h"
#include "ondise/ChatCtrl.h"
#include "ondise/RoomData.h"
#include "win32/Clock.h"
#include "win32/Window.h"

namespace ondise_test {

// The first four ids are added as users in SetUp.
constexpr INT64 kOwnId = 20001;
constexpr INT64 kPeerId = 20002;
constexpr INT64 kManagerId = 20003;
// Its rights are 0x4, the bit HasUserRight tests for right 2.
constexpr INT64 kRightTwoId = 20004;
// SetUp never adds this id, so it stands for a user the room has no record of.
constexpr INT64 kUnknownId = 29999;
constexpr int kRoomId = 88;

class OndiseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows and the clock are state shared by the process; resetting them first keeps an
        // earlier test from leaking into this one.
        plat::ResetWindows();
        plat::ResetClock();
        CUserInfoList& users = *m_roomData.GetUserInfoList();
        users.SetSelfID(kOwnId);
        AddUser(kOwnId, u"主播小美", 2, 0);
        AddUser(kPeerId, u"小明", 1, 0);
        AddUser(kManagerId, u"管理员阿强", 4, 0);
        AddUser(kRightTwoId, u"贵宾", 1, 0x4);
        m_roomData.GetRoomInfo()->SetRoomID(kRoomId);
        // Set before the module is built, so that the room data is already there during
        // construction and Create.
        g_pRoomDataMgr = &m_roomData;
        m_module = std::make_unique<CChatCtrl>();
        m_module->Create();
        m_module->SetSink(&m_sink);
        // Drops whatever was logged while the module was being created, so a test sees only the
        // calls it causes.
        Dialog().ClearLog();
    }

    void TearDown() override {
        // The module goes first, while the room data pointer and its windows still exist.
        m_module.reset();
        g_pRoomDataMgr = nullptr;
        plat::ResetWindows();
    }

    _STRU_USERE_ENTER_INFO* AddUser(INT64 id, const char16_t* nick, BYTE level, DWORD rights) {
        _STRU_USERE_ENTER_INFO user;
        user.i64UserID = id;
        user.strNickName = nick;
        user.byLevel = level;
        user.dwRight = rights;
        return m_roomData.GetUserInfoList()->AddUser(user);
    }
    _STRU_USERE_ENTER_INFO* User(INT64 id) { return m_roomData.GetUserInfoList()->GetUserInfo(id); }

    // Delivers a block from the host (tag 0 unless given).
    void Host(WORD id, INT64 from, INT64 to, void* data,
              STRU_CHANNEL_TAG tag = STRU_CHANNEL_TAG{}) {
        // The block lives on the stack and data belongs to the caller, so both are good only until
        // OnMessage returns.
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = id;
        msg.i64FromUser = from;
        msg.i64ToUser = to;
        msg.pData = data;
        msg.ChannelTag = tag;
        m_module->OnMessage(0, 0, &msg);
    }

    void Chat(INT64 from, INT64 to, int type, const char16_t* prefix, const char16_t* text,
              const char16_t* format = u"", WORD id = MSG_CHAT) {
        STRU_CHAT_INFO info;
        info.byType = static_cast<BYTE>(type);
        info.strPrefix = prefix;
        info.strText = text;
        info.strFormat = format;
        Host(id, from, to, &info);
    }

    CChatDialog& Dialog() { return m_module->ChatDialog(); }
    // These accessors return references to the live logs, not snapshots, so entries added later
    // show up in them.
    const std::vector<CHAT_LINE_CALL>& Lines() { return Dialog().Log().lines; }
    const std::vector<COMMAND_CALL>& Commands() { return Dialog().Log().commands; }
    const std::vector<SENT_BLOCK>& Sent() { return m_sink.Blocks(); }

    // Members are destroyed in reverse order, so the module declared last goes before the manager
    // and sink it was given.
    CRoomDataMgr m_roomData;
    CRecordingSink m_sink;
    std::unique_ptr<CChatCtrl> m_module;
};

}  // namespace ondise_test
