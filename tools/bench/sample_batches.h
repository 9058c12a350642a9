#pragma once
// Batch documents of the size the collector writes while a job is driven:
// ten samples of a truck on a job, no events.

#include <string>

#include "core/block/telemetry_reader.h"

namespace haulwyn::bench {

// The bench's account: what Session::scope() gives for it.
inline constexpr const char* kBenchUserId = "user-1";
inline constexpr const char* kBenchServiceDevice = "service-device-1";
inline constexpr const char* kBenchClientDevice = "bench-client-1";

// A reading of a truck on a job, Prague to Berlin, at speed.
scs::TelemetrySnapshot drivingSnapshot();

// A sealed batch document with `samples` samples, identified by `batchId`.
std::string sampleBatch(const std::string& batchId, int samples = 10);

}  // namespace haulwyn::bench
