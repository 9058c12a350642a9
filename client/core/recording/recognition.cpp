#include "core/recording/recognition.h"

#include <atomic>
#include <cstring>

#include "core/outbox/desktop_query.h"

namespace haulwyn {
namespace {

std::int64_t readI64(const std::uint8_t* p) {
    std::int64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

const char* gameplayEventType(std::uint8_t kind) {
    switch (kind) {
    case 3: return "player_fined";
    case 4: return "tollgate_paid";
    case 5: return "ferry_used";
    case 6: return "train_used";
    default: return nullptr;
    }
}

void startJob(SamplingState& state, const scs::TelemetrySnapshot& current, const TickServices& services,
              std::vector<PendingEvent>& events) {
    state.checkpoint.job = services.newId();
    PendingEvent started = makeEvent("job_started", current, state.checkpoint.job, services);
    started.attachedMidJob = !state.havePrevious;
    events.push_back(std::move(started));
    state.trackedFromStart = state.havePrevious;
    state.trackedJob = jobIdentityOf(current);
    state.jobSpeedTrace.clear();
    state.stepOnJob = false;
    state.drivenKm = 0.0;
}

}  // namespace

BlockReading readBlock(const std::uint8_t* view) {
    BlockReading reading;
    if (!view) return reading;
    // The plug-in stores a record before it raises the count (release); the
    // count is loaded first (acquire), so every record it covers is complete
    // in the copy taken after it. The view is read-only: the atomic is only
    // ever loaded.
    auto* count = const_cast<std::uint32_t*>(
        reinterpret_cast<const std::uint32_t*>(view + kGameplayEventRingWriteCountOffset));
    reading.ringWriteCount = std::atomic_ref<std::uint32_t>(*count).load(std::memory_order_acquire);
    reading.bytes.assign(view, view + scs::kTelemetryBlockSize);
    reading.ok = true;
    return reading;
}

bool hasGameplayEventRing(const std::uint8_t* block) {
    return std::memcmp(block + kGameplayEventRingOffset, "HWTL", 4) == 0;
}

RingRange ringRecordRange(std::uint32_t cursor, std::uint32_t writeCount) {
    const std::uint32_t w = writeCount;
    const std::uint32_t c = cursor;
    if (w == c) return {};
    if (w > c) {
        if (w - c <= kGameplayEventRingSlots) return {c + 1, w - c};
        return {w - (kGameplayEventRingSlots - 1), kGameplayEventRingSlots};
    }
    // The count fell below the cursor: the block was zero-filled again.
    if (w == 0) return {};
    if (w < kGameplayEventRingSlots) return {1, w};
    return {w - (kGameplayEventRingSlots - 1), kGameplayEventRingSlots};
}

std::vector<RingRecord> readRingRecords(const std::uint8_t* block, std::uint32_t cursor, std::uint32_t writeCount) {
    std::vector<RingRecord> records;
    const RingRange range = ringRecordRange(cursor, writeCount);
    for (std::uint32_t i = 0; i < range.count; ++i) {
        const std::uint32_t number = range.first + i;  // wraps like the plug-in's counter
        const std::uint32_t slot = (number - 1u) % kGameplayEventRingSlots;
        const std::uint8_t* p = block + kGameplayEventRingRecordsOffset + slot * kGameplayEventRecordSize;
        if (p[0] == 0) continue;
        records.push_back(RingRecord{p[0], p[1], readI64(p + 16)});
    }
    return records;
}

PendingEvent makeEvent(const std::string& type, const scs::TelemetrySnapshot& snapshot, const std::string& clientJobId,
                       const TickServices& services) {
    PendingEvent event;
    event.type = type;
    event.snapshot = snapshot;
    event.clientJobId = clientJobId;
    event.eventId = services.newId();
    event.occurredAt = services.utcNow();
    event.attachedMidJob = false;
    return event;
}

bool finishJob(SamplingState& state, bool delivered, const scs::TelemetrySnapshot& snapshot,
               const TickServices& services, std::vector<PendingEvent>& events) {
    if (state.checkpoint.job.empty()) return false;
    // The plug-in clears the job texts when a job ends; the last active tick
    // still has them.
    const scs::TelemetrySnapshot& source =
        snapshot.sourceCityId.empty() && state.havePrevious ? state.previousSnapshot : snapshot;
    ui::FinishedJob& last = state.snapshot.lastJob;
    last.sequence += 1;
    last.result = delivered ? L"delivered" : L"cancelled";
    last.sourceCityName = desktop::widen(source.sourceCityName);
    last.destinationCityName = desktop::widen(source.destinationCityName);
    last.sourceCityId = desktop::widen(source.sourceCityId);
    last.destinationCityId = desktop::widen(source.destinationCityId);
    last.cargoName = desktop::widen(source.cargoName);
    events.push_back(makeEvent(delivered ? "job_delivered" : "job_cancelled", snapshot, state.checkpoint.job, services));
    state.checkpoint.job.clear();
    state.trackedJob = {};
    return true;
}

void recognizeEvents(SamplingState& state, const RecognitionInput& input, const TickServices& services,
                     std::vector<PendingEvent>& events) {
    const scs::TelemetrySnapshot& current = input.current;
    const std::uint8_t* block = input.block.bytes.data();
    bool closedJob = false;

    if (!state.wasActive) events.push_back(makeEvent("telemetry_started", current, state.checkpoint.job, services));

    if (hasGameplayEventRing(block)) {
        const std::uint32_t writeCount = input.block.ringWriteCount;
        if (input.gameUnchanged && !input.claimedByOther) {
            for (const RingRecord& record : readRingRecords(block, state.checkpoint.cursor, writeCount)) {
                if (record.kind == 1) {
                    scs::TelemetrySnapshot end = current;
                    end.revenue = record.amount;
                    end.autoparkUsed = (record.flags & 1u) != 0;
                    end.autoloadUsed = (record.flags & 2u) != 0;
                    closedJob |= finishJob(state, true, end, services, events);
                } else if (record.kind == 2) {
                    scs::TelemetrySnapshot end = current;
                    end.penalty = record.amount;
                    closedJob |= finishJob(state, false, end, services, events);
                } else if (const char* type = gameplayEventType(record.kind)) {
                    events.push_back(makeEvent(type, current, state.checkpoint.job, services));
                }
            }
        }
        // Records of a game-change or claimed tick are consumed without events.
        state.checkpoint.cursor = writeCount;
    } else if (state.havePrevious) {
        const scs::TelemetrySnapshot& previous = state.previousSnapshot;
        if (previous.jobDeliveredToggle != current.jobDeliveredToggle)
            closedJob |= finishJob(state, true, current, services, events);
        if (previous.jobCancelledToggle != current.jobCancelledToggle)
            closedJob |= finishJob(state, false, current, services, events);
        if (previous.playerFinedToggle != current.playerFinedToggle)
            events.push_back(makeEvent("player_fined", current, state.checkpoint.job, services));
        if (previous.tollgatePaidToggle != current.tollgatePaidToggle)
            events.push_back(makeEvent("tollgate_paid", current, state.checkpoint.job, services));
        if (previous.ferryUsedToggle != current.ferryUsedToggle)
            events.push_back(makeEvent("ferry_used", current, state.checkpoint.job, services));
        if (previous.trainUsedToggle != current.trainUsedToggle)
            events.push_back(makeEvent("train_used", current, state.checkpoint.job, services));
    }

    // Job start, against the snapshot of the last active tick.
    const JobIdentity identity = jobIdentityOf(current);
    const bool tracking = !state.checkpoint.job.empty();
    bool start = false;
    if (!state.havePrevious) {
        // A job id restored from the checkpoint, or kept over a gap in
        // activity, simply continues.
        start = current.onJob && !tracking;
    } else if (state.previousSnapshot.onJob && jobIdentityOf(state.previousSnapshot) == identity) {
        // The same job goes on. A job closed in this very tick is not started
        // again: an older plug-in flips the delivery toggle before it clears
        // the on-job flag, and a reading in between must not open a phantom.
        start = current.onJob && !tracking && !closedJob;
    } else if (current.onJob) {
        // A job that appeared between two active ticks, or whose cities or
        // cargo changed. One with the identity of the tracked job is that job
        // resumed by the game (after a restart or a reload): keep its id.
        start = !(tracking && !state.trackedJob.empty() && state.trackedJob == identity);
    }
    if (start) {
        startJob(state, current, services, events);
    } else if (current.onJob && !state.checkpoint.job.empty()) {
        state.trackedJob = identity;
    }

    if (current.trailerAttached != state.previousSnapshot.trailerAttached)
        events.push_back(makeEvent(current.trailerAttached ? "trailer_attached" : "trailer_detached", current,
                                   state.checkpoint.job, services));
}

}  // namespace haulwyn
