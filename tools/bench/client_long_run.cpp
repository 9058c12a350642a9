// The client over a long run: the test build of the real program, signed in
// to a stand-in service, shown on the desk while the fake game drives one
// accelerated delivery after another; the desk moves to the next view every
// sample, so every view and its loads are painted again and again. Samples
// the client's memory and handle counts and states whether they stay within
// their bounds after the first minute's warm-up (caches, fonts, the outbox).
//
//   haulwyn_client_long_run.exe [--minutes N] [--quick]
//     --minutes N  the length of the run (default 10)
//     --quick      20 seconds and no verdicts: checks that it still runs
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench_client_setup.h"
#include "bench_report.h"
#include "core/base/win_handles.h"
#include "support/client_process.h"

namespace {

using namespace std::chrono_literals;
using haulwyn::bench::format;
using haulwyn::bench::Row;
using haulwyn::bench::Section;

// Growth allowed from the end of the warm-up to the end of the run.
constexpr double kPrivateGrowthMb = 8.0;
constexpr double kWorkingSetGrowthMb = 16.0;
constexpr long kKernelHandleGrowth = 50;
constexpr long kGuiObjectGrowth = 20;  // GDI and USER objects, each
constexpr int kSampleSeconds = 10;

struct Sample {
    double seconds = 0;
    double privateMb = 0;
    double workingSetMb = 0;
    long handles = 0;
    long gdiObjects = 0;
    long userObjects = 0;
};

// Committed private memory, region by region: Wine reports no PrivateUsage,
// and on Windows the two agree.
double privateMb(HANDLE process) {
    std::uint64_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    return static_cast<double>(total) / (1024.0 * 1024.0);
}

Sample sample(HANDLE process, double seconds) {
    Sample s;
    s.seconds = seconds;
    s.privateMb = privateMb(process);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(process, &counters, sizeof(counters)))
        s.workingSetMb = static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
    DWORD handles = 0;
    if (GetProcessHandleCount(process, &handles)) s.handles = static_cast<long>(handles);
    s.gdiObjects = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
    s.userObjects = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
    return s;
}

