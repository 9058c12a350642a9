#pragma once
// Job and gameplay event recognition: turns what the plug-in left in the
// block (its gameplay event ring, or the toggle bytes of an older plug-in)
// into the events of the open batch, and keeps the tracked client job id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/recording/tick_state.h"

namespace haulwyn {

inline constexpr std::size_t kGameplayEventRingOffset = 31744;
inline constexpr std::size_t kGameplayEventRingWriteCountOffset = 31748;
inline constexpr std::size_t kGameplayEventRingRecordsOffset = 31752;
inline constexpr std::uint32_t kGameplayEventRingSlots = 32;
inline constexpr std::size_t kGameplayEventRecordSize = 24;

// One tick's reading of the block: the ring's write count, loaded with
// acquire ordering first, then one copy of the whole block. Everything the
// tick decides comes from this copy, so a delivery the game pushes while the
// tick runs shows up whole in the next tick, never half in this one.
struct BlockReading {
    bool ok = false;                  // the block was mapped
    std::vector<std::uint8_t> bytes;  // scs::kTelemetryBlockSize bytes when ok
    std::uint32_t ringWriteCount = 0;
};

// `view` is the mapped block or null.
BlockReading readBlock(const std::uint8_t* view);

bool hasGameplayEventRing(const std::uint8_t* block);

struct RingRecord {
    std::uint8_t kind = 0;
    std::uint8_t flags = 0;
    std::int64_t amount = 0;
};

// Record numbers to read after `cursor` up to `writeCount`: `count` records
// from `first` on (numbers wrap modulo 2^32). At most the last 32; a count
// below the cursor means the block was zero-filled again and is read from 1.
struct RingRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};
RingRange ringRecordRange(std::uint32_t cursor, std::uint32_t writeCount);

// The records of that range from the block's slots, oldest first; empty
// slots (kind 0) are skipped.
std::vector<RingRecord> readRingRecords(const std::uint8_t* block, std::uint32_t cursor, std::uint32_t writeCount);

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

// Closes the tracked job, if any: a new lastJob summary and one
// job_delivered or job_cancelled event. Returns whether a job was closed.
bool finishJob(SamplingState& state, bool delivered, const scs::TelemetrySnapshot& snapshot,
               const TickServices& services, std::vector<PendingEvent>& events);

PendingEvent makeEvent(const std::string& type, const scs::TelemetrySnapshot& snapshot, const std::string& clientJobId,
                       const TickServices& services);

}  // namespace haulwyn
