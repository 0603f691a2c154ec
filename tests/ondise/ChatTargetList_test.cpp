// The recent chat targets: order, the nine-entry cap and the everyone entry.
#include "ondise/ChatTargetList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

STRU_CHAT_TARGET Target(INT64 id, const char16_t* nick) {
    STRU_CHAT_TARGET t;
    t.i64UserID = id;
    t.strNickName = nick;
    return t;
}

std::vector<INT64> Ids(const CChatTargetList& list) {
    std::vector<INT64> ids;
    for (std::size_t i = 0; i < list.Size(); ++i) ids.push_back(list.At(i)->i64UserID);
    return ids;
}

}  // namespace

TEST(ChatTargetList, StartsWithEveryoneAsAWhisperEntry) {
    CChatTargetList list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.First(), nullptr);
    list.AddEveryone();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.First()->i64UserID, 0);
    EXPECT_EQ(list.First()->strNickName, u"大家");
    EXPECT_EQ(list.First()->byFlag, 1);
    EXPECT_EQ(list.At(1), nullptr);
}

TEST(ChatTargetList, ATenthTargetDropsTheOldestButNeverEveryone) {
    // Eight users after everyone: the list is full with everyone last.
    CChatTargetList everyoneLast;
    everyoneLast.AddEveryone();
    for (INT64 id = 1; id <= 8; ++id) everyoneLast.Add(Target(id, u"u"));
    ASSERT_EQ(everyoneLast.Size(), 9u);
    everyoneLast.Add(Target(9, u"new"));
    EXPECT_EQ(Ids(everyoneLast), (std::vector<INT64>{9, 8, 7, 6, 5, 4, 3, 2, 0}))
        << "user 1, the one before everyone, goes";

    // Everyone chosen again is first; then the oldest user is last and goes.
    CChatTargetList everyoneFirst;
    everyoneFirst.AddEveryone();
    for (INT64 id = 1; id <= 8; ++id) everyoneFirst.Add(Target(id, u"u"));
    everyoneFirst.Add(*everyoneFirst.At(8));
    ASSERT_EQ(Ids(everyoneFirst), (std::vector<INT64>{0, 8, 7, 6, 5, 4, 3, 2, 1}));
    everyoneFirst.Add(Target(9, u"new"));
    EXPECT_EQ(Ids(everyoneFirst), (std::vector<INT64>{9, 0, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(everyoneFirst.First()->strNickName, u"new");
}

TEST(ChatTargetList, AUserNicknamedEveryoneNeitherEvictsNorReplacesEveryone) {
    CChatTargetList list;
    list.AddEveryone();
    list.Add(Target(5, u"大家"));
    EXPECT_EQ(Ids(list), (std::vector<INT64>{5, 0})) << "a second entry, not the everyone one";
    // Full, with the everyone entry just before the namesake at the end.
    list.Add(*list.At(1));
    for (INT64 id = 11; id <= 17; ++id) list.Add(Target(id, u"u"));
    ASSERT_EQ(Ids(list), (std::vector<INT64>{17, 16, 15, 14, 13, 12, 11, 0, 5}));
    list.Add(Target(99, u"new"));
    EXPECT_EQ(list.First()->i64UserID, 99);
    EXPECT_EQ(list.At(8)->i64UserID, 0) << "the namesake goes, everyone stays";
    EXPECT_EQ(list.Size(), 9u);
}

TEST(ChatTargetList, ChosenAgainMovesToTheFrontWithItsNewRecord) {
    CChatTargetList list;
    list.AddEveryone();
    list.Add(Target(7, u"Tom"));
    list.Add(Target(8, u"Ann"));
    STRU_CHAT_TARGET again = Target(7, u"Tom2");
    again.byFlag = 1;
    list.Add(again);
    EXPECT_EQ(Ids(list), (std::vector<INT64>{7, 8, 0}));
    EXPECT_EQ(list.First()->strNickName, u"Tom2");
    EXPECT_EQ(list.First()->byFlag, 1);
    // Adding an entry of the list itself: it is copied before it is freed.
    list.Add(*list.At(1));
    EXPECT_EQ(Ids(list), (std::vector<INT64>{8, 7, 0}));
    EXPECT_EQ(list.First()->strNickName, u"Ann");
}

TEST(ChatTargetList, RemovalAndPruningKeepEveryone) {
    CChatTargetList list;
    list.AddEveryone();
    list.Add(Target(7, u"Tom"));
    list.Add(Target(8, u"Ann"));
    list.Add(Target(9, u"Bob"));
    EXPECT_FALSE(list.Remove(0));
    EXPECT_FALSE(list.Remove(42));
    EXPECT_TRUE(list.Remove(8));
    EXPECT_EQ(Ids(list), (std::vector<INT64>{9, 7, 0}));
    // Nobody is in the room any more: only everyone stays.
    EXPECT_EQ(list.Prune([](INT64 id) { return id == 7; }), 1u);
    EXPECT_EQ(Ids(list), (std::vector<INT64>{7, 0}));
    EXPECT_EQ(list.Prune([](INT64) { return false; }), 1u);
    EXPECT_EQ(Ids(list), (std::vector<INT64>{0}));
    EXPECT_EQ(list.IndexOf(list.First()), 0);
    const STRU_CHAT_TARGET stranger;
    EXPECT_EQ(list.IndexOf(&stranger), -1);
}
