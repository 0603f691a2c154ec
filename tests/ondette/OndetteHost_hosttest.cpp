// Loads libondette.so as the older show-room host does and drives it through
// its export and its five interface slots only, in the older numbering.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/ondette/ChannelModule.h"
#include "hosts/ondette/MsgIds.h"
#include "hosts/ondette/common/DebugTrace.h"
#include "hosts/ondise/RecordingSink.h"
#include "hosts/ondise/RoomDataMgr.h"
#include "html/DHtmlDialog.h"
#include "html/HtmlView.h"
#include "mfc/Wnd.h"
#include "win32/CodePage.h"
#include "win32/Window.h"

namespace {

// Both ids go into the room's user list, and kOwnId is also its self id, so a block sent to kOwnId
// is meant for the module's own user.
constexpr INT64 kOwnId = 20001;
constexpr INT64 kPeerId = 20002;

// The older interface has no window-pointer slot.
template <class Module>
constexpr bool kHasWndPtr = requires(Module& m) { m.GetWndPtr(); };
// The check sits in a template because there a missing GetWndPtr makes the expression false;
// outside one it would be a plain compile error. The build stops if the older interface gains the
// call or the other one loses it.
static_assert(kHasWndPtr<IChannelModule> && !kHasWndPtr<ondette::IChannelModule>);

// The captured lines are GBK text, so each goes through UTF-16 to UTF-8 to be comparable with
// plain literals.
std::vector<std::string> TraceTexts() {
    std::vector<std::string> texts;
    for (const TRACE_LINE& line : CDebugTrace::Lines())
        texts.push_back(plat::WideToUtf8(plat::GbkToWide(line.strText)));
    return texts;
}

// The library and its one module object stay for the whole run, as in a host.
class OlderHost : public ::testing::Test {
protected:
    // A failed assertion returns early and leaves s_module null, which SetUp asserts on and
    // TearDown tolerates.
    static void SetUpTestSuite() {
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails with a
        // dlerror text and not in the middle of a test. RTLD_LOCAL keeps its symbols out of the
        // global scope, so the factory has to come from dlsym.
        s_handle = ::dlopen(CHAT_LIB_DIR "/libondette.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s_handle, nullptr) << ::dlerror();
        s_create =
            reinterpret_cast<ondette::PFN_CREATE_MODULE>(::dlsym(s_handle, kCreateModuleExport));
        ASSERT_NE(s_create, nullptr);
        // The self id, both users and the public chat state are set before the module gets the
        // pointer, so it starts with a filled room.
        s_roomData = new CRoomDataMgr;
        CUserInfoList& users = *s_roomData->GetUserInfoList();
        users.SetSelfID(kOwnId);
        for (auto [id, nick] : {std::pair{kOwnId, u"主播"}, std::pair{kPeerId, u"小明"}}) {
            _STRU_USERE_ENTER_INFO user;
            user.i64UserID = id;
            user.strNickName = nick;
            users.AddUser(user);
        }
        s_roomData->GetRoomInfo()->SetRoomState(kRoomStatePublicChatAllowed, 1);
        s_module = s_create(0, s_roomData);
    }

    // The module outlives each test but m_sink is a member of the test object, so every test
    // attaches its own sink again.
    void SetUp() override {
        ASSERT_NE(s_module, nullptr);
        m_sink.SetNumbering(ondette::ShowRoomId);
        s_module->SetSink(&m_sink);
        CDebugTrace::SetTraceLevel(1, false);
        CDebugTrace::ClearLines();
    }
    void TearDown() override {
        // Detaching comes before m_sink is destroyed with the test object; the module would
        // otherwise hold a dangling pointer. s_module is null once the library has been unloaded.
        if (s_module) s_module->SetSink(nullptr);
        CDebugTrace::SetTraceLevel(1, false);
    }

    HWND Window() { return s_module->GetWnd() ? s_module->GetWnd()->GetSafeHwnd() : nullptr; }

    // OnMessage is called directly, so the block only has to live for the call. The data pointer
    // is untyped: the caller must pass the structure the id expects. The default tag is the empty
    // one, which the module accepts as coming from someone else.
    void Send(WORD id, INT64 from = 0, INT64 to = 0, void* data = nullptr,
              STRU_CHANNEL_TAG tag = STRU_CHANNEL_TAG{}) {
        STRU_CHANNEL_MSG msg{id, from, to, data, tag};
        s_module->OnMessage(0, 0, &msg);
    }

    // Everything the chat views show, once their pages have loaded.
    std::u16string Shown() {
        std::u16string html;
        // Only direct children are walked, and those that are not HTML dialogs with a browser are
        // passed over. The load event is raised by hand on every call, so two calls must give the
        // same text if nothing new was shown.
        for (HWND c = ::GetWindow(Window(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            auto* view = dynamic_cast<plat::CDHtmlDialog*>(plat::GetWindowProcObject(c));
            if (!view || !view->GetBrowser()) continue;
            view->FireDocumentComplete(view->ResourceUrl());
            const plat::HtmlDocument& doc = view->GetBrowser()->Document();
            html += doc.InnerHtml(doc.Body());
        }
        return html;
    }

    // Order and repeats are kept, so two blocks with the same id count as two entries.
    std::vector<WORD> SentIds() {
        std::vector<WORD> ids;
        for (const SENT_BLOCK& block : m_sink.Blocks()) ids.push_back(block.wMsgID);
        return ids;
    }

    static void* s_handle;
    static ondette::PFN_CREATE_MODULE s_create;
    static CRoomDataMgr* s_roomData;  // lives as long as the module may ask it
    // The library owns this object and ends it on unload, so it is not deleted here and the
    // pointer must be dropped before dlclose.
    static ondette::IChannelModule* s_module;
    CRecordingSink m_sink;
};

void* OlderHost::s_handle = nullptr;
ondette::PFN_CREATE_MODULE OlderHost::s_create = nullptr;
CRoomDataMgr* OlderHost::s_roomData = nullptr;
ondette::IChannelModule* OlderHost::s_module = nullptr;

}  // namespace

// Runs first (tests run in declaration order).
TEST_F(OlderHost, CreateModuleGivesADisabledWindowAndOwnTagBlocksAreIgnored) {
    ASSERT_TRUE(::IsWindow(Window()));
    // This holds only until some test sends OMSG_ROOM_ENTERED, because the suite shares one
    // module; hence the need to run first.
    EXPECT_FALSE(::IsWindowEnabled(Window()));
    EXPECT_EQ(s_create(0, s_roomData), s_module);
    // With the module's own tag, room entry does not enable the window and the id request gets no
    // answer. The same room entry with the default tag enables it below.
    Send(ondette::OMSG_ROOM_ENTERED, 0, 0, nullptr, kModuleChannelTag);
    Send(ondette::OMSG_REQUEST_OWN_ID, 0, 0, nullptr, kModuleChannelTag);
    EXPECT_FALSE(::IsWindowEnabled(Window()));
    EXPECT_TRUE(m_sink.Blocks().empty());
    Send(ondette::OMSG_ROOM_ENTERED);
    EXPECT_TRUE(::IsWindowEnabled(Window()));
}

TEST_F(OlderHost, EachHostIdHasItsEffectOrNone) {
    STRU_MIC_CHANGE change;
    change.byChange = kMicChangeUp;
    Send(ondette::OMSG_MIC_CHANGE, 0, kOwnId, &change);
    EXPECT_EQ(SentIds(), std::vector<WORD>{MSG_MIC_UP});
    m_sink.Clear();

    STRU_CHAT_INFO line;
    line.strPrefix = u"%1对%2说：";
    line.strText = u"旧主机的一句话";
    Send(ondette::OMSG_CHAT, kPeerId, 0, &line);
    // The snapshot is taken with a known line already in it, so an unchanged text later means the
    // ids had no effect, not that the views were dead.
    const std::u16string before = Shown();
    EXPECT_NE(before.find(u"旧主机的一句话"), std::u16string::npos);

    const std::size_t windows = plat::AllWindows().size();
    CDebugTrace::SetTraceLevel(1, true);
    // Each id carries a valid chat line, so one mistaken for chat would show its text; the window
    // count would catch a popup.
    for (WORD id : {537, 540, 574, 1527, 3041}) {
        line.strText = u"不该显示";
        Send(id, kPeerId, 0, &line);
    }
    EXPECT_TRUE(CDebugTrace::Lines().empty());
    Send(ondette::OMSG_HALL_CLOSE_CHANNEL);
    // Closing the channel leaves four trace lines and nothing else: the views, the sink and the
    // window count are compared after it too.
    EXPECT_EQ(TraceTexts().size(), 4u);
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(m_sink.Blocks().empty());
    EXPECT_EQ(plat::AllWindows().size(), windows);
}

TEST_F(OlderHost, OutgoingBlocksAreNumberedTheOlderWayAndStamped) {
    Send(ondette::OMSG_ROOM_ENTERED);  // the window takes clicks from here on
    m_sink.Clear();
    Send(ondette::OMSG_REQUEST_OWN_ID);                      // 160
    STRU_CHAT_INFO probe;
    probe.byType = 11;
    probe.strPrefix = u"\n";
    probe.strFormat = u"4:|";
    Send(ondette::OMSG_CHAT, kPeerId, kOwnId, &probe);       // 3517
    STRU_HOST_LINE hostLine;
    hostLine.strText = u"主持人的话";
    Send(MSG_HOST_LINE, 0, 0, &hostLine);                    // 140
    HWND input = ::GetDlgItem(Window(), 5002);
    ASSERT_NE(input, nullptr);
    ::SetWindowTextW(input, u"我来了");
    ASSERT_TRUE(plat::DeliverInput(::GetDlgItem(Window(), 5008), WM_LBUTTONUP, 0, 0));  // 140
    ASSERT_EQ(SentIds(), (std::vector<WORD>{160, 3517, 140, 140}));
    for (const SENT_BLOCK& block : m_sink.Blocks())
        EXPECT_TRUE(IsSameChannelTag(block.ChannelTag, kModuleChannelTag)) << block.wMsgID;
    // Index 3 is the typed line; index 2 has the same id, 140, but comes from the host's line.
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(m_sink.Blocks()[3].payload).strText, u"我来了");

    // The invitation's room record keeps the tag its sender gave it.
    m_sink.Clear();
    ::SendMessageW(Window(), 11028, 0, 0);
    ASSERT_EQ(SentIds(), std::vector<WORD>{MSG_ROOM_INFO});
    EXPECT_TRUE(IsSameChannelTag(m_sink.Blocks()[0].ChannelTag, STRU_CHANNEL_TAG{}));

    m_sink.Clear();
    // The same request was answered above, so an empty sink shows that the module has let go of
    // the old pointer.
    s_module->SetSink(nullptr);
    Send(ondette::OMSG_REQUEST_OWN_ID);
    EXPECT_TRUE(m_sink.Blocks().empty());
}

// Runs last: unloading the library ends the module object and its window,
// and the module object traces its end.
TEST_F(OlderHost, UnloadingEndsTheWindowAndIsTraced) {
    // The handle is copied first because Window() goes through s_module, which is dropped before
    // the unload.
    HWND hwnd = Window();
    ASSERT_TRUE(::IsWindow(hwnd));
    s_module->SetSink(nullptr);
    s_module = nullptr;
    // Tracing must be on before dlclose, since the module object traces while the library is being
    // unloaded.
    CDebugTrace::SetTraceLevel(1, true);
    ASSERT_EQ(::dlclose(s_handle), 0);
    s_handle = nullptr;
    EXPECT_FALSE(::IsWindow(hwnd));
    const auto texts = TraceTexts();
    // Further lines may follow; only the first three are fixed, with the trailing blanks of the
    // first and third.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "threadUserCompare quit begin ");
    EXPECT_EQ(texts[1], "CompareEnterUser thread was quit...");
    EXPECT_EQ(texts[2], "threadUserCompare quit end ");
}
