// The room list as the messenger's list view reads it, beside a copy that
// sorts on every call (the list's former way: sort pointers to the entries of
// a map by room id, then copy each entry once), a copy of one vector holding
// the same entries in order (what copying the entries costs from the best
// storage), and a plain memcpy of the same bytes into a new buffer (the floor:
// no copy of the entries moves fewer bytes), timed in turn in the same run so
// that all four see the same load. The cost per entry should stay flat from 100 to 100,000 entries.
// A call is timed until it returns; freeing the vector it returned is timed apart and shown beside
// it. Then the list's changes at 100 to 100,000 entries, and a room-list page arriving into a long
// list.
//
// Run: cmake --preset release && cmake --build build/release --target
// bench_quelm_room_list && taskset -c 2 build/release/bench/bench_quelm_room_list
// The per-entry table is printed after the benchmark table; bench/README.md
// has the last figures.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRoomService.h"
#include "hosts/quelm/FakeCore.h"
#include "platform/win32/WinTypes.h"
#include "quelm/ChatRoomList.h"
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

// Times `call`, then `release` (which frees what the call made) apart.
template <typename Call, typename Release>
std::pair<double, double> Seconds(Call&& call, Release&& release) {
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto returned = std::chrono::steady_clock::now();
    release();
    const auto freed = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(returned - start).count(),
            std::chrono::duration<double>(freed - returned).count()};
}

// Best times of a call and of freeing its result, in ns per entry.
struct SBest {
    double call = 1e30;
    double freed = 1e30;
    void Take(std::pair<double, double> seconds, int count) {
        call = std::min(call, seconds.first * 1e9 / count);
        freed = std::min(freed, seconds.second * 1e9 / count);
    }
};

struct SPerEntry {
    SBest ours;
    SBest sorting;
    SBest vector;
    SBest floor;
    double faults = 0;  // page faults per call of ours
};

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
std::map<std::int64_t, SPerEntry>& PerEntry() {
    static std::map<std::int64_t, SPerEntry> table;
    return table;
}

void BM_GetRoomList(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Service service(count);
    std::map<std::string, Vosk::CChatRoomListItem> items;
    for (const auto& item : service.svc->GetRoomList()) items[item.m_strRoomId] = item;
    const std::size_t bytes = sizeof(Vosk::CChatRoomListItem) * static_cast<std::size_t>(count);
    std::vector<char> source(bytes, 1);
    const std::vector<Vosk::CChatRoomListItem> inOrder = service.svc->GetRoomList();
    SPerEntry best;
    long faults = 0;
    for (auto _ : state) {
        std::vector<Vosk::CChatRoomListItem> list;
        const long faultsBefore = MinorFaults();
        const auto seconds = Seconds(
            [&] {
                list = service.svc->GetRoomList();
                benchmark::DoNotOptimize(list.data());
            },
            [&] { std::vector<Vosk::CChatRoomListItem>().swap(list); });
        faults += MinorFaults() - faultsBefore;
        best.ours.Take(seconds, count);
        best.vector.Take(Seconds(
                             [&] {
                                 list = inOrder;
                                 benchmark::DoNotOptimize(list.data());
                             },
                             [&] { std::vector<Vosk::CChatRoomListItem>().swap(list); }),
                         count);
        best.sorting.Take(Seconds(
                              [&] {
                                  list = SortingCopy(items);
                                  benchmark::DoNotOptimize(list.data());
                              },
                              [&] { std::vector<Vosk::CChatRoomListItem>().swap(list); }),
                          count);
        std::unique_ptr<char[]> copy;
        best.floor.Take(Seconds(
                            [&] {
                                copy.reset(new char[bytes]);
                                std::memcpy(copy.get(), source.data(), bytes);
                                benchmark::DoNotOptimize(copy.get());
                                benchmark::ClobberMemory();
                            },
                            [&] { copy.reset(); }),
                        count);
        state.SetIterationTime(seconds.first);
    }
    state.counters["ns/entry"] = best.ours.call;
    state.counters["sorting_ns/entry"] = best.sorting.call;
    state.counters["memcpy_ns/entry"] = best.floor.call;
    best.faults = static_cast<double>(faults) / static_cast<double>(state.iterations());
    PerEntry()[count] = best;
}
BENCHMARK(BM_GetRoomList)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same entries as the service's list, put straight into a list, and a
// fixed sequence of rooms to change, the same for every size.
struct SChanges {
    explicit SChanges(int count) {
        for (int i = 0; i < count; ++i) {
            Vosk::CChatRoomListItem item;
            item.m_strRoomId = "room-" + std::to_string(i);
            item.m_strName = "Room " + std::to_string(i);
            item.m_nType = 1;
            item.m_nMemberCount = 5;
            item.m_lastMessage.m_nId = i + 1;
            item.m_lastMessage.m_nTime = (i * 7919LL) % 100003;
            list.Put(item);
            items.push_back(item);
        }
        std::mt19937 random(kSeed);
        for (int k = 0; k < kPicks; ++k)
            picks.push_back(std::uniform_int_distribution<int>(0, count - 1)(random));
    }
    Vosk::CChatRoomListItem& Next() {
        return items[static_cast<std::size_t>(picks[next++ % kPicks])];
    }

