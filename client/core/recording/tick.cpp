/*
 * Turns one block reading into the next recording state and a plan of what to store. frameOf
 * parses the reading and decides whether the tick is active, claimCheckGame names the game to
 * check for a claim, and activeTick or inactiveTick takes the result as claimRow. Both work on the
 * same SamplingState, so a tick depends on what the last one left in previousSnapshot, wasActive
 * and the open batch. The batch bodies, the checkpoint and the request to seal open batches leave
 * through the returned TickPlan.
 */
#include "core/recording/tick.h"

#include <cmath>
#include <random>
#include <utility>

#include "core/base/json_text.h"
#include "core/outbox/desktop_query.h"
#include "core/service/device_identity.h"

namespace haulwyn {
namespace {

constexpr double kDefaultMapScale = 19.0;
constexpr double kMinStepUnits = 0.01;
constexpr double kMaxStepUnits = 2000.0;  // ferries, trains and teleports jump further

void setStatus(ui::StateSnapshot& snapshot, ui::CollectorStatus status) {
    snapshot.status = static_cast<std::int32_t>(status);
}

ui::JobSnapshot jobSnapshotOf(const SamplingState& state, const scs::TelemetrySnapshot& s) {
    ui::JobSnapshot job;
    job.onJob = s.onJob;
    job.cargoName = desktop::widen(s.cargoName);
    job.sourceCityName = desktop::widen(s.sourceCityName);
    job.destinationCityName = desktop::widen(s.destinationCityName);
    job.sourceCityId = desktop::widen(s.sourceCityId);
    job.destinationCityId = desktop::widen(s.destinationCityId);
    job.sourceCompanyName = desktop::widen(s.sourceCompanyName);
    job.destinationCompanyName = desktop::widen(s.destinationCompanyName);
    job.truckName = desktop::widen(s.truckName);
    job.cargoMassTonnes = static_cast<double>(s.cargoMassKg) / 1000.0;
    job.plannedDistanceKm = static_cast<double>(s.plannedDistanceKm);
    job.drivenKm = state.drivenKm;
    job.speedKmh = static_cast<double>(s.speedMps) * 3.6;
    job.speedLimitKmh = static_cast<double>(s.speedLimitMps) * 3.6;
    job.engineRpm = static_cast<double>(s.engineRpm);
    job.fuelLitres = static_cast<double>(s.fuelLitres);
    job.cargoDamagePercent = static_cast<double>(s.cargoDamage) * 100.0;
    job.chassisWearPercent = static_cast<double>(s.wearChassis) * 100.0;
    job.income = static_cast<std::int64_t>(s.income);
    // False without a tracked job, and also for a job that was already running at the first active
    // reading.
    job.recordedFromStart = !state.checkpoint.job.empty() && state.trackedFromStart;
    return job;
}

}  // namespace

// Two jobs with the same cities and cargo count as one; income and distance play no part.
JobIdentity jobIdentityOf(const scs::TelemetrySnapshot& snapshot) {
    return JobIdentity{snapshot.sourceCityId, snapshot.destinationCityId, snapshot.cargoId};
}

TickServices TickServices::system() {
    return TickServices{[] {
                            static std::random_device entropy;
                            return detail::storableUuid(newUuid, [] { return entropy(); });
                        },
                        [] { return json::utcNowIso(); }};
}

SamplingState newSamplingState(const std::string& owner) {
    SamplingState state;
    state.snapshot.status = static_cast<std::int32_t>(ui::CollectorStatus::WaitingForGame);
    state.snapshot.job.recordedFromStart = true;
    state.snapshot.samplesPerBatch = 10;
    state.snapshot.owner = owner;
    state.nextHashAt = std::chrono::steady_clock::now();
    return state;
}

void applyRunView(SamplingState& state, RunView view) {
    ui::StateSnapshot& snapshot = state.snapshot;
    snapshot.signedIn = true;
    snapshot.queuedBatches = view.queuedBatches;
    // A changed count, say 3 to 4, is what marks a new upload; an equal count leaves the time of
    // the last one alone.
    if (view.uploadedCount != snapshot.uploadedBatches) {
        snapshot.lastUploadAt = view.steadyNowNs;
        snapshot.hasUploaded = true;
        snapshot.uploadedBatches = view.uploadedCount;
    }
    snapshot.history = std::move(view.history);
    snapshot.username = std::move(view.username);
    snapshot.online = view.profileLoaded && !view.uploadError;
    snapshot.historyLoaded = view.historyLoaded;
    snapshot.rejectedBatches = view.rejectedBatches;
    snapshot.gameRunning = view.gameRunning;
    state.uploadError = view.uploadError;
}

// An unmapped block leaves the default snapshot in the frame and the frame inactive.
TickFrame frameOf(const BlockReading& block, SamplingState& state) {
    TickFrame frame;
    frame.mapped = block.ok;
    if (block.ok) {
        frame.current = scs::parseTelemetry(block.bytes.data());
        frame.active = frame.current.sdkActive;
    }
    frame.gameKey = gameKey(frame.current.game);
    const bool knownGame = state.checkpoint.game == gameKey(1) || state.checkpoint.game == gameKey(2);
    if (frame.active && frame.current.game == 0 && knownGame) {
        // The first active reading without a game, after a known one, is treated as inactive, so
        // activeTick does not reset the checkpoint for it. A second in a row stays active and then
        // counts as a game change. Other readings set the count back to 0.
        if (++state.gamelessReadings == 1) frame.active = false;
    } else {
        state.gamelessReadings = 0;
    }
    return frame;
}

// The first inactive tick after an active one still needs the claim of the checkpoint's game,
// because inactiveTick may turn leftover ring records into events. Later inactive ticks get an
// empty name.
std::string claimCheckGame(const SamplingState& state, const TickFrame& frame) {
    if (frame.active) return frame.gameKey;
    if (state.wasActive) return state.checkpoint.game;
    return {};
}

// Drops the batch from memory and returns whether there was one, which callers merge into
// sealOpenBatches. Id and samples go together, so the next batch cannot inherit old samples.
bool forgetOpenBatch(SamplingState& state) {
    const bool open = !state.openBatchId.empty();
    state.openBatchId.clear();
    state.openSamples.clear();
    return open;
}

// JSON has no notation for NaN or infinity, so one such value keeps the whole sample out of the
// batch.
bool sampleValuesFinite(const scs::TelemetrySnapshot& s) {
    const double values[] = {
        s.positionX,          s.positionY,          s.positionZ,         s.rotationX,
        s.rotationY,          s.rotationZ,          s.speedMps,          s.localScale,
        s.engineRpm,          s.inputSteer,         s.inputThrottle,     s.inputBrake,
        s.inputClutch,        s.gameSteer,          s.gameThrottle,      s.gameBrake,
        s.cruiseControlSpeed, s.fuelLitres,         s.fuelAvgConsumption, s.fuelRangeKm,
        s.wearEngine,         s.wearTransmission,   s.wearCabin,         s.wearChassis,
        s.wearWheels,         s.truckOdometerKm,    s.routeDistanceM,    s.routeTimeS,
        s.speedLimitMps,      s.accelerationX,      s.accelerationY,     s.accelerationZ,
        s.cargoDamage,        s.trailerCargoDamage,
    };
    // Changing the list without changing this count fails the build.
    static_assert(sizeof values / sizeof values[0] == 34);
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Ground distance from X and Z; height is ignored. With no usable local scale, 10 units give 10 *
// 19 / 1000 = 0.19 km.
double stepDistanceKm(const scs::TelemetrySnapshot& from, const scs::TelemetrySnapshot& to) {
    const double d = std::hypot(to.positionX - from.positionX, to.positionZ - from.positionZ);
    // NaN fails both comparisons and adds nothing.
    if (!(d > kMinStepUnits && d < kMaxStepUnits)) return 0.0;
    const double localScale = static_cast<double>(to.localScale);
    // A scale that is zero, negative or NaN fails the comparison too and gets the default.
    const double scale = localScale > 0.001 ? localScale : kDefaultMapScale;
    return d * scale / 1000.0;
}

// The order matters: the game change and the claim reset state that recognition reads, recognition
// compares with previousSnapshot before it is replaced, and the batch is built from the events and
// samples that result.
TickPlan activeTick(SamplingState& state, const TickConfig& config, const TickFrame& frame,
                    const BlockReading& block, bool claimRow, const TickServices& services) {
    TickPlan plan;
    const scs::TelemetrySnapshot& current = frame.current;
    ui::StateSnapshot& snapshot = state.snapshot;
    snapshot.telemetryFound = frame.mapped;
    snapshot.telemetryActive = current.sdkActive;

    // Game change: a new checkpoint for the new game.
    bool gameUnchanged = true;
    // Clearing havePrevious keeps readings of two games from being compared, and the old batch is
    // let go so that it gets no samples of the new game.
    if (frame.gameKey != state.checkpoint.game) {
        plan.sealOpenBatches |= forgetOpenBatch(state);
        state.checkpoint = Checkpoint{};
        state.checkpoint.game = frame.gameKey;
        state.checkpoint.job.clear();
        state.checkpoint.cursor = 0;
        state.trackedJob = {};
        state.haveLastOnJob = false;
        state.drivenKm = 0.0;
        state.jobSpeedTrace.clear();
        state.havePrevious = false;
        state.stepOnJob = false;
        gameUnchanged = false;
    }

    // Another account's claim on this game.
    bool claimedByOther = false;
    if (claimRow) {
        if (current.onJob) {
            snapshot.job = ui::JobSnapshot{};
            snapshot.history.clear();
            setStatus(snapshot, ui::CollectorStatus::Paused);
            snapshot.message = L"Another account started this job.";
            // Returns before recognition, so this tick makes no event, sample or write, and
            // wasActive keeps its value.
            plan.claimed = true;
            return plan;
        }
        // Off a job: this tick's write takes the claim over.
        state.checkpoint.job.clear();
        state.trackedJob = {};
        state.haveLastOnJob = false;
        state.havePrevious = false;
        // Besides silencing the ring events, this forces a write below even in a quiet pause,
        // since that write is what takes the claim.
        claimedByOther = true;
    }

    std::vector<PendingEvent> events;
    recognizeEvents(state, RecognitionInput{current, block, gameUnchanged, claimedByOther}, services, events);

    // Simulation time that stood still since the last reading also counts as a pause. This must be
    // worked out before previousSnapshot is overwritten; on a first reading the flag alone
    // decides.
    const bool paused = current.paused ||
                        (state.havePrevious && state.previousSnapshot.pausedSimulationTimeUs == current.pausedSimulationTimeUs);
    state.previousSnapshot = current;
    state.havePrevious = true;

    if (paused && events.empty() && !claimedByOther) {
        // A quiet pause closes the open batch and writes nothing.
        plan.sealOpenBatches |= forgetOpenBatch(state);
    } else {
        if (!paused) {
            // Both ends of a step must be on the job: the first reading on it just sets the
            // origin, and the second adds distance. Paused ticks leave the origin where it was.
            if (current.onJob && state.stepOnJob) state.drivenKm += stepDistanceKm(state.stepOrigin, current);
            state.stepOrigin = current;
            state.stepOnJob = current.onJob;

            if (sampleValuesFinite(current)) {
                // A job id can stay tracked while the reading is off the job; such samples carry
                // an empty id.
                const std::string jobId = current.onJob ? state.checkpoint.job : std::string();
                state.openSamples.push_back(sampleToJson(current, services.utcNow(), jobId));
                snapshot.recordedSamples += 1;
            }
        }
        // The id stays the same until the batch is sealed, and each write holds all samples
        // gathered so far.
        if (state.openBatchId.empty()) state.openBatchId = services.newId();
        BatchWrite write;
        write.batchId = state.openBatchId;
        // Events live for this tick alone, so a batch that has them is sealed at once; an unsealed
        // one would be built again without them. Otherwise, with samplesPerBatch at 10, the tenth
        // sample seals it.
        write.sealed = !events.empty() ||
                       static_cast<std::int64_t>(state.openSamples.size()) >= static_cast<std::int64_t>(config.samplesPerBatch);
        write.body = batchToJson(state.openBatchId, config.deviceId, kClientVersion, current, events, state.openSamples,
                                 state.pluginFileSha256);
        write.checkpoint = state.checkpoint;
        // Must follow batchToJson, because it empties the id and samples the body is made from.
        if (write.sealed) forgetOpenBatch(state);
        plan.write = std::move(write);
    }

    snapshot.game = desktop::widen(frame.gameKey);
    snapshot.job = jobSnapshotOf(state, current);
    if (current.onJob) {
        if (!paused) {
            // Points are distance driven against km/h; past the limit the oldest one is dropped.
            state.jobSpeedTrace.emplace_back(state.drivenKm, static_cast<double>(current.speedMps) * 3.6);
            if (state.jobSpeedTrace.size() > ui::kMaxSpeedTracePoints) state.jobSpeedTrace.erase(state.jobSpeedTrace.begin());
        }
        snapshot.speedTrace = state.jobSpeedTrace;
    } else {
        state.jobSpeedTrace.clear();
        snapshot.speedTrace.clear();
    }

    snapshot.batchSamples = static_cast<std::int32_t>(state.openSamples.size());
    snapshot.samplesPerBatch = config.samplesPerBatch;
    // The first match wins, so an upload error hides a pause. One queued batch is not yet Syncing
    // here, whereas inactiveTick shows it from one.
    if (state.uploadError)
        setStatus(snapshot, ui::CollectorStatus::Offline);
    else if (paused)
        setStatus(snapshot, ui::CollectorStatus::Paused);
    else if (snapshot.queuedBatches > 1)
        setStatus(snapshot, ui::CollectorStatus::Syncing);
    else if (current.onJob)
        setStatus(snapshot, ui::CollectorStatus::RecordingJob);
    else
        setStatus(snapshot, ui::CollectorStatus::Ready);
    state.wasActive = true;
    return plan;
}

// The first inactive tick after an active one can plan two writes: the leftover events, then the
// stop. Later ones plan none. The tracked job and its identity are kept, so the next active tick
// can tell whether the same job goes on.
TickPlan inactiveTick(SamplingState& state, const TickConfig& config, const TickFrame& frame,
                      const BlockReading& block, bool claimRow, const TickServices& services) {
    TickPlan plan;
    ui::StateSnapshot& snapshot = state.snapshot;
    snapshot.telemetryFound = frame.mapped;
    snapshot.telemetryActive = false;

    if (state.wasActive) {
        // A delivery the game pushed just before it closed is still in the
        // ring of the block held since the last tick: read it now, before
        // that block is released. A count below the cursor is a new block
        // (the next active tick reads it from its start).
        std::vector<PendingEvent> events;
        // With the cursor at 7, a count of 9 is read, while 7 or 2 is skipped. The events build on
        // the last active snapshot, as the current reading may be empty. Under a claim the records
        // are dropped but the cursor still moves.
        if (block.ok && hasGameplayEventRing(block.bytes.data()) && block.ringWriteCount > state.checkpoint.cursor)
            recognizeRingRecords(state, state.previousSnapshot, block, !claimRow, services, events);
        if (!events.empty()) {
            if (state.openBatchId.empty()) state.openBatchId = services.newId();
            BatchWrite write;
            write.batchId = state.openBatchId;
            write.sealed = true;
            write.body = batchToJson(state.openBatchId, config.deviceId, kClientVersion, state.previousSnapshot, events,
                                     state.openSamples, state.pluginFileSha256);
            // Taken after the records are read, so a job they closed is already gone from it and
            // the cursor is past them.
            write.checkpoint = state.checkpoint;
            forgetOpenBatch(state);
            plan.eventsBeforeStop = std::move(write);
        } else {
            plan.sealOpenBatches |= forgetOpenBatch(state);
        }
        if (!config.dryRun) {
            // One batch of its own tells the service the game went away,
            // with the last reading that was still active.
            std::vector<PendingEvent> events;
            // If the ring records above closed the job, this event carries an empty job id.
            events.push_back(makeEvent("telemetry_stopped", state.previousSnapshot, state.checkpoint.job, services));
            BatchWrite write;
            write.batchId = services.newId();
            write.sealed = true;
            write.retry = false;
            write.body = batchToJson(write.batchId, config.deviceId, kClientVersion, state.previousSnapshot, events, {},
                                     state.pluginFileSha256);
            write.checkpoint = state.checkpoint;
            plan.write = std::move(write);
        }
    }
    // Cleared after the last use of previousSnapshot above; the next active tick then treats its
    // reading as a first one.
    state.havePrevious = false;
    snapshot.job = ui::JobSnapshot{};
    snapshot.game.clear();

    if (state.uploadError)
        setStatus(snapshot, ui::CollectorStatus::Offline);
    else if (snapshot.queuedBatches > 0)
        setStatus(snapshot, ui::CollectorStatus::Syncing);
    else if (frame.mapped)
        setStatus(snapshot, ui::CollectorStatus::Paused);
    else if (snapshot.gameRunning)
        setStatus(snapshot, ui::CollectorStatus::PluginMissing);
    else
        setStatus(snapshot, ui::CollectorStatus::WaitingForGame);
    // Makes the next active tick send telemetry_started and keeps further inactive ticks from
    // repeating the stop.
    state.wasActive = false;
    // Movement across the gap is not added to drivenKm.
    state.stepOnJob = false;
    return plan;
}

}  // namespace haulwyn
