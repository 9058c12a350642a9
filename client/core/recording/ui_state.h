#pragma once
// The one meeting point of the recording engine and the windows: the engine's
// worker publishes a whole snapshot per tick, the windows copy it out.

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/service/history_entry.h"

namespace haulwyn::ui {

enum class CollectorStatus : std::int32_t {
    SignedOut = 0,
    WaitingForGame = 1,
    PluginMissing = 2,
    Ready = 3,
    RecordingJob = 4,
    Paused = 5,
    Syncing = 6,
    Offline = 7,
    SessionExpired = 8,
};

// Bounds that keep one deep copy of a snapshot small; the engine fills the
// arrays up to these and never beyond.
inline constexpr std::size_t kMaxSpeedTracePoints = 600;
inline constexpr std::size_t kMaxHistoryEntries = 100;

struct JobSnapshot {
    bool onJob = false;
    std::wstring cargoName;
    std::wstring sourceCityName;
    std::wstring destinationCityName;
    std::wstring sourceCityId;
    std::wstring destinationCityId;
    std::wstring sourceCompanyName;
    std::wstring destinationCompanyName;
    std::wstring truckName;
    double cargoMassTonnes = 0.0;
    double plannedDistanceKm = 0.0;
    double drivenKm = 0.0;
    double speedKmh = 0.0;
    double speedLimitKmh = 0.0;
    double engineRpm = 0.0;
    double cargoDamagePercent = 0.0;
    double chassisWearPercent = 0.0;
    double fuelLitres = 0.0;
    std::int64_t income = 0;
    bool recordedFromStart = true;

    bool operator==(const JobSnapshot&) const = default;
};

struct FinishedJob {
    // Starts at 0 in every session run: readers look for a changed value,
    // never for a larger one.
    std::uint64_t sequence = 0;
    std::wstring result;
    std::wstring sourceCityName;
    std::wstring destinationCityName;
    std::wstring sourceCityId;
    std::wstring destinationCityId;
    std::wstring cargoName;

    bool operator==(const FinishedJob&) const = default;
};

struct StateSnapshot {
    std::int32_t status = static_cast<std::int32_t>(CollectorStatus::WaitingForGame);
    std::string owner;  // UTF-8 account identity key, empty when signed out
    bool signedIn = false;
    bool online = false;
    bool historyLoaded = false;
    std::uint64_t rejectedBatches = 0;
    std::wstring username;
    std::wstring game;
    bool gameRunning = false;
    bool telemetryFound = false;
    bool telemetryActive = false;
    std::uint64_t queuedBatches = 0;
    std::uint64_t recordedSamples = 0;
    std::uint64_t uploadedBatches = 0;
    std::int64_t lastUploadAt = 0;  // monotonic clock, nanoseconds
    bool hasUploaded = false;
    std::wstring message;
    JobSnapshot job;
    std::vector<std::pair<double, double>> speedTrace;  // (km driven, km/h)
    std::int32_t batchSamples = 0;
    std::int32_t samplesPerBatch = 10;
    std::vector<HistoryEntry> history;
    FinishedJob lastJob;

    bool operator==(const StateSnapshot&) const = default;
};

struct StateCell {
    std::mutex mutex;
    StateSnapshot snapshot;
    std::uint64_t version = 0;

    // Replaces the whole snapshot and advances the change counter in one
    // locked step, so a reader sees either all of the old or all of the new.
    void publish(const StateSnapshot& next);
};

}  // namespace haulwyn::ui
