// Feeding the look-alike watch from the host's 3521 and 548.
#include <gtest/gtest.h>

#include "OndiseFixture.h"

using namespace ondise_test;

namespace {

class LookAlikeWatch : public OndiseFixture {
protected:
    void SetUp() override {
        OndiseFixture::SetUp();
        m_roomData.GetConfigInfo()->byte9 = 1;
        User(kOwnId)->byLevel = 5;
    }
};

}  // namespace

TEST_F(LookAlikeWatch, ScanQueuesUsersBelowLevelFourImitatingTheOwnName) {
    AddUser(30001, u"主播小美的粉丝", 1, 0);
    AddUser(30002, u"真主播小美", 4, 0);  // level 4 never matches
    AddUser(30003, u"路人", 0, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_EQ(m_module->KickQueueSize(), 1u);
}

TEST_F(LookAlikeWatch, ScanNeedsTheWatchOnAndAManager) {
    AddUser(30001, u"主播小美2", 1, 0);
    m_roomData.GetConfigInfo()->byte9 = 0;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_EQ(m_module->KickQueueSize(), 0u);
    m_roomData.GetConfigInfo()->byte9 = 1;
    User(kOwnId)->byLevel = 3;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_EQ(m_module->KickQueueSize(), 0u);
    User(kOwnId)->byLevel = 4;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_EQ(m_module->KickQueueSize(), 1u);
}

TEST_F(LookAlikeWatch, UpdatesNeedLevelFiveAndAVisibleManager) {
    _STRU_USERE_ENTER_INFO changed;
    changed.i64UserID = 30001;
    changed.strNickName = u"主播小美";
    const struct {
        BYTE ownLevel;
        DWORD ownRights;
        bool queued;
    } cases[] = {{5, 0, true}, {4, 0, false}, {254, 0, false}, {6, 0x2, false}, {6, 0x1, true}};
    std::size_t expected = 0;
    for (const auto& c : cases) {
        User(kOwnId)->byLevel = c.ownLevel;
        User(kOwnId)->dwRight = c.ownRights;
        Host(MSG_USER_UPDATE, 0, 0, &changed);
        if (c.queued) ++expected;
        EXPECT_EQ(m_module->KickQueueSize(), expected) << int(c.ownLevel);
    }
    User(kOwnId)->byLevel = 6;
    User(kOwnId)->dwRight = 0;
    changed.i64UserID = kOwnId;
    Host(MSG_USER_UPDATE, 0, 0, &changed);
    EXPECT_EQ(m_module->KickQueueSize(), expected);
}
