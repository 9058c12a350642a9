#include "core/recording/recognition.h"

#include "core/outbox/desktop_query.h"
#include "core/recording/event_kinds.h"

namespace haulwyn {
namespace {

void startJob(SamplingState& state, const scs::TelemetrySnapshot& current, const TickServices& services,
              std::vector<PendingEvent>& events) {
    state.checkpoint.job = services.newId();
    PendingEvent started = makeEvent("job_started", current, state.checkpoint.job, services);
    started.attachedMidJob = !state.havePrevious;
    events.push_back(std::move(started));
    state.trackedFromStart = state.havePrevious;
    state.trackedJob = jobIdentityOf(current);
    state.haveLastOnJob = false;
    state.jobSpeedTrace.clear();
    state.stepOnJob = false;
    state.drivenKm = 0.0;
}

}  // namespace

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
    // The plug-in clears the job texts when a job ends, sometimes a tick or
    // more before its end is read: the last reading on the job still has them.
    const scs::TelemetrySnapshot& source = !snapshot.sourceCityId.empty() ? snapshot
                                           : state.haveLastOnJob            ? state.lastOnJobSnapshot
                                           : state.havePrevious             ? state.previousSnapshot
                                                                            : snapshot;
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
    state.haveLastOnJob = false;
    return true;
}

bool recognizeRingRecords(SamplingState& state, const scs::TelemetrySnapshot& base, const BlockReading& block,
                          bool use, const TickServices& services, std::vector<PendingEvent>& events) {
    bool closedJob = false;
    const std::uint32_t writeCount = block.ringWriteCount;
    if (use) {
        for (const RingRecord& record : readRingRecords(block.bytes.data(), state.checkpoint.cursor, writeCount)) {
            if (record.kind == kRingJobDelivered) {
                scs::TelemetrySnapshot end = base;
                end.revenue = record.amount;
                end.autoparkUsed = (record.flags & 1u) != 0;
                end.autoloadUsed = (record.flags & 2u) != 0;
                closedJob |= finishJob(state, true, end, services, events);
            } else if (record.kind == kRingJobCancelled) {
                scs::TelemetrySnapshot end = base;
                end.penalty = record.amount;
                closedJob |= finishJob(state, false, end, services, events);
            } else if (const EventKind* kind = eventKindOfRing(record.kind)) {
                events.push_back(makeEvent(kind->type, base, state.checkpoint.job, services));
            }
        }
    }
    // Records of a game-change or claimed tick are consumed without events.
    state.checkpoint.cursor = writeCount;
    return closedJob;
}

void recognizeEvents(SamplingState& state, const RecognitionInput& input, const TickServices& services,
                     std::vector<PendingEvent>& events) {
    const scs::TelemetrySnapshot& current = input.current;
    const std::uint8_t* block = input.block.bytes.data();
    bool closedJob = false;

    if (!state.wasActive) events.push_back(makeEvent("telemetry_started", current, state.checkpoint.job, services));

    if (hasGameplayEventRing(block)) {
        closedJob = recognizeRingRecords(state, current, input.block, input.gameUnchanged && !input.claimedByOther,
                                         services, events);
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
        // activity, continues, unless the stored identity says the running
        // job is another one (the game was restarted onto a different job):
        // its delivery must not be recorded under the old job's id.
        const bool otherJob = tracking && !state.trackedJob.empty() && state.trackedJob != identity;
        start = current.onJob && (!tracking || otherJob);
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
    if (current.onJob && !current.sourceCityId.empty()) {
        state.lastOnJobSnapshot = current;
        state.haveLastOnJob = true;
    }

    if (current.trailerAttached != state.previousSnapshot.trailerAttached)
        events.push_back(makeEvent(current.trailerAttached ? "trailer_attached" : "trailer_detached", current,
                                   state.checkpoint.job, services));
}

}  // namespace haulwyn
