// Structured fuzzing of incoming data sets: mostly the known command ids,
// paired with real requests, with random items nested up to four deep,
// against a service with open rooms and list entries. A host observer
// closes rooms now and then, as a messenger may. After every set: no two open
// rooms share an id, every open room is alive, the list is newest first.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRoomService.h"
#include "hosts/quelm/FakeCore.h"
#include "platform/win32/WinTypes.h"
#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/QuelmExports.h"

namespace {

using Tessary::CDataSet;
using Tessary::CVariant;
using Tessary::CVariantList;
using Tessary::CVariantMap;

// Roughly nine in ten sets draw their command from this table, because a random int would seldom
// match a known one.
constexpr int kCommands[] = {14001, 14002, 14004, 14005, 14003, 14006, 14008, 14202, 14101, 14203,
                             11014, 14901, 14102, 14107, 14921, 14911, 14201, 14103, 11012, 11906};
// These ids name the rooms and users of the set-up below, so random items can hit live state. The
// id x is in the room list but has no open room, and the empty string stands for a missing id.
const char* const kIds[] = {"g1", "g2", "p1", "me", "u2", "u3", "", "x"};
// One entry is broken JSON, so the path for text that does not parse is reached too.
const char* const kJson[] = {"{\"type\":\"input\",\"userid\":\"u2\"}",
                             "{\"type\":\"input\",\"userid\":\"me\"}", "{\"a\":[1,{\"b\":2}]}",
                             "[[[[", "{\"msg\":\"hi\"}"};

// abort works in every build, while assert would vanish under NDEBUG, and the fuzzer keeps the
// input that led to it.
void Check(bool ok) {
    if (!ok) std::abort();
}

CVariant RandomVariant(FuzzedDataProvider& in, int depth);

CVariantList RandomList(FuzzedDataProvider& in, int depth) {
    CVariantList list;
    // Elements are built one level shallower than the list, and at depth 0 the range shrinks to
    // 0..0, so the list stays empty.
    const int size = in.ConsumeIntegralInRange(0, depth > 0 ? 9 : 0);
    for (int i = 0; i < size && in.remaining_bytes() > 0; ++i) {
        list.push_back(RandomVariant(in, depth - 1));
    }
    return list;
}

CVariant RandomVariant(FuzzedDataProvider& in, int depth) {
    // Depth 0 stops the range at 9, so neither a list (10) nor a map (11) can be drawn and the
    // recursion ends. Starting at 4, containers can nest four deep around plain values. Once the
    // input is used up the draw gives 0, an empty variant.
    switch (in.ConsumeIntegralInRange(0, depth > 0 ? 11 : 9)) {
        case 0:
            return CVariant();
        case 1:
            return CVariant(in.ConsumeBool());
        case 2:
            // Small numbers around zero come up far more often this way than from the full-range
            // draws below.
            return CVariant(in.ConsumeIntegralInRange<std::int32_t>(-2, 20));
        case 3:
            return CVariant(in.ConsumeIntegral<std::int32_t>());
        case 4:
            return CVariant(in.ConsumeIntegral<std::int64_t>());
        case 5:
            return CVariant(in.ConsumeIntegral<std::uint64_t>());
        case 6:
            return CVariant(in.ConsumeFloatingPoint<double>());
        case 7:
            return CVariant(std::string(in.PickValueInArray(kIds)));
        case 8:
            return CVariant(std::string(in.PickValueInArray(kJson)));
        case 9:
            return CVariant(in.ConsumeRandomLengthString(16));
        case 10:
            return CVariant(RandomList(in, depth));
        default: {
            CVariantMap map;
            map.set(in.ConsumeRandomLengthString(4), RandomVariant(in, depth - 1));
            return CVariant(std::move(map));
        }
    }
}

// The pointer in stays null during set-up and teardown, so the observer closes rooms and takes
// input bytes only while random sets are being delivered.
struct ClosingObserver : Vosk::IChatRoomServiceObserver {
    Vosk::IChatRoomService* service = nullptr;
    FuzzedDataProvider* in = nullptr;
    void OnRoomListChanged(int) override {
        // One draw in eight goes on to close a room, and nothing is drawn once the input is used
        // up.
        if (!in || in->remaining_bytes() == 0 || in->ConsumeIntegralInRange(0, 7) != 0) return;
        const auto* rooms = service->GetRooms();
        if (rooms->empty()) return;
        Vosk::IChatRoom* room = rooms->front();
        // The room leaves the service's list before Close, since Close frees it and the pointer
        // must not be used afterwards.
        service->RemoveRoom(room);
        room->Close();
    }
};

void CheckInvariants(Vosk::CChatRoomServiceImpl& svc, Vosk::FakeCore& core) {
    std::set<std::string> ids;
    const auto alive = core.m_factory.Rooms();
    for (Vosk::IChatRoom* room : *svc.GetRooms()) {
        // Rooms are matched by address alone, so a stale pointer fails the check before GetId
        // would read through it.
        bool found = false;
        for (auto* a : alive) found = found || a == room;
        Check(found);  // a closed (freed) room never stays listed
        // insert reports false for an id already in the set, which is how a duplicate shows.
        Check(ids.insert(room->GetId()).second);
    }
    const auto list = svc.GetRoomList();
    for (std::size_t i = 1; i < list.size(); ++i) {
        // Equal times are allowed, and lists of no or one entry pass without a comparison.
        Check(list[i - 1].m_lastMessage.m_nTime >= list[i].m_lastMessage.m_nTime);
    }
    Check(svc.GetUnreadTotal() >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Vosk::FakeCore core;
    core.m_session.m_ownUser = {"me", 2};
    // The service exists only between Initialize and Finalize, so every input builds its own and
    // starts from the same state.
    if (!Initialize(&core)) return 0;
    const int id = Vosk::kChatRoomServiceId;
    auto* svc = static_cast<Vosk::CChatRoomServiceImpl*>(
        static_cast<Vosk::IChatRoomService*>(QueryService(&id)));
    ClosingObserver observer;
    observer.service = svc;
    svc->AddObserver(&observer);

    // Two open rooms and two list entries, as a logged-in messenger has.
    for (const char* room : {"g1", "p1"}) {
        CDataSet answer;
        answer.SetCmdId(14002);
        // EnterRoom returns the number of its request, and the answer carries it back so the
        // service can pair the two.
        answer.SetReqNo(svc->EnterRoom(room));
        answer.Add(CVariant(0));
        CVariantList row;
        // g1 gets 1 and p1 gets 0, the same values their rows carry in the list page below.
        row.push_back(CVariant(room[0] == 'p' ? 0 : 1));
        answer.Add(CVariant(row));
        core.m_session.Deliver(answer);
    }
    {
        CDataSet page;
        page.SetCmdId(14008);
        page.SetReqNo(svc->RequestRoomList(0, true));
        page.Add(CVariant(0));
        page.Add(CVariant(5));
        CVariantList rows;
        // Three rows are built, for g1, p1 and x, with 100, 99 and 98 in the last column.
        for (int i = 0; i < 3; ++i) {
            CVariantList row;
            const char* const ids[] = {"g1", "p1", "x"};
            for (const CVariant& v :
                 {CVariant(ids[i]), CVariant(i == 1 ? 0 : 1), CVariant("n"), CVariant(2),
                  CVariant(i == 1 ? "u2" : ""), CVariant(0), CVariant(""), CVariant(1), CVariant(0),
                  CVariant(std::int64_t{i + 1}), CVariant(0), CVariant(""), CVariant(i + 1),
                  CVariant(std::int64_t{100 - i})}) {
                row.push_back(v);
            }
            rows.push_back(CVariant(row));
        }
        page.Add(CVariant(rows));
        page.Add(CVariant(6));
        core.m_session.Deliver(page);
    }
    std::vector<std::uint16_t> numbers;
    // These seven requests are left unanswered, so random sets can arrive as their answers. With
    // the three made above they come to ten, as many as the request numbers 1 to 10 that the loop
    // favours.
    numbers.push_back(svc->RequestRoomList(0, false));
    numbers.push_back(svc->EnterRoom("g2"));
    numbers.push_back(svc->CreateRoom({"u2", "u3"}, "new"));
    numbers.push_back(svc->SyncRoom("g1"));
    numbers.push_back(svc->SendText("p1", "hi", "k"));
    numbers.push_back(svc->SetRoomFlag("g1", true));
    numbers.push_back(svc->LeaveRoom("p1"));
    observer.in = &in;

    // The first draw of each round takes at least one byte, so the loop ends for any input.
    while (in.remaining_bytes() > 0) {
        CDataSet set;
        set.SetCmdId(in.ConsumeIntegralInRange(0, 9) == 0 ? in.ConsumeIntegral<int>()
                                                          : in.PickValueInArray(kCommands));
        set.SetReqNo(in.ConsumeBool()
                         ? in.PickValueInArray<std::uint16_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                         : in.ConsumeIntegral<std::uint16_t>());
        const int items = in.ConsumeIntegralInRange(0, 10);
        for (int i = 0; i < items && in.remaining_bytes() > 0; ++i) {
            set.Add(RandomVariant(in, 4));
        }
        // OnReceive must return true for every set, including unknown commands and malformed
        // items.
        Check(svc->OnReceive(&set));
        CheckInvariants(*svc, core);
    }
    // The observer is a local object, so it is disarmed and removed before Finalize takes the
    // service down; core must still be alive at that point.
    observer.in = nullptr;
    svc->RemoveObserver(&observer);
    Finalize();
    return 0;
}
