/*
 * Checks font enumeration, first over lists fixed by the test and then over the fonts of the
 * machine. A fixed list is global and stays until it is replaced, so the tests that set one finish
 * by removing it.
 */
#include "win32/FontList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// lParam carries the address of the caller's vector. Returning 0 at the second name stops the
// enumeration.
int Collect(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    auto* out = reinterpret_cast<std::vector<std::u16string>*>(lParam);
    out->emplace_back(lf->lfFaceName);
    return out->size() < 2 ? 1 : 0;
}

TEST(FontList, AFixedListIsEnumeratedInOrderUntilTheCallbackStops) {
    plat::SetFontFamilies(std::vector<std::u16string>{u"宋体", u"Arial", u"黑体"});
    std::vector<std::u16string> seen;
    // The result is the callback's last return value, here the 0 that stopped it before 黑体.
    EXPECT_EQ(EnumFontFamiliesW(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&seen)), 0);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"宋体", u"Arial"}));
    seen.clear();
    EnumFontFamiliesW(nullptr, u"黑体", Collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, std::vector<std::u16string>{u"黑体"});
    plat::SetFontFamilies(std::nullopt);
}

TEST(FontList, LongFamilyNamesAreCutToTheFaceBufferAtAWholeCharacter) {
    const std::u16string thirty(30, u'a');
    // The face buffer holds 31 units and a terminator. The second name is 30 letters plus a
    // surrogate pair, so a cut at 31 would split the pair and the name ends at 30.
    plat::SetFontFamilies(std::vector<std::u16string>{std::u16string(40, u'b'), thirty + u"\U00020000"});
    std::vector<std::u16string> seen;
    EnumFontFamiliesW(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<std::u16string>{std::u16string(31, u'b'), thirty}));
    plat::SetFontFamilies(std::nullopt);
}

TEST(FontList, TheDesktopListComesFromFontconfigEachFamilyOnce) {
    const std::vector<std::u16string> families = plat::FontFamilies();
    ASSERT_FALSE(families.empty()) << "fontconfig knows no font on this machine";
    std::vector<std::u16string> sorted = families;
    // Sorting puts equal names side by side, where adjacent_find can see them.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
