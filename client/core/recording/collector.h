#pragma once
// The recording engine. The main window owns one, gives it the state cell,
// and drives it with start, stop, refreshAuth and refreshRequested. The
// engine's only output towards the windows is StateCell::publish.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "core/recording/ui_state.h"

namespace haulwyn {

// Tells a second recording engine in the same Windows session to stand down.
inline constexpr const wchar_t* kCollectorMutexName = L"Local\\HaulwynCollector_v2";

struct CollectorOptions {
    std::string apiBase;               // empty: kDefaultApiBase
    std::int32_t pollIntervalMs = 1000;  // below 1 counts as the default
    std::int32_t samplesPerBatch = 10;
    bool dryRun = false;               // diagnostics: no storage, no session, batches to stdout
    bool useEnvironmentToken = false;  // token from "HAULWYN_SESSION_TOKEN"
};

class Collector {
public:
    explicit Collector(ui::StateCell* cell);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    // Stops a worker that still runs, then starts a new one on `options`.
    void start(CollectorOptions options);
    // Raises stopRequested and waits for the worker to end. Must not be
    // called from the worker. Harmless when nothing runs.
    void stop();
    // Ends the current session run; the next one reads the session afresh.
    void refreshAuth();

    // The worker thread's body.
    void run(CollectorOptions options);

    ui::StateCell* cell;
    std::thread worker;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> refreshRequested{false};
    std::atomic<bool> authChanged{false};
};

}  // namespace haulwyn
