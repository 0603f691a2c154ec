// Loads libondise.so as the show-room host does and drives it through its
// export and interfaces only.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include <fstream>
#include <sstream>
#include <string>

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/MsgIds.h"
#include "hosts/ondise/RecordingSink.h"
#include "hosts/ondise/RoomDataMgr.h"
#include "hosts/ondise/SessionPlayer.h"
#include "mfc/Wnd.h"
#include "win32/Files.h"
#include "win32/Window.h"

namespace {

constexpr INT64 kOwnId = 20001;

// The library and its one module object stay for the whole run, as in a host.
class LoadedModule : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_handle = ::dlopen(CHAT_LIB_DIR "/libondise.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s_handle, nullptr) << ::dlerror();
        s_create = reinterpret_cast<PFN_CREATE_MODULE>(::dlsym(s_handle, kCreateModuleExport));
        ASSERT_NE(s_create, nullptr);
        s_roomData = new CRoomDataMgr;
        s_roomData->GetUserInfoList()->SetSelfID(kOwnId);
        _STRU_USERE_ENTER_INFO own;
        own.i64UserID = kOwnId;
        own.strNickName = u"主播";
        s_roomData->GetUserInfoList()->AddUser(own);
        s_module = s_create(0, s_roomData);
    }

    void SetUp() override {
        ASSERT_NE(s_module, nullptr);
        m_sink.Clear();
        s_module->SetSink(&m_sink);
    }
    void TearDown() override {
        if (s_module) s_module->SetSink(nullptr);
    }

    HWND Window() { return s_module->GetWnd() ? s_module->GetWnd()->GetSafeHwnd() : nullptr; }

    void Send(WORD id, STRU_CHANNEL_TAG tag = STRU_CHANNEL_TAG{}, void* data = nullptr) {
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = id;
        msg.pData = data;
        msg.ChannelTag = tag;
        s_module->OnMessage(0, 0, &msg);
    }

    static void* s_handle;
    static PFN_CREATE_MODULE s_create;
    static CRoomDataMgr* s_roomData;  // lives as long as the module may ask it
    static IChannelModule* s_module;
    CRecordingSink m_sink;
};

void* LoadedModule::s_handle = nullptr;
PFN_CREATE_MODULE LoadedModule::s_create = nullptr;
CRoomDataMgr* LoadedModule::s_roomData = nullptr;
IChannelModule* LoadedModule::s_module = nullptr;

}  // namespace

// Runs first (tests run in declaration order): the window before 557.
TEST_F(LoadedModule, CreateModuleGivesADisabledParentlessWindowWithTheEveryoneTarget) {
    HWND hwnd = Window();
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(*s_module->GetWndPtr(), s_module->GetWnd());
    EXPECT_FALSE(::IsWindowEnabled(hwnd));
    EXPECT_EQ(::GetParent(hwnd), nullptr);
    HWND combo = ::GetDlgItem(hwnd, 5059);
    ASSERT_NE(combo, nullptr);
    char16_t text[16] = {};
    ::GetWindowTextW(combo, text, 16);
    EXPECT_EQ(std::u16string(text), u"大家");
    // A second call keeps the one module and the one window.
    EXPECT_EQ(s_create(0, s_roomData), s_module);
    EXPECT_EQ(Window(), hwnd);
}

TEST_F(LoadedModule, OwnTagBlocksAreNeverDispatched) {
    for (WORD id :
         {WORD{MSG_ROOM_ENTERED}, WORD{MSG_REQUEST_OWN_ID}, WORD{MSG_USER_CLICK}, WORD{3006}})
        Send(id, kModuleChannelTag);
    EXPECT_FALSE(::IsWindowEnabled(Window()));
    EXPECT_TRUE(m_sink.Blocks().empty());
    EXPECT_FALSE(plat::HasTimer(Window(), 100));
}

TEST_F(LoadedModule, RoomEnteredEnablesTheWindow) {
    Send(MSG_ROOM_ENTERED);
    EXPECT_TRUE(::IsWindowEnabled(Window()));
}

TEST_F(LoadedModule, AutoReplyTaggedBlocksAreDispatched) {
    // 1515 opens the emotion picker, whose button reports its click (4502).
    Send(MSG_EMOTION_REQUEST, kAutoReplyChannelTag);
    Send(MSG_REQUEST_OWN_ID, kAutoReplyChannelTag);
    ASSERT_EQ(m_sink.Blocks().size(), 2u);
    EXPECT_EQ(m_sink.Blocks()[0].wMsgID, MSG_CLICK_REPORT);
    EXPECT_EQ(m_sink.Blocks()[1].wMsgID, MSG_OWN_ID);
    EXPECT_EQ(m_sink.Blocks()[1].i64FromUser, kOwnId);
}

TEST_F(LoadedModule, ClickReachesTheCommandHandlerOutsideTheMap) {
    Send(MSG_USER_CLICK);
    EXPECT_TRUE(plat::HasTimer(Window(), 100));
    Send(MSG_MESSENGER_HINT_3);
    EXPECT_TRUE(m_sink.Blocks().empty());
}

