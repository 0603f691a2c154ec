// Shared fixture of the chat-room service tests: a headless messenger core,
// the module initialised with it, the service, an observer that records what
// it is told, and builders for the rows of incoming data sets.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRoomService.h"
#include "hosts/quelm/FakeCore.h"
#include "platform/win32/WinTypes.h"
#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/QuelmExports.h"

namespace quelm_test {

using Tessary::CDataSet;
using Tessary::CVariant;
using Tessary::CVariantList;
using Vosk::CChatRoomServiceImpl;
using Vosk::FakeChatRoom;
using Vosk::FakeCore;
using Vosk::IChatRoom;

inline CVariantList L(std::initializer_list<CVariant> items) {
    CVariantList list;
    for (const auto& item : items) list.push_back(item);
    return list;
}

inline CVariant I64(std::int64_t v) {
    return CVariant(v);
}

// Room row of a room-info set: 0 type, 2 name, 3 status, 5 flag, 6 value.
inline CVariant InfoRoomRow(int type, const std::string& name, int status = 0, int flag = 1,
                            std::int64_t value = 0) {
    return L({type, "", name, status, "", flag, I64(value)});
}
// Member row: 0 id, 1 fallback, 2 preferred, 3 image, 4 status.
inline CVariant MemberRow(const std::string& id, const std::string& fallback,
                          const std::string& preferred = "", const std::string& image = "",
                          int status = 0) {
    return L({id, fallback, preferred, image, status});
}
// Message row: 0 id, 1 text, 2 sender, 3 name, 4 image, 5 count, 6 kind, 7 JSON, 8 time.
inline CVariant MessageRow(std::int64_t id, const std::string& sender, std::int64_t time,
                           int kind = 0, const std::string& text = "{\"msg\":\"hi\"}",
                           const std::string& name = "", const std::string& json = "") {
    return L({I64(id), text, sender, name, "", 1, kind, json, I64(time)});
}
// Room row of a sync set: 1 name, 2 status, 4 flag, 5 value.
inline CVariant SyncRoomRow(const std::string& name, int status = 0, int flag = 1,
                            std::int64_t value = 0) {
    return L({"", name, status, "", flag, I64(value)});
}
// Member change row: 0 id, 1 operation, 2 fallback, 3 preferred, 4 image, 5 status flag.
inline CVariant ChangeRow(const std::string& id, int operation, const std::string& fallback = "",
                          const std::string& preferred = "", const std::string& image = "",
                          int statusFlag = 0) {
    return L({id, operation, fallback, preferred, image, statusFlag});
}
// Room-list row: 0 id, 1 type, 2 name, 3 members, 4 peer, 5 peer status, 6 peer image,
// 7 flag, 8 state, 9 last id, 10 kind, 11 JSON, 12 unread, 13 time.
inline CVariant ListRow(const std::string& id, std::int64_t lastId, std::int64_t time,
                        int unread = 0, const std::string& peer = "", int type = 1) {
    return L({id, type, "name-" + id, 2, peer, 0, "", 1, 0, I64(lastId), 0, "", unread, I64(time)});
}

inline CDataSet Set(int cmd, std::uint16_t reqNo, std::initializer_list<CVariant> items) {
    CDataSet set;
    set.SetCmdId(cmd);
    set.SetReqNo(reqNo);
    for (const auto& item : items) set.Add(item);
    return set;
}

// Records every notification as one line, in order.
class RecordingObserver : public Vosk::IChatRoomServiceObserver {
public:
    std::vector<std::string> calls;
    void OnRoomCreated(int code, const std::string& id) override {
        calls.push_back("N1(" + std::to_string(code) + "," + id + ")");
    }
    void OnInvitedRoomReady(const std::string& id, const std::string& inviter,
                            const Vosk::CChatMessage& first) override {
        calls.push_back("N2(" + id + "," + inviter + "," + std::to_string(first.m_nId) + ")");
    }
    void OnRoomEntered(int code, const std::string& id) override {
        calls.push_back("N3(" + std::to_string(code) + "," + id + ")");
    }
    void OnRoomListChanged(int code) override {
        calls.push_back("N4(" + std::to_string(code) + ")");
    }
    void OnRoomFlagChanged(int code, const std::string& id, bool flag) override {
        calls.push_back("N5(" + std::to_string(code) + "," + id + "," + (flag ? "1" : "0") + ")");
    }
    void OnUnreadTotalChanged() override { calls.push_back("N6"); }
    void OnRoomListOrderChanged() override { calls.push_back("N7"); }
    void OnRoomLeft(int code, const std::string& id) override {
        calls.push_back("N8(" + std::to_string(code) + "," + id + ")");
    }
    void OnRoomOpenResult(int code, const std::string& id) override {
        calls.push_back("N9(" + std::to_string(code) + "," + id + ")");
    }
    void OnRoomResult(int code, const std::string& id) override {
        calls.push_back("N10(" + std::to_string(code) + "," + id + ")");
    }
    void OnServiceNotice(int a, int b, int c) override {
        calls.push_back("N11(" + std::to_string(a) + "," + std::to_string(b) + "," +
                        std::to_string(c) + ")");
    }
};

class QuelmFixture : public ::testing::Test {
protected:
    void SetUp() override {
        core.m_factory.m_bFreeOnClose = false;  // tests read closed rooms; one test frees them
        ASSERT_TRUE(Initialize(&core));
        const int id = Vosk::kChatRoomServiceId;
        svc = static_cast<CChatRoomServiceImpl*>(
            static_cast<Vosk::IChatRoomService*>(QueryService(&id)));
        ASSERT_NE(svc, nullptr);
        svc->AddObserver(&observer);
    }
    void TearDown() override {
        svc->RemoveObserver(&observer);
        Finalize();
    }

public:
    // Delivers a set through the session, as the network layer does.
    void Deliver(CDataSet set) { core.m_session.Deliver(set); }

    // Opens a room through an enter answer carrying the given room row and rows.
    FakeChatRoom* OpenRoom(const std::string& id, int type, std::vector<CVariant> members = {},
                           std::vector<CVariant> messages = {}) {
        const std::uint16_t n = svc->EnterRoom(id);
        CVariantList memberList;
        for (auto& m : members) memberList.push_back(m);
        CVariantList messageList;
        for (auto& m : messages) messageList.push_back(m);
        Deliver(
            Set(14002, n,
                {0, InfoRoomRow(type, "room " + id), I64(5), memberList, CVariant(), messageList}));
        return core.m_factory.Find(id);
    }

    FakeCore core;
    CChatRoomServiceImpl* svc = nullptr;
    RecordingObserver observer;
};

}  // namespace quelm_test
