// The headless chat session's request numbers and stored requests.
#include <gtest/gtest.h>

#include "hosts/quelm/FakeCore.h"

namespace {

// Checks that the fake session's request numbers step over 0 when the 16-bit counter wraps, and
// that an answer leads back to its stored request by that number.
TEST(QuelmFakeChatSession, NumbersAreNonZeroAndWrapPastZero) {
    Vosk::FakeCore core;
    core.m_chatSession.SetNextNumber(65534);
    EXPECT_EQ(core.m_chatSession.RequestPlain(), 65534);
    EXPECT_EQ(core.m_chatSession.RequestPlain(), 65535);
    EXPECT_EQ(core.m_chatSession.RequestPlain(), 1);
    core.m_chatSession.SetNextNumber(0);
    EXPECT_EQ(core.m_chatSession.RequestPlain(), 1);
}

TEST(QuelmFakeChatSession, AnswersFindTheirRequest) {
    Vosk::FakeCore core;
    const std::uint16_t n = core.m_chatSession.RequestSetFlag("r1", true);
    Tessary::CDataSet answer;
    answer.SetReqNo(n);
    const Tessary::CDataSet* request = core.m_session.GetRequestFor(&answer);
    ASSERT_NE(request, nullptr);
    // The stored request holds 27, the room id, and the flag as the number 1.
    EXPECT_EQ(request->GetAt(0).int32Val(), 27);
    EXPECT_EQ(request->GetAt(1).stringVal(), "r1");
    EXPECT_EQ(request->GetAt(2).int32Val(), 1);
    // An unmatched number gives an empty set, not a null pointer; null comes back only after
    // m_bNullRequests is switched on.
    answer.SetReqNo(static_cast<std::uint16_t>(n + 1));
    EXPECT_TRUE(core.m_session.GetRequestFor(&answer)->IsEmpty());
    core.m_session.m_bNullRequests = true;
    EXPECT_EQ(core.m_session.GetRequestFor(&answer), nullptr);
}

}  // namespace
