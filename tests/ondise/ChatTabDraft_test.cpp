// The unsent input kept per tab.
#include "ondise/ChatTabDraft.h"

#include <gtest/gtest.h>

TEST(TabDrafts, TakenBackOnlyByTheSamePageAndOnlyOnce) {
    CTabDraftList drafts;
    drafts.Keep({7, 0, u"hello", u"code-a"});
    drafts.Keep({7, 1, u"whisper", u"code-b"});
    drafts.Keep({8, 0, u"other", u"code-c"});
    EXPECT_FALSE(drafts.Take(9, 0).has_value());
    const auto whisper = drafts.Take(7, 1);
    ASSERT_TRUE(whisper.has_value());
    EXPECT_EQ(whisper->strText, u"whisper");
    EXPECT_EQ(whisper->strFormat, u"code-b");
    EXPECT_FALSE(drafts.Take(7, 1).has_value());
    EXPECT_EQ(drafts.Size(), 2u);
    // Forgetting a user drops the first draft of that user, whatever its flag.
    EXPECT_TRUE(drafts.Forget(7));
    EXPECT_FALSE(drafts.Forget(7));
    EXPECT_FALSE(drafts.Take(7, 0).has_value());
    EXPECT_EQ(drafts.Take(8, 0)->strText, u"other");
}
