#pragma once
// Clocks of the benchmark: the performance counter for wall time and the
// calling thread's CPU time, plus the statistics the report needs.

#include <cstdint>
#include <functional>
#include <vector>

namespace haulwyn::bench {

// Nanoseconds of the performance counter (QueryPerformanceCounter).
std::int64_t wallNs();

// User plus kernel time of the calling thread so far (GetThreadTimes). The
// system counts it in coarse steps (10-16 ms), so only long loops give a
// usable difference.
std::int64_t threadCpuNs();

// The median of the values (they are reordered); 0 for none.
double median(std::vector<double>& values);

// The value below which `fraction` of the values lie (they are reordered).
double percentile(std::vector<double>& values, double fraction);

struct LoopTiming {
    double wallNsPerOp = 0;  // median over the rounds
    double cpuNsPerOp = 0;   // over all rounds together
};

// Runs `op` `rounds` times `perRound` times in a row, timing each round with
// the performance counter and all of them with the thread's CPU clock.
LoopTiming timeLoop(int rounds, int perRound, const std::function<void(int)>& op);

// timeLoop for several operations whose rounds take turns (a round of the
// first, one of the second, ...), so that a busy moment of the machine falls
// on all of them alike. One timing per operation, in their order.
std::vector<LoopTiming> timeLoopsInTurns(int rounds, int perRound,
                                         const std::vector<std::function<void(int)>>& ops);

}  // namespace haulwyn::bench
