// The collector's worker: the single-instance mutex, the loop of session
// runs, and the one-second loop of ticks with its input and output. The
// tick's decisions live in tick.cpp and recognition.cpp.

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "core/base/data_folder.h"
#include "core/base/environment.h"
#include "core/base/system_calls.h"
#include "core/base/utf16.h"
#include "core/base/win_handles.h"
#include "core/block/shared_memory_win.h"
#include "core/outbox/collector_store.h"
#include "core/recording/collector.h"
#include "core/recording/collector_run.h"
#include "core/recording/plugin_hash_win.h"
#include "core/recording/process_scan_win.h"
#include "core/recording/tick.h"
#include "core/recording/uploader.h"
#include "core/service/collector_session.h"
#include "core/service/device_identity.h"
#include "core/service/http_client.h"
#include "core/service/service_addresses.h"

namespace haulwyn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kDefaultPollIntervalMs = 1000;
constexpr auto kPluginHashInterval = std::chrono::seconds(60);

// A run ended by a stop or an authentication change while the open batch
// could not be written: handled like any other storage failure.
struct RunInterrupted : std::runtime_error {
    RunInterrupted() : std::runtime_error("telemetry write interrupted") {}
};

std::int32_t pollIntervalOf(const CollectorOptions& options) {
    return options.pollIntervalMs < 1 ? kDefaultPollIntervalMs : options.pollIntervalMs;
}

void publishMessage(ui::StateCell* cell, const wchar_t* text) {
    ui::StateSnapshot snapshot;
    snapshot.status = static_cast<std::int32_t>(ui::CollectorStatus::Offline);
    snapshot.message = text;
    cell->publish(snapshot);
}

void publishStatus(ui::StateCell* cell, ui::CollectorStatus status) {
    ui::StateSnapshot snapshot;
    snapshot.status = static_cast<std::int32_t>(status);
    cell->publish(snapshot);
}

class SessionRun {
public:
    SessionRun(Collector& collector, const CollectorOptions& options, const std::string& deviceId)
        : collector_(collector), options_(options), deviceId_(deviceId) {
        pollMs_ = pollIntervalOf(options);
    }

    void sleepPoll() const { std::this_thread::sleep_for(std::chrono::milliseconds(pollMs_)); }

    // One pass of the outer loop: a whole session run, or one SignedOut wait.
    void operator()();
    // A statement of the run that failed reported the file damaged: the next
    // run checks all of it before it opens it.
    void noteDamageReported() { damageReported_ = true; }

private:
    void samplingLoop(SessionRunState& run, SamplingState& state, const TickConfig& config, bool environmentMode);
    void tick(SessionRunState& run, SamplingState& state, const TickConfig& config, SharedMemoryReadResult& held);
    void write(SessionRunState& run, SamplingState& state, const BatchWrite& write);
    void sealOpenBatches(SessionRunState& run, SamplingState& state);

    Collector& collector_;
    const CollectorOptions& options_;
    const std::string& deviceId_;
    std::int32_t pollMs_ = kDefaultPollIntervalMs;
    TickServices services_ = TickServices::system();
    bool damageReported_ = false;
    std::string persistedJob_;
    JobIdentity persistedIdentity_;
};

