#pragma once
// Job and gameplay event recognition: turns what the plug-in left in the
// block (its gameplay event ring, or the toggle bytes of an older plug-in)
// into the events of the open batch, and keeps the tracked client job id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/block/block_reading.h"
#include "core/recording/tick_state.h"

namespace haulwyn {

// What one active tick needs beyond the sampling state.
struct RecognitionInput {
    const scs::TelemetrySnapshot& current;
    const BlockReading& block;
    bool gameUnchanged = false;
    bool claimedByOther = false;
};

// Steps of an active tick after the claim check: telemetry_started, ring or
// toggle events, job start, trailer, appended to `events` in that order.
// Updates the checkpoint (job, cursor), the tracked job's identity and the
// snapshot's last finished job.
void recognizeEvents(SamplingState& state, const RecognitionInput& input, const TickServices& services,
                     std::vector<PendingEvent>& events);

// The ring records past the checkpoint's cursor up to the reading's count,
// as events on `base` (the job's end with the record's amount and flags),
// when `use` (same game, not claimed); dropped otherwise. The cursor becomes
// the count either way. Returns whether a job was closed.
bool recognizeRingRecords(SamplingState& state, const scs::TelemetrySnapshot& base, const BlockReading& block,
                          bool use, const TickServices& services, std::vector<PendingEvent>& events);

// Closes the tracked job, if any: a new lastJob summary and one
// job_delivered or job_cancelled event. Returns whether a job was closed.
bool finishJob(SamplingState& state, bool delivered, const scs::TelemetrySnapshot& snapshot,
               const TickServices& services, std::vector<PendingEvent>& events);

PendingEvent makeEvent(const std::string& type, const scs::TelemetrySnapshot& snapshot, const std::string& clientJobId,
                       const TickServices& services);

}  // namespace haulwyn
