#pragma once
// The batch document, the one kind of JSON text the client sends about a
// drive, and its pieces. Pure text building: no I/O, no failure other than
// memory exhaustion. Keys are written in the wire order, always all of them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/block/telemetry_reader.h"

namespace haulwyn {

// One detected event, kept until the tick's batch write.
struct PendingEvent {
    std::string type;                  // "job_started", "player_fined", ...
    scs::TelemetrySnapshot snapshot;   // the reading the event was detected with
    std::string clientJobId;           // empty when no job is tracked
    std::string eventId;               // a new UUID per event
    std::string occurredAt;            // detection time; empty: the document's event time
    bool attachedMidJob = false;       // only for a job seen first in the middle
};

// The whole batch document. "sentAt" is the time of this call; each event
// with an empty occurredAt gets a second clock reading taken after the head
// keys. `samples` are texts made by sampleToJson, inserted verbatim.
std::string batchToJson(const std::string& clientBatchId, const std::string& deviceId,
                        const std::string& clientVersion, const scs::TelemetrySnapshot& snapshot,
                        const std::vector<PendingEvent>& events, const std::vector<std::string>& samples,
                        const std::string& pluginFileSha256);

// One event object; `fallbackTime` stands in for an empty occurredAt.
std::string eventToJson(const PendingEvent& event, const std::string& fallbackTime);

// One telemetry sample object.
std::string sampleToJson(const scs::TelemetrySnapshot& snapshot, const std::string& capturedAt,
                         const std::string& clientJobId);

// The event's "payload": {"job":{...},"truck":{...}}.
std::string jobPayloadToJson(const scs::TelemetrySnapshot& snapshot, bool attachedMidJob);

// The event's "gameplay" object: fine, toll, ferry and train values and the position.
std::string gameplayPayloadToJson(const scs::TelemetrySnapshot& snapshot);

// The game key of a header game number: "ets2", "ats", else "unknown".
const char* gameKey(std::uint32_t game);

namespace detail {
// batchToJson with the clock as a parameter, so a test can fix both readings.
std::string batchToJson(const std::string& clientBatchId, const std::string& deviceId,
                        const std::string& clientVersion, const scs::TelemetrySnapshot& snapshot,
                        const std::vector<PendingEvent>& events, const std::vector<std::string>& samples,
                        const std::string& pluginFileSha256, const std::function<std::string()>& clock);
}  // namespace detail

}  // namespace haulwyn
