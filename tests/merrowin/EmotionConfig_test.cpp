/*
 * Loads small emotion catalogues from XML files in a scratch folder and checks what can be looked
 * up afterwards. Each test writes its own Emotion.xml, or removes it, before constructing
 * CEmotionConfig, because the constructor does the reading. A complete load sorts and groups the
 * emotions by page, while a failed one shows a message box and skips that step. Texts are held in
 * GBK, so the tests convert them before comparing.
 */
#include "merrowin/EmotionConfig.h"

#include "hosts/merrowin/xml/XMLParser.h"
#include "tests/merrowin/MerrowinFixture.h"

using namespace merrowin_test;

namespace {

class CatalogueTest : public MerrowinFixture {
protected:
    std::unique_ptr<CEmotionConfig> Load(const std::u8string& xml) {
        // The UTF-8 bytes are copied unchanged into the file, so the catalogue has to do the
        // conversion to GBK itself.
        WriteFile("data/ChatEmotion/Emotion.xml", std::string(xml.begin(), xml.end()));
        return std::make_unique<CEmotionConfig>(CataloguePath());
    }
    // Returns the texts of the message boxes shown so far, in UTF-8, so a test can check both the
    // wording and how many appeared.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : afx::MessageBoxes()) texts.push_back(Utf8(box.text));
        return texts;
    }
};

// A null list gives an empty result, so callers can compare without testing the pointer first.
std::vector<int> IndicesOf(const std::vector<const CEmotionItem*>* emotions) {
    std::vector<int> indices;
    if (emotions != nullptr)
        for (const CEmotionItem* e : *emotions) indices.push_back(e->index);
    return indices;
}

}  // namespace

TEST_F(CatalogueTest, FolderIsTheWorkingDirectoryPlusTheEmotionSubfolder) {
    EXPECT_EQ(GetEmotionFolder(), "C:\\Host\\data\\ChatEmotion\\");
}

TEST_F(CatalogueTest, PagesAndEmotionsAreReadAndIndexed) {
    // An emotion belongs to the nearest EmotionList above it, and one placed before the first list
    // goes to page 0. Here 9 falls to page 0, 5 to page 3, and 4 and 2 to page 1. Pages and
    // emotions are both out of order on purpose, to show the sorting.
    const auto catalogue = Load(
        u8R"(<EmotionConfig pageCount="3">
        <Emotion index="9" name="before" emotion="/before" path="b.gif"/>
        <EmotionList pageIndex="3" pageName="三" pagePath="p3.png" tabPath="t3.png" indexBegin="7" indexEnd="8"/>
        <Emotion index="5" name="五" emotion="/五" path="5.gif"/>
        <EmotionList pageIndex="1" pageName="一"/>
        <Emotion index="4" emotion="/四"/>
        <Emotion index="2" emotion="/二"/>
        <EmotionList pageIndex="2"/>
      </EmotionConfig>)");
    ASSERT_TRUE(catalogue->IsLoaded());
    EXPECT_TRUE(afx::MessageBoxes().empty());
    ASSERT_EQ(catalogue->GetPageCount(), 3);
    // GetPage takes a position in the sorted pages, not a page index, so position 0 holds page 1.
    // Positions outside the list give null.
    EXPECT_EQ(catalogue->GetPage(0)->pageIndex, 1);
    EXPECT_EQ(catalogue->GetPage(1)->pageIndex, 2);
    EXPECT_EQ(catalogue->GetPage(2)->pageIndex, 3);
    EXPECT_EQ(catalogue->GetPage(3), nullptr);
    EXPECT_EQ(catalogue->GetPage(-1), nullptr);
    const CEmotionPage* three = catalogue->GetPage(2);
    EXPECT_EQ(Utf8(three->pageName), "三");
    EXPECT_EQ(three->pagePath, "p3.png");
    EXPECT_EQ(three->tabPath, "t3.png");
    EXPECT_EQ(three->indexBegin, 7);
    EXPECT_EQ(three->indexEnd, 8);
    const CEmotionPage* one = catalogue->GetPage(0);
    // Attributes left out of the XML read as an empty string or as 0.
    EXPECT_EQ(one->pagePath, "");
    EXPECT_EQ(one->indexEnd, 0);

    // Unlike GetPage, this takes the page index itself, so 3 means the page with pageIndex 3.
    EXPECT_EQ(IndicesOf(catalogue->GetPageEmotions(0)), std::vector<int>{9});
    EXPECT_EQ(IndicesOf(catalogue->GetPageEmotions(3)), std::vector<int>{5});
    EXPECT_EQ(IndicesOf(catalogue->GetPageEmotions(1)), (std::vector<int>{2, 4}));
    // Page 2 exists but has no emotions, and that gives null rather than an empty list. Callers
    // must test the pointer.
    EXPECT_EQ(catalogue->GetPageEmotions(2), nullptr);
    // The first argument is the page index, the second a position in that page's sorted emotions:
    // page 1 holds 2 and 4, so position 1 is 4.
    EXPECT_EQ(catalogue->GetEmotion(1, 1)->index, 4);
    EXPECT_EQ(catalogue->GetEmotion(1, 2), nullptr);
    EXPECT_EQ(catalogue->GetEmotion(1, -1), nullptr);
    EXPECT_EQ(catalogue->GetEmotion(7, 0), nullptr);

    const CEmotionItem* five = catalogue->GetEmotion(3, 0);
    EXPECT_EQ(Utf8(five->name), "五");
    EXPECT_EQ(Utf8(five->code), "/五");
    // The wide form of the code is stored beside the GBK one, for searches in wide text.
    EXPECT_EQ(five->codeW, plat::wide(u8"/五"));
    EXPECT_EQ(five->path, "5.gif");
    const CEmotionItem* four = catalogue->GetEmotion(1, 1);
    EXPECT_EQ(four->name, "");
    EXPECT_EQ(four->path, "");
}

