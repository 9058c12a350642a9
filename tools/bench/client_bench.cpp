// What the running client costs the PC: memory (private bytes, working set)
// and CPU share of one core over a minute with the window shown on the desk,
// minimised, and hidden in the notification area, while its recording engine
// records the fake game's endless drive. The client is the test build of the
// real program, signed in to a stand-in service on loopback.
//
//   haulwyn_client_bench.exe [--quick] [--seconds N] [--threads]
//     --quick      three seconds a phase and no verdicts
//     --seconds N  the length of each phase (default 60)
//     --threads    also print each thread's share per phase
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "bench_client_setup.h"
#include "bench_report.h"
#include "core/base/win_handles.h"
#include "fakes/standin_service.h"
#include "support/client_process.h"

namespace {

using namespace std::chrono_literals;
using haulwyn::bench::format;
using haulwyn::bench::Row;
using haulwyn::bench::Section;

constexpr double kPrivateTargetMb = 40.0;
constexpr double kShownTargetPercent = 1.0;
constexpr double kHiddenTargetPercent = 0.3;
constexpr UINT kTrayMessage = WM_APP + 2;
constexpr UINT kUpdateRestartMessage = WM_APP + 3;
bool g_showThreads = false;

std::uint64_t ticks(const FILETIME& t) { return (std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// A program beside this one, with its main thread kept for the UI thread's
// own CPU time.
struct Child {
    PROCESS_INFORMATION info{};

    bool start(const std::wstring& name, const std::wstring& arguments) {
        wchar_t self[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::filesystem::path program = std::filesystem::path(std::wstring(self, length)).parent_path() / name;
        std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        return CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info) != FALSE;
    }
    ~Child() {
        // Both closed as the destructor ends.
        const haulwyn::win::KernelHandle process(info.hProcess);
        const haulwyn::win::KernelHandle thread(info.hThread);
        if (!info.hProcess) return;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info.hProcess, 99);
            WaitForSingleObject(info.hProcess, 10000);
        }
    }
    bool running() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }
};

using haulwyn::testing::clientWindowOf;
using haulwyn::testing::waitFor;

struct Phase {
    double processPercent = 0;  // of one core
    double uiPercent = 0;       // the UI thread alone
    double privateMb = 0;
    double workingSetMb = 0;
};

// Committed private memory, region by region: Wine reports no PrivateUsage,
// and on Windows the two agree.
std::uint64_t privateCommitted(HANDLE process) {
    std::uint64_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        if (region.RegionSize == 0) break;
    }
    return total;
}

std::uint64_t threadTime(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
    return ticks(kernel) + ticks(user);
}

// CPU time of every thread of the process, by thread id, in 100 ns units.
// Wine's GetProcessTimes for another process lags behind its threads, so
// the threads are asked one by one.
std::map<DWORD, std::uint64_t> threadTimes(DWORD processId) {
    std::map<DWORD, std::uint64_t> times;
    const haulwyn::win::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot) return times;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        const haulwyn::win::KernelHandle thread(
            OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID));
        if (!thread) continue;
        times[entry.th32ThreadID] = threadTime(thread.get());
    }
    return times;
}