void SessionRun::operator()() {
    const std::string apiBase = options_.apiBase.empty() ? std::string(kDefaultApiBase) : options_.apiBase;

    // Without a data folder there is no session file and no outbox: the run
    // fails as one that cannot open its storage, and is tried again.
    if (haulwynDataDirectory().empty()) throw std::runtime_error("no data folder");
    Session session = readSession(apiBase);
    bool environmentMode = false;
    if (options_.useEnvironmentToken) {
        const std::optional<std::wstring> token = detail::environmentVariable(L"HAULWYN_SESSION_TOKEN");
        if (token && !token->empty()) {
            environmentMode = true;
            const std::string narrow = narrowUtf8(*token);
            const HttpResult me = getJson(apiBase + std::string(kAccountPath), narrow);
            session = me.status == 200 ? sessionFromResponse(apiBase, me.body, narrow) : Session{};
        }
    }
    if (!session && !options_.dryRun) {
        publishStatus(collector_.cell, ui::CollectorStatus::SignedOut);
        sleepPoll();
        return;
    }

    // A file SQLite calls damaged would fail every run from here on and so
    // stop all recording: it goes aside, kept for recovery, and a new one starts.
    setAsideDamagedOutbox(Outbox::defaultPath(), std::exchange(damageReported_, false));
    Outbox outbox(Outbox::defaultPath());
    addJobIdentityTable(outbox);
    const std::string owner = session.scope();
    Checkpoint checkpoint;
    JobIdentity identity;
    if (!options_.dryRun) {
        outbox.seal(owner);
        checkpoint = outbox.loadCheckpoint(owner);
        identity = loadJobIdentity(outbox, owner, checkpoint.job);
    }
    persistedJob_ = checkpoint.job;
    persistedIdentity_ = identity;

    SessionRunState run(options_, collector_, apiBase, session, outbox);
    // Declared last: on every way out it is stopped and joined before the
    // values it refers to go away.
    std::jthread uploader([&run](std::stop_token stop) { uploaderLoop(std::move(stop), run); });

    std::optional<SamplingState> state = newSamplingState(owner);
    state->checkpoint = checkpoint;
    state->trackedJob = identity;
    const TickConfig config{owner, deviceId_, options_.samplesPerBatch, options_.dryRun};

    samplingLoop(run, *state, config, environmentMode);

    uploader.request_stop();
    sealOpenBatches(run, *state);
    const bool authFailed = run.authFailed.load();
    if (authFailed && !environmentMode) removeRejectedSession(session.token);
    publishStatus(collector_.cell, authFailed ? ui::CollectorStatus::SessionExpired : ui::CollectorStatus::SignedOut);
    state.reset();
    if (uploader.joinable()) {
        uploader.request_stop();
        uploader.join();
    }
}

void SessionRun::samplingLoop(SessionRunState& run, SamplingState& state, const TickConfig& config,
                              bool environmentMode) {
    // The last tick's mapping of the block, held across its sleep.
    SharedMemoryReadResult held;
    for (;;) {
        if (collector_.stopRequested.load() || collector_.authChanged.load() || run.authFailed.load()) return;
        if (run.outboxDamaged.load()) throw OutboxDamaged("the uploader found the outbox damaged");
        if (!options_.dryRun && !environmentMode && readSession(run.apiBase).token != run.session.token) return;
        tick(run, state, config, held);
    }
}

void SessionRun::sealOpenBatches(SessionRunState& run, SamplingState& state) {
    if (forgetOpenBatch(state) && !options_.dryRun) run.outbox.seal(run.owner);
}

