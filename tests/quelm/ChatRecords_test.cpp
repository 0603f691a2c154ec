// Records, the profile collector and the display-name rule.
#include "hosts/quelm/ChatRecords.h"

#include <gtest/gtest.h>

#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/ProfileCollector.h"

namespace {

using Vosk::CChatRoomServiceImpl;
using Vosk::CProfile;
using Vosk::CProfileCollector;

CProfile Profile(const std::string& id, const std::string& name) {
    CProfile p;
    p.SetUserId(id);
    p.SetName(name);
    return p;
}

// The first profile added for an id wins, and the export keeps the order of arrival, not of the
// ids: "b" comes before "a", and "B2" is lost.
TEST(QuelmProfileCollector, KeepsFirstOfEachIdInOrderAndRefusesEmptyIds) {
    CProfileCollector collector;
    EXPECT_TRUE(collector.Add(Profile("b", "B1")));
    EXPECT_TRUE(collector.Add(Profile("a", "A")));
    EXPECT_FALSE(collector.Add(Profile("b", "B2")));
    EXPECT_FALSE(collector.Add(Profile("", "nobody")));
    const auto out = collector.Export();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].GetUserId(), "b");
    EXPECT_EQ(out[0].GetName(), "B1");
    EXPECT_EQ(out[1].GetUserId(), "a");
    collector.Clear();
    EXPECT_TRUE(collector.IsEmpty());
    // Clear forgets the ids as well as the profiles, otherwise this "b" would still be refused as
    // a duplicate.
    EXPECT_TRUE(collector.Add(Profile("b", "B3")));
    EXPECT_EQ(collector.Export().at(0).GetName(), "B3");
}

TEST(QuelmRecords, ProfileKeepsTheWideNameInStep) {
    CProfile p;
    EXPECT_EQ(p.GetStatus(), 0);
    p.SetName("Li \xe6\x9d\x8e");
    EXPECT_EQ(p.GetWideName(), u"Li \u674e");
    // The cast passes the null as a C string. A null leaves the stored value as it was instead of
    // emptying it.
    p.SetName(static_cast<const char*>(nullptr));  // ignored
    EXPECT_EQ(p.GetName(), "Li \xe6\x9d\x8e");
    p.SetUserId(static_cast<const char*>(nullptr));
    p.SetImage(static_cast<const char*>(nullptr));
    EXPECT_TRUE(p.GetUserId().empty());
    CProfile copy = p;
    // The copy has its own narrow and wide names, so changing it leaves the source's pair alone.
    copy.SetName("\xf0\x9f\x98\x80");  // outside the basic plane: a surrogate pair
    EXPECT_EQ(copy.GetWideName(), u"\U0001F600");
    EXPECT_EQ(p.GetWideName(), u"Li \u674e");
    copy.Clear();
    EXPECT_TRUE(copy.GetWideName().empty());
}

TEST(QuelmRecords, ListItemDefaults) {
    Vosk::CChatRoomListItem item;
    // A lookup of an unknown room in the room list gives an item with these same values.
    EXPECT_EQ(item.m_nType, 2);
    EXPECT_TRUE(item.m_bFlag);
    EXPECT_EQ(item.m_nUnread, 0);
    EXPECT_EQ(item.m_nState, 0);
    EXPECT_EQ(item.m_lastMessage.m_nId, 0);
}

TEST(QuelmRecords, MessageCopyCopiesItsDataSet) {
    Vosk::CChatMessage m;
    ASSERT_TRUE(m.m_optionalData.FromJson(R"({"a":{"b":[1,"x"]}})"));
    Vosk::CChatMessage copy = m;
    // Replaces the value in the source after the copy was made. The copy must still reach the
    // nested "x", which shows that the two do not share the data set.
    m.m_optionalData.Set("a", Tessary::CVariant(5));
    EXPECT_EQ(copy.m_optionalData.Get("a").mapVal().get("b").listVal().at(1).stringVal(), "x");
    EXPECT_EQ(m.m_optionalData.Get("a").int32Val(), 5);
}

TEST(QuelmRecords, DisplayNamePrefersThePreferredName) {
    EXPECT_EQ(CChatRoomServiceImpl::GetDisplayNameOrder(), "p:t:b:m");
    // Each row is preferred name, fallback, shown name. Only an empty preferred name brings in the
    // fallback, and two empty names give an empty result.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"Pref", "Fall", "Pref"}, {"", "Fall", "Fall"}, {"", "", ""}, {"Pref", "", "Pref"}};
    for (const auto& [preferred, fallback, shown] : cases) {
        EXPECT_EQ(CChatRoomServiceImpl::SelectDisplayName(preferred, fallback), shown)
            << preferred << "/" << fallback;
    }
}

}  // namespace