TEST_F(CatalogueTest, FindByCodeTakesTheFirstPrefixInIndexOrder) {
    const auto catalogue = Load(
        u8R"(<EmotionConfig>
        <Emotion index="2" emotion="/ab" path="ab.gif"/>
        <Emotion index="1" emotion="/a" path="a.gif"/>
        <Emotion index="3" emotion="/笑" path="s.gif"/>
      </EmotionConfig>)");
    const struct {
        std::u8string text;
        // The lowest index wins, not the longest code: /ab starts with both /a (index 1) and /ab
        // (index 2), so 1 is found. The code has to stand at the start of the text and be there in
        // full, so a lone slash finds nothing.
        int index;  // -1: none
    } cases[] = {{u8"/ab", 1}, {u8"/abc", 1}, {u8"/笑哈哈", 3}, {u8"/b", -1},
                 {u8"a", -1},  {u8"", -1},    {u8"/", -1}};
    for (const auto& c : cases) {
        const std::string text = plat::gbk(c.text);
        SCOPED_TRACE(Utf8(text));
        const CEmotionItem* narrow = catalogue->FindByCode(text.c_str());
        const std::u16string wideText = plat::wide(c.text);
        const CEmotionItem* wide = catalogue->FindByCodeW(wideText.c_str());
        // Compares pointers, so both searches must reach the very same item, not just equal ones.
        EXPECT_EQ(narrow, wide);
        EXPECT_EQ(narrow != nullptr ? narrow->index : -1, c.index);
    }
    EXPECT_EQ(catalogue->FindByCode(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(catalogue->FindByCodeW(static_cast<const char16_t*>(nullptr)), nullptr);
}

TEST_F(CatalogueTest, EmptyCodesNeverMatchAndEqualIndicesKeepFileOrder) {
    const auto catalogue = Load(
        u8R"(<EmotionConfig>
        <Emotion index="0" name="empty" path="e.gif"/>
        <Emotion index="4" name="first" emotion="/x" path="1.gif"/>
        <Emotion index="4" name="second" emotion="/x" path="2.gif"/>
        <Emotion index="4" name="third" emotion="/y" path="3.gif"/>
      </EmotionConfig>)");
    // Two items share index 4 and code /x. Sorting keeps their file order, so the earlier one is
    // found.
    EXPECT_EQ(catalogue->FindByCode("/x")->name, "first");
    EXPECT_EQ(catalogue->FindByCode("/y")->name, "third");
    // The item without a code sorts first, and its empty code would match this text if it were not
    // skipped.
    EXPECT_EQ(catalogue->FindByCode("hello"), nullptr);
    const auto* page = catalogue->GetPageEmotions(0);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> names;
    for (const CEmotionItem* e : *page) names.push_back(e->name);
    EXPECT_EQ(names, (std::vector<std::string>{"empty", "first", "second", "third"}));
}

TEST_F(CatalogueTest, PagesWithoutEmotionsKeepFileOrder) {
    const auto catalogue = Load(
        u8R"(<EmotionConfig>
        <EmotionList pageIndex="3"/><EmotionList pageIndex="1"/></EmotionConfig>)");
    ASSERT_EQ(catalogue->GetPageCount(), 2);
    // With no emotion in the file the pages are not sorted either, so page 3 stays ahead of page
    // 1.
    EXPECT_EQ(catalogue->GetPage(0)->pageIndex, 3);
    EXPECT_EQ(catalogue->GetPageEmotions(0), nullptr);
}

TEST_F(CatalogueTest, BadIntegersReadAsTheDefault) {
    const auto catalogue = Load(
        u8R"(<EmotionConfig>
        <EmotionList pageIndex="x1"/>
        <Emotion index="12abc" emotion="/a"/>
        <Emotion index=" 7 " emotion="/b"/>
        <Emotion index="99999999999" emotion="/c"/>
        <Emotion index="-3" emotion="/d"/>
      </EmotionConfig>)");
    EXPECT_EQ(catalogue->GetPage(0)->pageIndex, 0);
    // A number followed by letters is rejected as a whole, giving 0 and not 12. Blanks around a
    // number are accepted, a value too large for an int gives 0, and a negative one is kept.
    EXPECT_EQ(catalogue->FindByCode("/a")->index, 0);
    EXPECT_EQ(catalogue->FindByCode("/b")->index, 7);
    EXPECT_EQ(catalogue->FindByCode("/c")->index, 0);
    EXPECT_EQ(catalogue->FindByCode("/d")->index, -3);
}

TEST_F(CatalogueTest, MissingFileShowsTheFailureOnceAndLeavesTheCatalogueEmpty) {
    std::filesystem::remove(m_folder / "data/ChatEmotion/Emotion.xml");
    CEmotionConfig catalogue(CataloguePath());
    EXPECT_FALSE(catalogue.IsLoaded());
    // Comparing the whole list also proves that the box appeared just once.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"加载表情配置文件失败！"});
    EXPECT_EQ(afx::MessageBoxes()[0].type, MB_OK);
    EXPECT_EQ(catalogue.GetPageCount(), 0);
    EXPECT_EQ(catalogue.FindByCode("/a"), nullptr);
}

TEST_F(CatalogueTest, BrokenFileKeepsWhatWasReadUnindexed) {
    const auto catalogue = Load(
        u8R"(<EmotionConfig>
        <EmotionList pageIndex="2"/>
        <Emotion index="5" emotion="/b" path="b.gif"/>
        <Emotion index="1" emotion="/a" path="a.gif"/>
        <Emotion index="0" emotion="/z" </EmotionConfig>)");
    // Reading stops at the last Emotion, whose tag is never closed. The page and the two emotions
    // before it stay in the catalogue, although the load counts as failed.
    EXPECT_FALSE(catalogue->IsLoaded());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"加载表情配置文件失败！"});
    // Grouping by page happens after a complete read, so page 2 has no list here even though both
    // emotions were read beneath it.
    EXPECT_EQ(catalogue->GetPageEmotions(2), nullptr);
    ASSERT_EQ(catalogue->GetEmotionCount(), 2u);
    EXPECT_EQ(catalogue->GetEmotionAt(0)->index, 5) << "file order, not sorted";
    // The search walks the items in whatever order they are held, so it works without the sorting
    // step.
    EXPECT_EQ(catalogue->FindByCode("/a")->index, 1);
    EXPECT_EQ(catalogue->GetPageCount(), 1);
}

