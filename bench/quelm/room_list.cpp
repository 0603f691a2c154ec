// The room list as the messenger's list view reads it, beside a copy that
// sorts on every call (the list's former way: sort pointers to the entries of
// a map by room id, then copy each entry once), timed in turn in the same run
// so that both see the same load; and a room-list page arriving into a long
// list. The cost per entry should stay flat from 100 to 100,000 entries.
//
// Run: cmake --preset release && cmake --build build/release --target
// bench_quelm_room_list && build/release/bench/bench_quelm_room_list
// The per-entry table is printed after the benchmark table; bench/README.md
// has the last figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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

// The former GetRoomList over the same entries.
std::vector<Vosk::CChatRoomListItem> SortingCopy(
    const std::map<std::string, Vosk::CChatRoomListItem>& items) {
    std::vector<const Vosk::CChatRoomListItem*> order;
    order.reserve(items.size());
    for (const auto& [id, item] : items) order.push_back(&item);
    std::sort(
        order.begin(), order.end(),
        [](const Vosk::CChatRoomListItem* a, const Vosk::CChatRoomListItem* b) { return *a < *b; });
    std::vector<Vosk::CChatRoomListItem> out;
    out.reserve(order.size());
    for (const Vosk::CChatRoomListItem* item : order) out.push_back(*item);
    return out;
}

template <typename Call>
double Seconds(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct SPerEntry {
    double ours = 0;
    double sorting = 0;
};
std::map<std::int64_t, SPerEntry>& PerEntry() {
    static std::map<std::int64_t, SPerEntry> table;
    return table;
}

void BM_GetRoomList(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Service service(count);
    std::map<std::string, Vosk::CChatRoomListItem> items;
    for (const auto& item : service.svc->GetRoomList()) items[item.m_strRoomId] = item;
    double best = 1e30;
    double bestSorting = 1e30;
    for (auto _ : state) {
        const double seconds = Seconds([&] {
            auto list = service.svc->GetRoomList();
            benchmark::DoNotOptimize(list.data());
        });
        bestSorting = std::min(bestSorting, Seconds([&] {
                                   auto list = SortingCopy(items);
                                   benchmark::DoNotOptimize(list.data());
                               }));
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["ns/entry"] = best * 1e9 / count;
    state.counters["sorting_ns/entry"] = bestSorting * 1e9 / count;
    PerEntry()[count] = {best * 1e9 / count, bestSorting * 1e9 / count};
}
BENCHMARK(BM_GetRoomList)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_RoomListPageIntoTenThousand(benchmark::State& state) {
    Service service(10000);
    CVariantList page;
    for (int i = 0; i < 50; ++i) page.push_back(Row(i * 200, 200000 + i));
    for (auto _ : state) service.Deliver(page, 0);
}
BENCHMARK(BM_RoomListPageIntoTenThousand)->Unit(benchmark::kMicrosecond);

void PrintPerEntry() {
    const auto& table = PerEntry();
    if (table.empty()) return;
    const double first = table.begin()->second.ours;
    std::printf("\nGetRoomList, cost per entry (best of interleaved calls):\n");
    std::printf("  %8s %12s %14s %10s %12s\n", "entries", "ns/entry", "sorting copy", "speed-up",
                "vs 100");
    for (const auto& [count, cost] : table)
        std::printf("  %8lld %12.1f %14.1f %9.2fx %11.2fx\n", static_cast<long long>(count),
                    cost.ours, cost.sorting, cost.sorting / cost.ours, cost.ours / first);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintPerEntry();
    benchmark::Shutdown();
    return 0;
}
