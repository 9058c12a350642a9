#pragma once
// The decisions of one collector tick, as functions over the tick's reading
// of the block and the session run's state. The worker's loop does the
// input and output around them (outbox statements, process and module
// scans, the mapping, publishing, sleeping) in the order they require:
//
//   applyRunView -> frameOf -> [plug-in hash] -> [claim check of
//   claimCheckGame] -> activeTick or inactiveTick -> [seal, writes, publish]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/recording/recognition.h"
#include "core/recording/tick_state.h"

namespace haulwyn {

inline constexpr const char* kClientVersion = "0.2.0";

// Fixed for a session run.
struct TickConfig {
    std::string owner;
    std::string deviceId;
    std::int32_t samplesPerBatch = 10;
    bool dryRun = false;
};

// The session run's shared values and the outbox counts, as the worker took
// them at the head of the tick.
struct RunView {
    std::uint64_t queuedBatches = 0;
    std::uint64_t rejectedBatches = 0;
    std::uint64_t uploadedCount = 0;
    std::int64_t steadyNowNs = 0;
    bool profileLoaded = false;
    bool uploadError = false;
    bool historyLoaded = false;
    std::wstring username;
    std::vector<ui::HistoryEntry> history;
    bool gameRunning = false;
};

// A new run's state: the default snapshot with the run's owner.
SamplingState newSamplingState(const std::string& owner);

// The head of every tick: counts, upload progress, user name, history and
// the game process go into the snapshot.
void applyRunView(SamplingState& state, RunView view);

struct TickFrame {
    bool mapped = false;
    bool active = false;  // mapped and the plug-in reports the SDK active
    scs::TelemetrySnapshot current;
    std::string gameKey;
};

// What the reading says. A reading with the SDK active but no game, when the
// checkpoint names a known game, is the plug-in caught halfway through its
// shutdown (it clears the active flag, then the game) or its start: the
// first such reading counts as inactive, not as a change to an unknown game
// that would drop the tracked job and leave its claim behind. A second one in
// a row is taken as it stands.
TickFrame frameOf(const BlockReading& block, SamplingState& state);

// The game whose claim the worker checks before the tick: the frame's game
// on an active tick; the checkpoint's game on the first inactive tick after
// an active one (the ring may still hold records of that game); none (empty)
// otherwise.
std::string claimCheckGame(const SamplingState& state, const TickFrame& frame);

// One write of a batch into the outbox.
struct BatchWrite {
    std::string batchId;
    std::string body;
    bool sealed = false;
    Checkpoint checkpoint;
    // The open batch is written again after every failed attempt; the one
    // "telemetry_stopped" batch is not, its failure ends the run.
    bool retry = true;
};

struct TickPlan {
    // Seal the owner's open batches in the outbox before the write.
    bool sealOpenBatches = false;
    // On the first inactive tick: the open batch with the gameplay events the
    // ring still held when the game went away, written before `write`.
    std::optional<BatchWrite> eventsBeforeStop;
    std::optional<BatchWrite> write;
    // The tick ended at the claim check: nothing recorded.
    bool claimed = false;
};

// An active tick from the game change to the status (the snapshot is ready
// to publish once the write has succeeded). `claimRow` is the answer of the
// claim check for frame.gameKey (false in a dry run).
TickPlan activeTick(SamplingState& state, const TickConfig& config, const TickFrame& frame,
                    const BlockReading& block, bool claimRow, const TickServices& services);

// A tick without a mapped block or with the SDK inactive. On the first one
// after an active tick, the ring records past the cursor in `block` (a
// delivery pushed just before the game closed; the worker passes the last
// view's reading when the block is gone) are read as an active tick would
// read them; `claimRow` is the claim check's answer for the checkpoint's game.
TickPlan inactiveTick(SamplingState& state, const TickConfig& config, const TickFrame& frame,
                      const BlockReading& block, bool claimRow, const TickServices& services);

// Forgets the open batch. Returns whether the outbox has an open batch of
// this run to seal (the caller runs the statement, not in a dry run).
bool forgetOpenBatch(SamplingState& state);

// True when every value a sample carries is finite.
bool sampleValuesFinite(const scs::TelemetrySnapshot& s);

// The distance of one step in km: the planar distance between the two
// positions, counted only between 0.01 and 2000 world units (exclusive),
// times the map scale (19 when the block gives none).
double stepDistanceKm(const scs::TelemetrySnapshot& from, const scs::TelemetrySnapshot& to);

}  // namespace haulwyn