// A bounded growth row: from the sample at the end of the warm-up to the
// largest one after it.
Row growthRow(const std::string& figure, double start, double peak, double end, double bound, const char* unit,
              bool judge) {
    Row row;
    row.figure = figure;
    if (*unit) {
        row.measured = format("%+.1f %s (end %.1f, peak %.1f)", end - start, unit, end, peak);
        row.baseline = format("after warm-up: %.1f", start);
    } else {
        row.measured = format("%+.0f (end %.0f, peak %.0f)", end - start, end, peak);
        row.baseline = format("after warm-up: %.0f", start);
    }
    row.target = format("growth <= %.0f %s", bound, unit);
    if (judge) row.verdict = (peak - start) <= bound ? "ok" : "MISSED";
    return row;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    double minutes = 10;
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--quick") quick = true;
        else if (arg == L"--minutes" && i + 1 < argc) minutes = _wtof(argv[++i]);
        else return std::fprintf(stderr, "usage: haulwyn_client_long_run [--minutes N] [--quick]\n"), 2;
    }
    const double runSeconds = quick ? 20.0 : minutes * 60.0;
    const double warmUpSeconds = quick ? 10.0 : 60.0;

    const std::filesystem::path data = haulwyn::bench::clientDataFolder(L"long-run", L"long-run-device");
    int status = 0;
    {
        haulwyn::fakes::StandinService service;
        service.placeInCompany(haulwyn::fakes::StandinService::seededInviteCode(), "member");
        if (!haulwyn::bench::signInToStandin(service)) return std::fprintf(stderr, "no session from the stand-in\n"), 1;

        haulwyn::testing::ChildProcess client(L"haulwyn-client-test.exe");
        HWND window = nullptr;
        if (!client || !haulwyn::testing::waitFor([&] { return (window = client.window()) != nullptr; }, 120s))
            return std::fprintf(stderr, "the client showed no window\n"), 1;
        haulwyn::win::KernelHandle process(
            OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, client.id()));
        if (!process) return std::fprintf(stderr, "cannot open the client's process\n"), 1;
        // Drives one after another, each a few seconds long.
        haulwyn::testing::ChildProcess game(L"eurotrucks2.exe", L"--loop --frame-ms 15");
        if (!game) return std::fprintf(stderr, "eurotrucks2.exe did not start\n"), 1;

        std::printf("Client long run: %.0f s, a sample every %d s, warm-up %.0f s\n", runSeconds, kSampleSeconds,
                    warmUpSeconds);
        std::printf("  %6s  %10s  %10s  %7s  %5s  %5s  %10s\n", "s", "private MB", "working MB", "handles", "GDI",
                    "USER", "deliveries");
        const auto started = std::chrono::steady_clock::now();
        const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
        const char views[] = {'1', '2', '3', '4', '5', '6', '7'};
        std::vector<Sample> samples;
        std::size_t delivered = 0;
        for (int n = 0;; ++n) {
            const Sample s = sample(process.get(), elapsed());
            delivered = 0;
            for (const std::string& type : service.eventTypes()) delivered += type == "job_delivered";
            samples.push_back(s);
            std::printf("  %6.0f  %10.1f  %10.1f  %7ld  %5ld  %5ld  %10zu\n", s.seconds, s.privateMb, s.workingSetMb,
                        s.handles, s.gdiObjects, s.userObjects, delivered);
            std::fflush(stdout);
            if (s.seconds >= runSeconds || !client.running() || !game.running()) break;
            PostMessageW(window, WM_KEYDOWN, views[n % 7], 0);
            Sleep(kSampleSeconds * 1000);
        }
        const bool clientAlive = client.running();
        process.reset();

        Section section;
        section.title = "The client shown for a long run of accelerated drives";
        std::size_t warm = 0;
        while (warm + 1 < samples.size() && samples[warm].seconds < warmUpSeconds) ++warm;
        const Sample& start = samples[warm];
        const Sample& end = samples.back();
        Sample peak = start;
        for (std::size_t i = warm; i < samples.size(); ++i) {
            peak.privateMb = std::max(peak.privateMb, samples[i].privateMb);
            peak.workingSetMb = std::max(peak.workingSetMb, samples[i].workingSetMb);
            peak.handles = std::max(peak.handles, samples[i].handles);
            peak.gdiObjects = std::max(peak.gdiObjects, samples[i].gdiObjects);
            peak.userObjects = std::max(peak.userObjects, samples[i].userObjects);
        }
        const bool judge = !quick;
        section.rows.push_back(growthRow("Private bytes", start.privateMb, peak.privateMb, end.privateMb,
                                         kPrivateGrowthMb, "MB", judge));
        section.rows.push_back(growthRow("Working set", start.workingSetMb, peak.workingSetMb, end.workingSetMb,
                                         kWorkingSetGrowthMb, "MB", judge));
        // Wine counts neither: a count of 0 is "not reported", never a pass.
        const bool handlesCounted = end.handles > 0;
        const bool guiCounted = end.gdiObjects > 0 || end.userObjects > 0;
        section.rows.push_back(growthRow("Kernel handles", start.handles, peak.handles, end.handles,
                                         kKernelHandleGrowth, "", judge && handlesCounted));
        section.rows.push_back(growthRow("GDI objects", start.gdiObjects, peak.gdiObjects, end.gdiObjects,
                                         kGuiObjectGrowth, "", judge && guiCounted));
        section.rows.push_back(growthRow("USER objects", start.userObjects, peak.userObjects, end.userObjects,
                                         kGuiObjectGrowth, "", judge && guiCounted));
        section.notes.push_back(format("%zu deliveries recorded and uploaded in %.0f s", delivered, end.seconds));
        if (!handlesCounted)
            section.notes.push_back("kernel handles: GetProcessHandleCount reports 0 here (not counted by Wine)");
        if (!guiCounted)
            section.notes.push_back("GDI and USER objects: GetGuiResources reports 0 here (not counted by Wine)");
        if (!clientAlive) section.notes.push_back("failed: the client ended during the run");
        if (delivered == 0) section.notes.push_back("failed: no delivery reached the service");
        haulwyn::bench::printReport({section});
        for (const Row& row : section.rows)
            if (row.verdict == "MISSED") status = 1;
        if (!clientAlive || delivered == 0) status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
