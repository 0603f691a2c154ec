// The built libquelm.so, loaded as the messenger loads it and driven
// through its three exports only.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hosts/quelm/ChatRoomService.h"
#include "hosts/quelm/FakeCore.h"
#include "hosts/quelm/SessionPlayer.h"

namespace {

using Vosk::IChatRoomService;

// Loads the built library at run time and reaches it only through function pointers looked up by
// name, so the exports and the interfaces are tried across the library border. SetUp loads the
// library and finds the pointers, and a test then initialises the module, asks for the service and
// finalises. TearDown unloads the library, after which neither the pointers nor the service may be
// used. The tests open a room step by step, run with no core, and play a sample session from a
// text file.
class QuelmLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves undefined symbols at load time, so a missing function fails here and
        // not in the middle of a test. RTLD_LOCAL keeps the library's symbols from serving later
        // loads.
        handle = dlopen(CHAT_LIB_DIR "/libquelm.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        // dlsym returns an untyped pointer, so nothing checks that the cast matches the exported
        // function; the types must be kept in step with it.
        initialize = reinterpret_cast<Vosk::InitializeFn>(dlsym(handle, "Initialize"));
        finalize = reinterpret_cast<Vosk::FinalizeFn>(dlsym(handle, "Finalize"));
        queryService = reinterpret_cast<Vosk::QueryServiceFn>(dlsym(handle, "QueryService"));
        ASSERT_NE(initialize, nullptr);
        ASSERT_NE(finalize, nullptr);
        ASSERT_NE(queryService, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed load, and the handle is null then.
        if (handle) dlclose(handle);
    }
    IChatRoomService* Service() {
        const int id = Vosk::kChatRoomServiceId;
        return static_cast<IChatRoomService*>(queryService(&id));
    }

    void* handle = nullptr;
    Vosk::InitializeFn initialize = nullptr;
    Vosk::FinalizeFn finalize = nullptr;
    Vosk::QueryServiceFn queryService = nullptr;
};

struct Entered : Vosk::IChatRoomServiceObserver {
    std::vector<std::string> rooms;
    void OnRoomEntered(int code, const std::string& id) override {
        rooms.push_back(std::to_string(code) + ":" + id);
    }
};

TEST_F(QuelmLibrary, OpensARoomThroughTheExports) {
    Vosk::FakeCore core;
    ASSERT_TRUE(initialize(&core));
    EXPECT_EQ(core.Listeners().size(), 1u);
    const int other = 401;
    EXPECT_EQ(queryService(&other), nullptr);
    IChatRoomService* service = Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, Service());
    Entered observer;
    service->AddObserver(&observer);

    const std::uint16_t n = service->EnterRoom("g1");
    ASSERT_NE(n, 0);
    Tessary::CDataSet answer;
    answer.SetCmdId(14002);
    // The number ties the answer to the EnterRoom call above.
    answer.SetReqNo(n);
    answer.Add(0);
    Tessary::CVariantList row;
    // The row stops after type, an empty item and the name. Items beyond the end read as empty, so
    // a short row still opens the room.
    for (const Tessary::CVariant& v :
         {Tessary::CVariant(1), Tessary::CVariant(""), Tessary::CVariant("Team")}) {
        row.push_back(v);
    }
    answer.Add(row);
    core.m_session.Deliver(answer);
    ASSERT_NE(service->FindRoom("g1"), nullptr);
    EXPECT_EQ(core.m_factory.Find("g1")->m_strName, "Team");
    EXPECT_EQ(observer.rooms, (std::vector<std::string>{"0:g1"}));
    EXPECT_EQ(service->GetRoomListItem("g1").m_strName, "Team");

    // The observer and the core are locals, so the service must let go of both before the test
    // returns.
    service->RemoveObserver(&observer);
    finalize();
    EXPECT_TRUE(core.Listeners().empty());
    EXPECT_TRUE(core.m_session.Listeners().empty());
}

// Initialisation reports failure, yet a service is still handed out. Its requests return 0, the
// value that stands for nothing sent.
TEST_F(QuelmLibrary, NullCoreGivesAServiceThatSendsNothing) {
    EXPECT_FALSE(initialize(nullptr));
    IChatRoomService* service = Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->EnterRoom("g1"), 0);
    EXPECT_EQ(service->SendText("g1", "hi", "k"), 0);
    finalize();
}

TEST_F(QuelmLibrary, SampleSessionPlaysThrough) {
    std::ifstream in(CHAT_SOURCE_DIR "/samples/quelm/session.txt");
    ASSERT_TRUE(in);
    std::ostringstream out;
    int failures = 0;
    {
        // The inner block ends the player before the transcript is read and before TearDown
        // unloads the code it calls.
        Vosk::SessionPlayer player({initialize, finalize, queryService}, out);
        ASSERT_TRUE(player.Start());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) failures += player.Play(line, ++number) ? 0 : 1;
        // Kept out of the failure count because it is meant to fail; its number 99 is looked for
        // in the transcript below.
        EXPECT_FALSE(player.Play("no such action", 99));
        EXPECT_TRUE(player.Play(" \t ", 100)) << "a line of blanks is skipped";
        EXPECT_TRUE(player.Play("  # indented comment", 101));
    }
    const std::string transcript = out.str();
    EXPECT_EQ(failures, 0) << transcript;
    for (const char* expected : {"ui: list p1 \"Ann\" unread 4 last 9 at 900", "ui: unread total 7",
                                 "host: room[g1].OnTyping(u3)", "host: room[g1].Close",
                                 "ui: unread total 0", "host: observer.OnRoomEntered(0,g1)",
                                 "room g1: u3: lunch?", "error: line 99 not understood"}) {
        EXPECT_NE(transcript.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(transcript.find("OnTyping(u9)"), std::string::npos);
}

}  // namespace
