// The recording engine in a process of its own, for the crash-safety test,
// which kills it at random moments. It uses the session and data folder of
// the environment it is given (LOCALAPPDATA), signs nobody in, and runs the
// collector until the named stop event is set; then it stops the engine
// the ordinary way.
//
//   soak_engine_host --api-base URL --stop-event NAME [--ticked-event NAME]
//                    [--published-semaphore NAME] [--poll-ms N] [--log PATH]
//
// The ticked event is set once the engine has published its first tick of a
// session run. The semaphore is released once for every new publish the host
// sees (looked at every 50 ms, so several may count as one): the test counts
// ticks with it.
//
// Exit codes: 0 stopped, 2 bad arguments, 3 another engine still held the
// recording mutex (the one just killed, not yet gone), so the caller starts
// it again.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/base/utf16.h"
#include "core/base/win_handles.h"
#include "core/recording/collector.h"

namespace {

using haulwyn::narrowUtf8;

std::string describe(const haulwyn::ui::StateSnapshot& s) {
    std::string line = "status " + std::to_string(s.status);
    if (!s.message.empty()) line += " (" + narrowUtf8(s.message) + ")";
    line += s.telemetryActive ? " active" : " inactive";
    if (s.job.onJob) line += " job " + narrowUtf8(s.job.sourceCityName) + "->" + narrowUtf8(s.job.destinationCityName);
    line += " queued " + std::to_string(s.queuedBatches) + " uploaded " + std::to_string(s.uploadedBatches);
    if (s.lastJob.sequence > 0) line += " last " + narrowUtf8(s.lastJob.result);
    return line;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::string apiBase;
    std::wstring stopName;
    std::wstring tickedName;
    std::wstring publishedName;
    int pollMs = 100;
    std::wstring log;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--api-base" && hasValue) apiBase = narrowUtf8(argv[++i]);
        else if (arg == L"--stop-event" && hasValue) stopName = argv[++i];
        else if (arg == L"--ticked-event" && hasValue) tickedName = argv[++i];
        else if (arg == L"--published-semaphore" && hasValue) publishedName = argv[++i];
        else if (arg == L"--poll-ms" && hasValue) pollMs = _wtoi(argv[++i]);
        else if (arg == L"--log" && hasValue) log = argv[++i];
        else {
            std::printf("usage: soak_engine_host --api-base URL --stop-event NAME [--ticked-event NAME] "
                        "[--published-semaphore NAME] [--poll-ms N] [--log PATH]\n");
            return 2;
        }
    }
    if (apiBase.empty() || stopName.empty()) {
        std::printf("soak_engine_host: --api-base and --stop-event are required\n");
        return 2;
    }
    // Every run of the engine adds to the same log.
    if (!log.empty() && !_wfreopen(log.c_str(), L"a", stdout)) return 2;
    haulwyn::win::KernelHandle stop(OpenEventW(SYNCHRONIZE, FALSE, stopName.c_str()));
    if (!stop.get()) {
        std::printf("soak_engine_host: no stop event %ls\n", stopName.c_str());
        return 2;
    }
    haulwyn::win::KernelHandle ticked(tickedName.empty() ? nullptr : OpenEventW(EVENT_MODIFY_STATE, FALSE, tickedName.c_str()));
    bool toldTicked = false;
    haulwyn::win::KernelHandle published(publishedName.empty() ? nullptr
                                                : OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, publishedName.c_str()));
    std::uint64_t seenVersion = 0;

    haulwyn::ui::StateCell cell;
    haulwyn::Collector collector(&cell);
    haulwyn::CollectorOptions options;
    options.apiBase = apiBase;
    options.pollIntervalMs = pollMs;
    collector.start(options);
    std::printf("[engine %lu] started\n", GetCurrentProcessId());
    std::fflush(stdout);

    std::string last;
    for (;;) {
        const bool stopping = WaitForSingleObject(stop.get(), 50) == WAIT_OBJECT_0;
        haulwyn::ui::StateSnapshot s;
        std::uint64_t version = 0;
        {
            std::lock_guard<std::mutex> lock(cell.mutex);
            s = cell.snapshot;
            version = cell.version;
        }
        if (version != seenVersion && published.get()) ReleaseSemaphore(published.get(), 1, nullptr);
        seenVersion = version;
        const std::string line = describe(s);
        if (line != last) {
            std::printf("[engine %lu] %s\n", GetCurrentProcessId(), line.c_str());
            std::fflush(stdout);
            last = line;
        }
        if (s.signedIn && !toldTicked && ticked.get()) {
            SetEvent(ticked.get());
            toldTicked = true;
        }
        if (s.message == L"Haulwyn is already recording.") {
            collector.stop();
            return 3;
        }
        if (stopping) break;
    }
    collector.stop();
    std::printf("[engine %lu] stopped\n", GetCurrentProcessId());
    std::fflush(stdout);
    return 0;
}
