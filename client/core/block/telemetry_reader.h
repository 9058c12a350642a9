#pragma once
// The client's reading of the plug-in's shared telemetry block. Pure: works
// on bytes only, so it builds and tests without Windows. The offsets live in
// telemetry_reader.cpp and are the client's own; the client shares no code
// with the plug-in.

#include <cstddef>
#include <cstdint>
#include <string>

namespace haulwyn::scs {

inline constexpr std::size_t kTelemetryBlockSize = 32768;
inline constexpr const wchar_t* kTelemetryMappingName = L"Local\\SCSTelemetry";

// Game numbers of the block header.
enum class GameKind : std::uint32_t { Unknown = 0, EuroTruckSimulator2 = 1, AmericanTruckSimulator = 2 };

// One reading of the block as a plain value. Texts are UTF-8; the reader
// repairs what the block holds (a name cut at its field width, a text caught
// half written) so that every text here is valid UTF-8.
struct TelemetrySnapshot {
    bool sdkActive = false;
    bool paused = false;
    std::uint64_t pausedSimulationTimeUs = 0;
    std::uint64_t simulationTimeUs = 0;
    std::int64_t multiplayerTimeOffsetMinutes = 0;
    std::uint32_t game = 0;
    std::uint32_t gameTimeMinutes = 0;
    std::uint32_t deliveryTimeMinutes = 0;
    std::uint32_t unitCount = 0;
    std::uint32_t plannedDistanceKm = 0;
    std::int32_t gear = 0;
    std::int32_t earnedXp = 0;
    float localScale = 0.0f;
    float cargoMassKg = 0.0f;
    float unitMassKg = 0.0f;
    float speedMps = 0.0f;
    float engineRpm = 0.0f;
    float inputSteer = 0.0f;
    float inputThrottle = 0.0f;
    float inputBrake = 0.0f;
    float gameSteer = 0.0f;
    float gameThrottle = 0.0f;
    float gameBrake = 0.0f;
    float cruiseControlSpeed = 0.0f;
    float inputClutch = 0.0f;
    float fuelLitres = 0.0f;
    float fuelAvgConsumption = 0.0f;
    float fuelRangeKm = 0.0f;
    float wearEngine = 0.0f;
    float wearTransmission = 0.0f;
    float wearCabin = 0.0f;
    float wearChassis = 0.0f;
    float wearWheels = 0.0f;
    float truckOdometerKm = 0.0f;
    float routeDistanceM = 0.0f;
    float routeTimeS = 0.0f;
    float accelerationX = 0.0f;
    float accelerationY = 0.0f;
    float accelerationZ = 0.0f;
    float speedLimitMps = 0.0f;
    float deliveredCargoDamage = 0.0f;
    float deliveredDistanceKm = 0.0f;
    float cargoDamage = 0.0f;
    bool specialJob = false;
    bool electricEnabled = false;
    bool engineEnabled = false;
    bool cruiseControl = false;
    double positionX = 0.0;
    double positionY = 0.0;
    double positionZ = 0.0;
    double rotationX = 0.0;  // heading
    double rotationY = 0.0;  // pitch
    double rotationZ = 0.0;  // roll
    std::string truckBrandId;
    std::string truckBrand;
    std::string truckId;
    std::string truckName;
    std::string cargoId;
    std::string cargoName;
    std::string destinationCityId;
    std::string destinationCityName;
    std::string destinationCompanyId;
    std::string destinationCompanyName;
    std::string sourceCityId;
    std::string sourceCityName;
    std::string sourceCompanyId;
    std::string sourceCompanyName;
    std::string licensePlate;
    std::string licensePlateCountry;
    std::string jobMarket;
    std::uint64_t income = 0;
    std::int64_t penalty = 0;
    std::int64_t revenue = 0;
    std::string pluginBuildId;
    bool onJob = false;
    bool jobCancelledToggle = false;
    bool jobDeliveredToggle = false;
    bool trailerAttached = false;
    float trailerCargoDamage = 0.0f;
    bool playerFinedToggle = false;
    bool tollgatePaidToggle = false;
    bool ferryUsedToggle = false;
    bool trainUsedToggle = false;
    std::int64_t fineAmount = 0;
    std::int64_t tollgatePayAmount = 0;
    std::int64_t ferryPayAmount = 0;
    std::int64_t trainPayAmount = 0;
    std::string fineOffence;
    std::string ferrySourceName;
    std::string ferryTargetName;
    std::string ferrySourceId;
    std::string ferryTargetId;
    std::string trainSourceName;
    std::string trainTargetName;
    std::string trainSourceId;
    std::string trainTargetId;
    bool autoparkUsed = false;
    bool autoloadUsed = false;

    bool operator==(const TelemetrySnapshot&) const = default;
};

// The text of a block field: the bytes from data + offset up to the first
// NUL, at most maxLength of them; never reads past data + offset + maxLength
// - 1. Invalid or cut-off UTF-8 sequences become U+FFFD, so the result is
// always valid UTF-8 (and may then be longer than maxLength).
std::string readString(const std::uint8_t* data, std::uint64_t offset, std::uint64_t maxLength);

// Copies the block (kTelemetryBlockSize bytes at `block`) into a snapshot.
// Validates nothing and cannot fail: every byte pattern gives a snapshot.
TelemetrySnapshot parseTelemetry(const std::uint8_t* block);

}  // namespace haulwyn::scs
