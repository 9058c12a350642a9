/*
 * Reads the two clocks and builds the loop timings on them. Each round's wall time is divided by
 * its passes and the median taken, so a few disturbed rounds hardly move the result. CPU time is
 * summed over all rounds before dividing, because its clock is too coarse for a single one.
 */
#include "bench_timing.h"

#include <windows.h>

#include <algorithm>

namespace haulwyn::bench {
namespace {

// Asked for once and kept, as the frequency is fixed while the system runs.
std::int64_t counterFrequency() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<std::int64_t>(f.QuadPart);
    }();
    return frequency;
}

std::int64_t fileTimeNs(const FILETIME& t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return static_cast<std::int64_t>(v.QuadPart) * 100;  // 100 ns units
}

}  // namespace

std::int64_t wallNs() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // At 10 MHz, ticks times 1e9 would leave the 64-bit range after about 15 minutes; the
    // remainder stays below f, so its product stays under 1e16.
    const std::int64_t f = counterFrequency();
    // Split so that the product cannot overflow after a long uptime.
    return now.QuadPart / f * 1'000'000'000 + now.QuadPart % f * 1'000'000'000 / f;
}

std::int64_t threadCpuNs() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    return fileTimeNs(kernel) + fileTimeNs(user);
}

double median(std::vector<double>& values) { return percentile(values, 0.5); }

double percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    // Rounds to the nearest rank, so fraction must lie within 0 to 1. The median of four values is
    // at 0.5 * 3 + 0.5 = 2, the upper of the middle two, not their mean.
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

LoopTiming timeLoop(int rounds, int perRound, const std::function<void(int)>& op) {
    std::vector<double> perOp;
    perOp.reserve(static_cast<std::size_t>(rounds));
    // Runs on across rounds, so op sees each index from 0 to rounds * perRound - 1 once.
    int n = 0;
    const std::int64_t cpu0 = threadCpuNs();
    for (int r = 0; r < rounds; ++r) {
        const std::int64_t t0 = wallNs();
        for (int i = 0; i < perRound; ++i) op(n++);
        perOp.push_back(static_cast<double>(wallNs() - t0) / perRound);
    }
    const std::int64_t cpu = threadCpuNs() - cpu0;
    LoopTiming timing;
    timing.wallNsPerOp = median(perOp);
    timing.cpuNsPerOp = static_cast<double>(cpu) / (static_cast<double>(rounds) * perRound);
    return timing;
}

std::vector<LoopTiming> timeLoopsInTurns(int rounds, int perRound,
                                         const std::vector<std::function<void(int)>>& ops) {
    std::vector<std::vector<double>> perOp(ops.size());
    std::vector<std::int64_t> cpu(ops.size(), 0);
    // Shared by the operations: with two of them and perRound 10, the first gets 0-9, the second
    // 10-19, then the first 20-29.
    int n = 0;
    for (int r = 0; r < rounds; ++r)
        for (std::size_t k = 0; k < ops.size(); ++k) {
            // The CPU clock is read outside the wall-clock pair, so its cost stays out of the wall
            // time.
            const std::int64_t cpu0 = threadCpuNs();
            const std::int64_t t0 = wallNs();
            for (int i = 0; i < perRound; ++i) ops[k](n++);
            perOp[k].push_back(static_cast<double>(wallNs() - t0) / perRound);
            cpu[k] += threadCpuNs() - cpu0;
        }
    std::vector<LoopTiming> timings(ops.size());
    for (std::size_t k = 0; k < ops.size(); ++k) {
        timings[k].wallNsPerOp = median(perOp[k]);
        timings[k].cpuNsPerOp = static_cast<double>(cpu[k]) / (static_cast<double>(rounds) * perRound);
    }
    return timings;
}

}  // namespace haulwyn::bench