void SessionRun::write(SessionRunState& run, SamplingState& state, const BatchWrite& write) {
    if (options_.dryRun) {
        if (write.sealed) {
            std::fwrite(write.body.data(), 1, write.body.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
        return;
    }
    // The tracked job's identity goes with the batch that changes it, in one
    // transaction: a crash between two writes would leave a job id without
    // its identity, and a failed second write would end the run.
    std::function<void()> identity;
    if (write.checkpoint.job != persistedJob_ || state.trackedJob != persistedIdentity_)
        identity = [&] { writeJobIdentityLocked(run.outbox, run.owner, write.checkpoint.job, state.trackedJob); };
    const auto put = [&] {
        run.outbox.put(run.owner, write.batchId, write.body, write.sealed, write.checkpoint, identity);
        persistedJob_ = write.checkpoint.job;
        persistedIdentity_ = state.trackedJob;
    };
    if (!write.retry) {
        put();
        return;
    }
    ui::StateSnapshot& snapshot = state.snapshot;
    const std::int32_t status = snapshot.status;
    for (;;) {
        try {
            put();
            snapshot.message.clear();
            snapshot.status = status;
            return;
        } catch (const OutboxDamaged&) {
            throw;  // a damaged file fails every retry: the next run rescues what it holds
        } catch (const std::exception&) {
            snapshot.message = L"Could not save telemetry";
            snapshot.status = static_cast<std::int32_t>(ui::CollectorStatus::Offline);
            collector_.cell->publish(snapshot);
            if (collector_.stopRequested.load() || collector_.authChanged.load()) throw RunInterrupted();
            sleepPoll();
        }
    }
}

void SessionRun::tick(SessionRunState& run, SamplingState& state, const TickConfig& config,
                      SharedMemoryReadResult& held) {
    const bool dryRun = options_.dryRun;
    RunView view;
    view.queuedBatches = dryRun ? 0 : run.outbox.countBatches(run.owner, BatchState::Ready);
    view.uploadedCount = run.uploadedCount.load();
    view.steadyNowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    {
        std::lock_guard<std::mutex> lock(run.runMutex);
        view.history = run.history;
        view.username = run.username;
    }
    view.profileLoaded = run.profileLoaded.load();
    view.uploadError = run.uploadError.load();
    view.historyLoaded = run.historyLoaded.load();
    view.rejectedBatches = dryRun ? 0 : run.outbox.countBatches(run.owner, BatchState::Rejected);
    // One process snapshot answers both games, and the plug-in hash below.
    const GameProcesses games = scanGameProcesses();
    view.gameRunning = games.anyRunning();
    applyRunView(state, std::move(view));

    // The last tick's view, held across the sleep, still shows the block of
    // a game that has closed or crashed meanwhile (nothing else may hold it
    // any more): after an active tick it is read once more before it is let
    // go, so that what its ring still holds is not lost with it.
    const BlockReading stillHeld =
        held.ok && state.wasActive ? readBlock(held.bytes()) : BlockReading{};
    held = SharedMemoryReadResult{};
    // The tick itself works only on the copy.
    SharedMemoryReadResult mapped = mapTelemetryBlock();
    const BlockReading reading = readBlock(mapped.ok ? mapped.bytes() : nullptr);
    const TickFrame frame = frameOf(reading, state);

    if (frame.active && systemCalls().steadyNow() >= state.nextHashAt) {
        const std::uint32_t process = games.processOf(frame.current.game);
        state.pluginFileSha256 = pluginhash::sha256HexOfFile(loadedModulePath(process, L"haulwyn.dll"));
        state.nextHashAt = systemCalls().steadyNow() + kPluginHashInterval;
    }
    const std::string claimGame = claimCheckGame(state, frame);
    const bool claimRow = !dryRun && !claimGame.empty() && run.outbox.claimedByOther(claimGame, run.owner);
    const TickPlan plan = frame.active ? activeTick(state, config, frame, reading, claimRow, services_)
                                       : inactiveTick(state, config, frame, reading.ok ? reading : stillHeld,
                                                      claimRow, services_);

    if (plan.sealOpenBatches && !dryRun) run.outbox.seal(run.owner);
    if (plan.eventsBeforeStop) write(run, state, *plan.eventsBeforeStop);
    if (plan.write) write(run, state, *plan.write);
    collector_.cell->publish(state.snapshot);
    sleepPoll();
    held = std::move(mapped);
}

}  // namespace

void Collector::run(CollectorOptions options) {
    // The device id lives in the data folder. While neither can be had the
    // worker says so and tries again: an exception leaving the thread would
    // end the client.
    std::string device;
    for (;;) {
        if (stopRequested.load()) return;
        try {
            // Without the folder the id would be this process's alone.
            if (haulwynDataDirectory().empty()) throw std::runtime_error("no data folder");
            device = deviceId();
            break;
        } catch (const std::exception&) {
            publishMessage(cell, L"Could not open offline storage.");
            std::this_thread::sleep_for(std::chrono::milliseconds(pollIntervalOf(options)));
        }
    }

    HANDLE raw = CreateMutexW(nullptr, FALSE, kCollectorMutexName);
    const DWORD created = GetLastError();
    win::KernelHandle instance(raw);
    if (!raw || created == ERROR_ALREADY_EXISTS) {
        publishMessage(cell, L"Haulwyn is already recording.");
        return;
    }

    SessionRun sessionRun(*this, options, device);
    for (;;) {
        if (stopRequested.load()) return;
        authChanged.exchange(false);
        try {
            sessionRun();
        } catch (const OutboxDamaged&) {
            sessionRun.noteDamageReported();
            publishMessage(cell, L"Could not open offline storage.");
            sessionRun.sleepPoll();
        } catch (const std::exception&) {
            publishMessage(cell, L"Could not open offline storage.");
            sessionRun.sleepPoll();
        }
    }
}

}  // namespace haulwyn
