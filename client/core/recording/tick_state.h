#pragma once
// What the recording engine's worker keeps from one tick to the next within a
// session run. Plain values only, so the tick's decisions can be exercised on
// bytes in a test, without a game, a clock or a database.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/block/telemetry_reader.h"
#include "core/outbox/checkpoint.h"
#include "core/outbox/job_identity.h"
#include "core/recording/batch_document.h"
#include "core/recording/ui_state.h"

namespace haulwyn {

JobIdentity jobIdentityOf(const scs::TelemetrySnapshot& snapshot);

// Where ids and times come from. The worker uses newUuid and utcNowIso;
// tests give fixed ones.
struct TickServices {
    std::function<std::string()> newId;
    std::function<std::string()> utcNow;

    static TickServices system();
};

struct SamplingState {
    ui::StateSnapshot snapshot;
    scs::TelemetrySnapshot previousSnapshot;
    bool havePrevious = false;
    scs::TelemetrySnapshot stepOrigin;
    bool stepOnJob = false;
    double drivenKm = 0.0;
    std::vector<std::pair<double, double>> jobSpeedTrace;
    bool trackedFromStart = false;
    bool wasActive = false;
    std::string openBatchId;
    std::vector<std::string> openSamples;
    std::string pluginFileSha256;
    std::chrono::steady_clock::time_point nextHashAt{};
    // The uploader's failure flag as the tick head read it.
    bool uploadError = false;

    // The account's checkpoint: game, tracked client job id, ring cursor.
    Checkpoint checkpoint;
    // The identity of the job under checkpoint.job (empty when unknown);
    // stored beside the checkpoint so it survives a restart of the client.
    JobIdentity trackedJob;
    // The last active reading on a job with its texts, for the summary of a
    // job whose texts the plug-in cleared before its end was read.
    scs::TelemetrySnapshot lastOnJobSnapshot;
    bool haveLastOnJob = false;
    // Active readings in a row that name no game (see frameOf).
    int gamelessReadings = 0;
};

}  // namespace haulwyn