Phase measure(const Child& client, std::chrono::seconds length) {
    const auto before = threadTimes(client.info.dwProcessId);
    const std::uint64_t ui0 = threadTime(client.info.hThread);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(length);
    const auto after = threadTimes(client.info.dwProcessId);
    const std::uint64_t ui1 = threadTime(client.info.hThread);
    const double wall100ns =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e7;
    std::uint64_t used = 0;
    for (const auto& [id, time] : after) {
        const auto earlier = before.find(id);
        used += time - (earlier == before.end() ? 0 : std::min(time, earlier->second));
        if (g_showThreads)
            std::printf("  thread %lu: %.2f %%\n", id,
                        double(time - (earlier == before.end() ? 0 : std::min(time, earlier->second))) / wall100ns * 100.0);
    }
    Phase phase;
    phase.processPercent = double(used) / wall100ns * 100.0;
    phase.uiPercent = double(ui1 - ui0) / wall100ns * 100.0;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(client.info.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    phase.privateMb = double(std::max<std::uint64_t>(memory.PrivateUsage, privateCommitted(client.info.hProcess))) /
                      (1024.0 * 1024.0);
    phase.workingSetMb = double(memory.WorkingSetSize) / (1024.0 * 1024.0);
    return phase;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool quick = false;
    int seconds = 60;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--quick") {
            quick = true;
            seconds = 3;
        } else if (arg == L"--threads") {
            g_showThreads = true;
        } else if (arg == L"--seconds" && i + 1 < argc) {
            seconds = _wtoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: haulwyn_client_bench [--quick] [--seconds N] [--threads]\n");
            return 2;
        }
    }
    if (seconds < 1) seconds = 1;

    // Nothing of the user's own data folder or device id is touched; the
    // children inherit the environment.
    const std::filesystem::path work = haulwyn::bench::clientDataFolder(L"client-bench", L"client-bench-device");

    haulwyn::fakes::StandinService service;
    if (!haulwyn::bench::signInToStandin(service)) {
        std::fprintf(stderr, "haulwyn_client_bench: sign-in to the stand-in failed\n");
        return 1;
    }

    std::printf("Haulwyn client benchmark%s: %d s a phase\n", quick ? " (--quick: no verdicts)" : "", seconds);
    std::fflush(stdout);

    Child game;
    Child client;
    if (!game.start(L"eurotrucks2.exe", L"--loop --frame-ms 40") || !client.start(L"haulwyn-client-test.exe", L"")) {
        std::fprintf(stderr, "haulwyn_client_bench: cannot start the fake game or the client\n");
        return 1;
    }
    HWND window = nullptr;
    if (!waitFor([&] { return (window = clientWindowOf(client.info.dwProcessId)) && IsWindowVisible(window); }, 60s)) {
        std::fprintf(stderr, "haulwyn_client_bench: the client's window did not appear\n");
        return 1;
    }
    // The engine finds the game, starts its session run and its uploader.
    std::this_thread::sleep_for(quick ? 3s : 10s);

    const std::chrono::seconds length(seconds);
    const Phase shown = measure(client, length);
    ShowWindowAsync(window, SW_MINIMIZE);
    std::this_thread::sleep_for(2s);
    const Phase minimised = measure(client, length);
    ShowWindowAsync(window, SW_RESTORE);
    std::this_thread::sleep_for(2s);
    PostMessageW(window, WM_CLOSE, 0, 0);  // the desk hides in the notification area
    const bool hid = waitFor([&] { return !IsWindowVisible(window); }, 30s);
    std::this_thread::sleep_for(2s);
    const Phase hidden = measure(client, length);
    const std::size_t batches = service.batches().size();

    // The normal end of the program: back from the tray, then the updater's
    // restart request, which stops the engine and destroys the window.
    PostMessageW(window, kTrayMessage, 0, WM_LBUTTONUP);
    PostMessageW(window, kUpdateRestartMessage, 0, 0);
    WaitForSingleObject(client.info.hProcess, 60000);

    Section section;
    section.title = "The client running, engine recording the fake game's drive";
    const auto row = [&](const char* name, const Phase& p, double cpuTarget) {
        Row cpu;
        cpu.figure = format("%s: CPU of one core (UI thread alone)", name);
        cpu.measured = format("%.2f %% (%.2f %%)", p.processPercent, p.uiPercent);
        cpu.target = format("< %.1f %%", cpuTarget);
        if (!quick) cpu.verdict = p.processPercent < cpuTarget ? "ok" : "MISSED";
        section.rows.push_back(cpu);
        Row memory;
        memory.figure = format("%s: private bytes (working set)", name);
        memory.measured = format("%.1f MB (%.1f MB)", p.privateMb, p.workingSetMb);
        memory.target = format("< %.0f MB private", kPrivateTargetMb);
        if (!quick) memory.verdict = p.privateMb < kPrivateTargetMb ? "ok" : "MISSED";
        section.rows.push_back(memory);
    };
    row("Shown on the desk", shown, kShownTargetPercent);
    row("Minimised", minimised, kShownTargetPercent);
    row("Hidden in the notification area", hidden, kHiddenTargetPercent);
    section.notes.push_back(format("%zu batches reached the stand-in service during the run", batches));
    if (!hid) section.notes.push_back("the window did not hide: the last phase measured it shown");
    haulwyn::bench::printReport({section});

    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return 0;
}