TEST_F(LoadedModule, UnknownIdDoesNothing) {
    const std::size_t windows = plat::AllWindows().size();
    Send(3006);
    Send(60000);
    EXPECT_TRUE(m_sink.Blocks().empty());
    EXPECT_EQ(plat::AllWindows().size(), windows);
}

TEST_F(LoadedModule, OutgoingBlocksAreStampedAndDroppedWithoutASink) {
    // 528 to the own user with an unknown change goes to the host as id 0.
    STRU_MIC_CHANGE change;
    change.byChange = 99;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_MIC_CHANGE;
    msg.i64ToUser = kOwnId;
    msg.pData = &change;
    s_module->OnMessage(0, 0, &msg);
    ASSERT_EQ(m_sink.Blocks().size(), 1u);
    EXPECT_EQ(m_sink.Blocks()[0].wMsgID, 0);
    EXPECT_TRUE(IsSameChannelTag(m_sink.Blocks()[0].ChannelTag, kModuleChannelTag));

    s_module->SetSink(nullptr);
    Send(MSG_REQUEST_OWN_ID);
    s_module->OnMessage(0, 0, &msg);
    EXPECT_EQ(m_sink.Blocks().size(), 1u);
}

TEST_F(LoadedModule, SampleSessionPlaysToItsEnd) {
    std::ifstream file(CHAT_SOURCE_DIR "/samples/ondise/session.txt", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream session;
    session << file.rdbuf();
    std::vector<std::string> output;
    const std::string oldRoot = plat::FileRoot();
    const std::u16string oldProgram = plat::ProgramPath();
    const std::filesystem::path program =
        std::filesystem::temp_directory_path() / ("ondise-session-" + std::to_string(::getpid()));
    ASSERT_TRUE(CSessionPlayer::PrepareProgramFolder(CHAT_SOURCE_DIR "/samples/ondise",
                                                     program.string(), u"C:\\Show\\client.exe"));
    {
        // The player needs its own module: this one already exists, so the
        // session's "create" reuses it with the player's room data.
        CSessionPlayer player(s_create, [&](const std::string& line) { output.push_back(line); });
        player.RoomData().SetAppPath(u"C:\\Show");
        EXPECT_TRUE(player.PlayText(session.str())) << (output.empty() ? "" : output.back());
    }
    s_create(0, s_roomData);  // give the module back the suite's manager
    plat::SetFileRoot(oldRoot);
    plat::SetProgramPath(oldProgram);
    std::filesystem::remove_all(program);
    std::string all;
    for (const auto& line : output) all += line + "\n";
    EXPECT_NE(all.find("host <- 560 "), std::string::npos) << all;
    EXPECT_NE(all.find("host <- 1520 "), std::string::npos) << all;
    EXPECT_NE(all.find("host <- 541 "), std::string::npos) << all;
    EXPECT_NE(all.find("host <- 3517 "), std::string::npos) << all;
    // The typed line goes out once, to the peer of the private tab that the
    // private-chat request put in front; its repeat is refused and stays in the input.
    EXPECT_NE(all.find("host <- 540 from=20001 to=20004"), std::string::npos) << all;
    EXPECT_NE(all.find("input: \"大家晚上好，欢迎来捧场！\""), std::string::npos) << all;
    EXPECT_NE(all.find("window: shown, enabled, no parent, target \"大家\""), std::string::npos)
        << all;
    // While a private tab is in front the target combo shows no entry.
    EXPECT_NE(all.find("window: shown, enabled, no parent, target \"\""), std::string::npos)
        << all;
    // Enter sends; an emotion picked from its popup goes out in the line's
    // format code; a gift and a wink picked from theirs go out at once, the
    // wink privately, as the whisper box was checked for it.
    EXPECT_NE(all.find("text=\"今晚的歌真好听\""), std::string::npos) << all;
    EXPECT_NE(all.find("|0:1.png\" text=\" 送你一个笑脸\""), std::string::npos) << all;
    EXPECT_NE(all.find("host <- 554 from=20001 to=20004 tag=0,0,300,0 kind=1 private=0 value=0 "
                       "text=\"rose.png\""),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("kind=2 private=1 value=0 text=\"heart.swf\""), std::string::npos) << all;
    EXPECT_EQ(all.find("takes no clicks"), std::string::npos) << all;
    EXPECT_EQ(all.find("error"), std::string::npos) << all;
    EXPECT_EQ(all.find("is not open"), std::string::npos) << all;
}

// Runs last: unloading the library ends the module object and its window.
TEST_F(LoadedModule, UnloadingEndsTheWindow) {
    HWND hwnd = Window();
    ASSERT_TRUE(::IsWindow(hwnd));
    s_module->SetSink(nullptr);
    s_module = nullptr;
    ASSERT_EQ(::dlclose(s_handle), 0);
    s_handle = nullptr;
    EXPECT_FALSE(::IsWindow(hwnd));
}
