// The room list as the messenger's list view reads it (copy and sort), and
// a room-list page arriving into a long list.
#include <benchmark/benchmark.h>

#include <string>

#include "hosts/quelm/ChatRoomService.h"
#include "hosts/quelm/FakeCore.h"
#include "platform/win32/WinTypes.h"
#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/QuelmExports.h"

namespace {

using Tessary::CDataSet;
using Tessary::CVariant;
using Tessary::CVariantList;

CVariant Row(int index, std::int64_t time) {
    CVariantList row;
    row.push_back(CVariant("room-" + std::to_string(index)));
    row.push_back(CVariant(1));
    row.push_back(CVariant("Room " + std::to_string(index)));
    row.push_back(CVariant(5));
    row.push_back(CVariant(""));
    row.push_back(CVariant(0));
    row.push_back(CVariant(""));
    row.push_back(CVariant(1));
    row.push_back(CVariant(0));
    row.push_back(CVariant(std::int64_t{index + 1}));
    row.push_back(CVariant(0));
    row.push_back(CVariant(""));
    row.push_back(CVariant(index % 3));
    row.push_back(CVariant(time));
    return CVariant(row);
}

// A service whose room list holds `count` entries with scattered times.
struct Service {
    explicit Service(int count) {
        Initialize(&core);
        const int id = Vosk::kChatRoomServiceId;
        svc = static_cast<Vosk::IChatRoomService*>(QueryService(&id));
        number = svc->RequestRoomList(0, true);
        CVariantList rows;
        for (int i = 0; i < count; ++i) rows.push_back(Row(i, (i * 7919LL) % 100003));
        Deliver(rows, 0);
    }
    ~Service() { Finalize(); }
    void Deliver(const CVariantList& rows, int code) {
        CDataSet page;
        page.SetCmdId(14008);
        page.SetReqNo(number);
        page.Add(CVariant(code));
        page.Add(CVariant(static_cast<std::int32_t>(rows.size())));
        page.Add(CVariant(rows));
        page.Add(CVariant(0));
        core.m_session.Deliver(page);
    }
    Vosk::FakeCore core;
    Vosk::IChatRoomService* svc = nullptr;
    std::uint16_t number = 0;
};

void BM_GetRoomList(benchmark::State& state) {
    Service service(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto list = service.svc->GetRoomList();
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetRoomList)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

void BM_RoomListPageIntoTenThousand(benchmark::State& state) {
    Service service(10000);
    CVariantList page;
    for (int i = 0; i < 50; ++i) page.push_back(Row(i * 200, 200000 + i));
    for (auto _ : state) service.Deliver(page, 0);
}
BENCHMARK(BM_RoomListPageIntoTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