TEST_F(CatalogueTest, DocumentTypeAndEntitiesAreRefused) {
    WriteFile("secret.txt", "secret");
    const auto catalogue = Load(
        u8R"(<?xml version="1.0"?>
<!DOCTYPE EmotionConfig [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<EmotionConfig><Emotion index="1" emotion="/a" name="&x;"/></EmotionConfig>)");
    EXPECT_FALSE(catalogue->IsLoaded());
    // The document type already ends the load, so no emotion is stored and the entity in the name
    // attribute never becomes a value.
    EXPECT_EQ(catalogue->GetEmotionCount(), 0u);
}

TEST_F(CatalogueTest, GbkDocumentsAreConvertedToo) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"GBK\"?><EmotionConfig><Emotion index=\"1\" emotion=\"" +
        plat::gbk(u8"/笑") + "\" name=\"" + plat::gbk(u8"笑") + "\"/></EmotionConfig>";
    // Written directly because Load takes UTF-8, while this document is made of GBK bytes and says
    // so in its XML declaration.
    WriteFile("data/ChatEmotion/Emotion.xml", xml);
    CEmotionConfig catalogue(CataloguePath());
    ASSERT_TRUE(catalogue.IsLoaded());
    EXPECT_EQ(catalogue.FindByCode(plat::gbk(u8"/笑哈").c_str())->name, plat::gbk(u8"笑"));
}
