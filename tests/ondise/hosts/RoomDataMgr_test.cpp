// The in-memory room data manager the host program and tests configure.
#include "hosts/ondise/RoomDataMgr.h"

#include <gtest/gtest.h>

// Fills a CRoomDataMgr through its setters and reads it back through the user list and room info
// it hands out. User id 0 stands for the own user, found through the id given to SetSelfID, and
// gives null until that user's record is added. Records keep their address when the same user is
// added again, so pointers held by callers stay good.
TEST(RoomDataMgr, UserListAnswersAsTheHostDoes) {
    CRoomDataMgr mgr;
    CUserInfoList& users = *mgr.GetUserInfoList();
    users.SetSelfID(500);
    EXPECT_EQ(users.GetUserInfo(0), nullptr);  // no own record yet
    _STRU_USERE_ENTER_INFO own;
    own.i64UserID = 500;
    own.strNickName = u"我";
    _STRU_USERE_ENTER_INFO peer;
    peer.i64UserID = 600;
    peer.byLevel = 3;
    _STRU_USERE_ENTER_INFO* ownRecord = users.AddUser(own);
    users.AddUser(peer);
    EXPECT_EQ(users.GetUserInfo(0), ownRecord);
    EXPECT_EQ(users.GetUserInfo(500), ownRecord);
    EXPECT_EQ(users.GetUserInfo(601), nullptr);
    peer.byLevel = 5;
    users.AddUser(peer);  // replaces, keeps the address and the order
    EXPECT_EQ(users.Count(), 2u);
    EXPECT_EQ(users.GetUserInfo(600)->byLevel, 5);
    // List 1 holds both users in the order they were added, and list 2 holds none.
    ASSERT_EQ(users.GetUserInfoList(1).size(), 2u);
    EXPECT_EQ(users.GetUserInfoList(1)[0], ownRecord);
    EXPECT_TRUE(users.GetUserInfoList(2).empty());
    EXPECT_TRUE(users.RemoveUser(600));
    // A second removal finds nobody and reports false.
    EXPECT_FALSE(users.RemoveUser(600));
    EXPECT_EQ(users.GetUserInfoList(0).size(), 1u);
}

TEST(RoomDataMgr, RoomStatesPropertiesAndTheTextCheck) {
    CRoomDataMgr mgr;
    CRoomInfo& room = *mgr.GetRoomInfo();
    // A state or property that was never set reads as 0.
    EXPECT_EQ(room.GetRoomState(kRoomStateGiftsAllowed), 0);
    EXPECT_EQ(room.GetRoomProperty(kRoomPropertyMode), 0u);
    room.SetRoomState(kRoomStatePublicChatAllowed, 1);
    room.SetRoomProperty(kRoomPropertyMode, 4);
    EXPECT_EQ(room.GetRoomState(kRoomStatePublicChatAllowed), 1);
    EXPECT_EQ(room.GetRoomProperty(kRoomPropertyMode), 4u);
    STRU_ROOM_SETTING_INFO topic;
    topic.strTopic = u"主题";
    room.SetRoomTopic(topic);
    EXPECT_EQ(room.GetRoomTopic().strTopic, u"主题");

    EXPECT_TRUE(mgr.CheckIllegal(u"任何话"));
    mgr.AddIllegalWord(u"");  // an empty word would refuse everything
    EXPECT_TRUE(mgr.CheckIllegal(u"任何话"));
    mgr.AddIllegalWord(u"广告");
    EXPECT_FALSE(mgr.CheckIllegal(u"来看广告啦"));
    // The word must appear unbroken: a blank between its two characters is enough to let the text
    // pass.
    EXPECT_TRUE(mgr.CheckIllegal(u"广 告"));
}
