// Every canned flower renders within its text, including the two entries
// whose runs are one character longer than their texts.
#include <gtest/gtest.h>

#include "ChatLineFormatter.h"
#include "ondise/FlowerTable.h"

namespace {

class FlowerRoom : public IChatLineContext {
public:
    INT64 GetSelfID() const override { return 1; }
    bool FindNickName(INT64, std::u16string& nick) const override {
        nick = u"someone";
        return true;
    }
    std::u16string GetAppPath() const override { return u"C:\\Show"; }
    bool EscapeRoomCasts() const override { return false; }
    bool ItemFileExists(const std::u16string&) const override { return true; }
};

}  // namespace

TEST(FlowerRendering, RunsNeverReachPastTheText) {
    FlowerRoom room;
    for (int n = 0; n < ondise::kFlowerCount; ++n) {
        const auto& entry = ondise::kFlowerTable[static_cast<std::size_t>(n)];
        const std::u16string text = entry.text;
        // The runs alone, without the images placed into them.
        const std::u16string code = entry.code;
        const std::u16string runsOnly = code.substr(0, code.find(u'|') + 1);
        CChatLineFormatter formatter(room);
        const auto runs = formatter.ParseFormatCode(runsOnly, EscapePass1(text), 13);
        std::size_t covered = 0;
        for (const auto& run : runs) covered += run.nLength;
        EXPECT_EQ(covered, text.size()) << "entry " << n;
        CChatLineFormatter lineFormatter(room);
        const std::u16string html =
            lineFormatter.FormatLine(13, text, 2, 1, u"%1对%2说：", entry.code);
        EXPECT_FALSE(html.empty()) << "entry " << n;
    }
}
