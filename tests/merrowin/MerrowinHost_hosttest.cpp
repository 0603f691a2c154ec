// Drives libmerrowin.so the way the casual-game client does: the C exports
// found with dlopen, the filter class linked by its names.
#include <dlfcn.h>

#include "merrowin/IEmotionSelector.h"
#include "merrowin/IMessageProxy.h"
#include "tests/merrowin/MerrowinFixture.h"

using namespace merrowin_test;

namespace {

using CreateProxyFn = IMessageProxy* (*)(const GUID*, DWORD);
using CreateSelectorFn = IEmotionSelector* (*)(const GUID*, DWORD);
using CountFn = int (*)(const char*, int, int, int);

// Opens the library anew for each test and looks up its three C entry points by name. A test body
// runs only if all of them were found.
class HostTest : public MerrowinFixture {
protected:
    void SetUp() override {
        MerrowinFixture::SetUp();
        // RTLD_NOW resolves every function symbol at once, so an unresolved one fails here with
        // the text of dlerror instead of at a later call.
        m_library = dlopen(CHAT_LIB_DIR "/libmerrowin.so", RTLD_NOW);
        ASSERT_NE(m_library, nullptr) << dlerror();
        m_createProxy = reinterpret_cast<CreateProxyFn>(dlsym(m_library, "CreateMessageProxy"));
        m_createSelector =
            reinterpret_cast<CreateSelectorFn>(dlsym(m_library, "CreateEmotionSelector"));
        m_count = reinterpret_cast<CountFn>(dlsym(m_library, "CountChatEmotion"));
        ASSERT_NE(m_createProxy, nullptr);
        ASSERT_NE(m_createSelector, nullptr);
        ASSERT_NE(m_count, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no library to close.
        if (m_library != nullptr) dlclose(m_library);
        MerrowinFixture::TearDown();
    }

    void* m_library = nullptr;
    CreateProxyFn m_createProxy = nullptr;
    CreateSelectorFn m_createSelector = nullptr;
    CountFn m_count = nullptr;
};

}  // namespace

TEST_F(HostTest, ProxyShowsChatHornAndQueuedLinesThroughItsSlots) {
    IMessageProxy* proxy = m_createProxy(&IID_IMessageProxy, 0x01010000);
    ASSERT_NE(proxy, nullptr);
    CSkinRichEdit edit;
    ASSERT_TRUE(edit.Create());
    ASSERT_TRUE(proxy->Attach(&edit));
    // No catalogue or filter is handed over here, yet the emotion becomes a picture and "badword"
    // is masked: a proxy from the export brings both along.
    ASSERT_TRUE(proxy->ChatLine("Tom", 12, plat::gbk(u8"ab /笑 badword").c_str()));
    ASSERT_TRUE(proxy->SmallHorn("Bob", 3, "hi"));
    ASSERT_TRUE(proxy->QueueSystemMessage("later"));
    EXPECT_EQ(DescribeLines(edit).size(), 2u);
    // The queued line is written only as the clock moves on: two lines stand before this step and
    // three after it.
    plat::AdvanceClock(1500);
    EXPECT_EQ(DescribeLines(edit),
              (std::vector<std::string>{
                  "L<12:Tom|T#ffffff:说：|T#ffffff:ab |G:smile.gif|T#ffffff: *******",
                  "L<3:Bob|G:horn_small.gif|T#00ffff:hi", "T#0000ff:【系统消息】|T#0000ff:later"}));
    EXPECT_EQ(proxy->QueryInterface(&IID_IComponent, 0x01010100), proxy);
    // Released while the edit, a local of this test, still exists.
    EXPECT_TRUE(proxy->Release());
}

TEST_F(HostTest, FactoriesRefuseWhatTheyDoNotServe) {
    // Each call has one thing wrong: the other factory's interface, another version number, or no
    // interface id.
    EXPECT_EQ(m_createProxy(&IID_IEmotionSelector, 0x01010000), nullptr);
    EXPECT_EQ(m_createProxy(&IID_IMessageProxy, 0x01020000), nullptr);
    EXPECT_EQ(m_createProxy(nullptr, 0x01010000), nullptr);
    EXPECT_EQ(m_createSelector(&IID_IMessageProxy, 0x01010000), nullptr);
    EXPECT_EQ(m_createSelector(&IID_IEmotionSelector, 0x02010000), nullptr);
}

TEST_F(HostTest, BrowserDialogMembersAreExported) {
    // These are mangled C++ names, which include the parameter types ("ii" is two ints). Changing
    // a signature changes the symbol, and programs linked against the old one no longer find it.
    for (const char* name :
         {"_ZN14CBrowserDialog9SetUpLoadEv", "_ZN14CBrowserDialog14RectifyControlEii",
          "_ZN14CBrowserDialog8DrawViewEP3CDC", "_ZN14CBrowserDialogC1Ev"}) {
        EXPECT_NE(dlsym(m_library, name), nullptr) << name;
    }
}

TEST_F(HostTest, CountChatEmotionAndTheExportedFilter) {
    // Seven codes stand in the text, but the result is 5, so it is not a plain count of the codes.
    EXPECT_EQ(m_count(plat::gbk(u8"/笑/笑/笑/笑/笑/笑/笑").c_str(), 7, 0, 0), 5);
    EXPECT_EQ(m_count(nullptr, 7, 0, 0), 0);
    CKeyWordFilter& filter = CKeyWordFilter::getSingleton();
    EXPECT_EQ(CKeyWordFilter::getSingletonPtr(), &filter);
    std::string text = "Say BADWORD";
    filter.ReplaceString(text);
    EXPECT_EQ(text, "Say *******");
    CKeyWordFilter copy(filter);
    EXPECT_TRUE(copy.HasKeyWord(plat::gbk(u8"你是坏蛋")));
}