    static constexpr unsigned kSeed = 5105;
    static constexpr int kPicks = 4096;
    Vosk::CChatRoomList list;
    std::vector<Vosk::CChatRoomListItem> items;
    std::vector<int> picks;
    std::size_t next = 0;
};

// A room's newest message arrives: its entry moves to the front.
void BM_PutNewestMessage(benchmark::State& state) {
    SChanges changes(static_cast<int>(state.range(0)));
    std::int64_t now = 200000;
    for (auto _ : state) {
        auto& item = changes.Next();
        item.m_lastMessage.m_nTime = ++now;
        changes.list.Put(item);
    }
}
BENCHMARK(BM_PutNewestMessage)->Arg(100)->Arg(10000)->Arg(100000);

// A change that keeps the entry's time (its unread count): it stays in place.
void BM_PutSameTime(benchmark::State& state) {
    SChanges changes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto& item = changes.Next();
        ++item.m_nUnread;
        changes.list.Put(item);
    }
}
BENCHMARK(BM_PutSameTime)->Arg(100)->Arg(10000)->Arg(100000);

// A room is left and joined again.
void BM_RemoveAndPutBack(benchmark::State& state) {
    SChanges changes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto& item = changes.Next();
        benchmark::DoNotOptimize(changes.list.Remove(item.m_strRoomId));
        changes.list.Put(item);
    }
}
BENCHMARK(BM_RemoveAndPutBack)->Arg(100)->Arg(10000)->Arg(100000);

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
    const SPerEntry& first = table.begin()->second;
    const auto total = [](const SBest& best) { return best.call + best.freed; };
    std::printf(
        "\nGetRoomList, ns per entry (best of interleaved calls; \"+ free\" adds freeing the "
        "vector):\n");
    std::printf("  %7s %6s %6s %7s %7s %8s %7s %6s %6s %8s %6s %6s %7s\n", "entries", "ours",
                "+ free", "sorting", "+ free", "speed-up", "+ free", "vector", "memcpy", "/memcpy",
                "vs 100", "+ free", "faults");
    for (const auto& [count, cost] : table) {
        std::printf(
            "  %7lld %6.1f %6.1f %7.1f %7.1f %7.2fx %6.2fx %6.1f %6.1f %7.2fx %5.2fx %5.2fx "
            "%7.1f\n",
            static_cast<long long>(count), cost.ours.call, total(cost.ours), cost.sorting.call,
            total(cost.sorting), cost.sorting.call / cost.ours.call,
            total(cost.sorting) / total(cost.ours), cost.vector.call, cost.floor.call,
            cost.ours.call / cost.floor.call, cost.ours.call / first.ours.call,
            total(cost.ours) / total(first.ours), cost.faults);
    }
    const auto& [lastCount, last] = *table.rbegin();
    const auto firstCount = static_cast<long long>(table.begin()->first);
    std::printf(
        "  at %lld entries, per entry: the memcpy alone costs %.2fx ours at %lld; a copy of\n"
        "  one vector of the same entries costs %.2fx what it costs at %lld; ours %.2fx\n",
        static_cast<long long>(lastCount), last.floor.call / first.ours.call, firstCount,
        last.vector.call / first.vector.call, firstCount, last.ours.call / first.ours.call);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintPerEntry();
    benchmark::Shutdown();
    return 0;
}
