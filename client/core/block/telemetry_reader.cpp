/*
 * Turns the raw bytes of the plug-in's block into a TelemetrySnapshot of plain values.
 * parseTelemetry walks a table of fixed byte offsets and hands each one to a helper that suits the
 * field: load for numbers, flag for one-byte booleans, readString for text of fixed width. Texts
 * pass through the UTF-8 repair on the way out. No state is kept between calls, so a snapshot
 * depends only on the bytes it was given.
 */
#include "core/block/telemetry_reader.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "core/base/utf8_repair.h"

namespace haulwyn::scs {

// load copies bytes without swapping them: 01 00 00 00 reads as 1 here, but would read as 16777216
// on a big-endian machine.
static_assert(std::endian::native == std::endian::little,
              "the block is little-endian and is copied bit for bit");

namespace {

// Byte offsets of the fields the client reads. The plug-in writes the same
// layout from its own declarations; the tests compare the two.
namespace off {
// An offset carries neither type nor width; those are chosen where parseTelemetry reads the field,
// so a changed offset has to be checked against that line too. Gaps in the sequence, such as bytes
// 984 to 987, are simply not read.
constexpr std::size_t sdkActive = 0;
constexpr std::size_t paused = 4;
constexpr std::size_t pausedSimulationTimeUs = 8;
constexpr std::size_t simulationTimeUs = 16;
constexpr std::size_t multiplayerTimeOffsetMinutes = 32;
constexpr std::size_t game = 52;
constexpr std::size_t gameTimeMinutes = 64;
constexpr std::size_t deliveryTimeMinutes = 88;
constexpr std::size_t unitCount = 96;
constexpr std::size_t plannedDistanceKm = 100;
constexpr std::size_t gear = 504;
constexpr std::size_t earnedXp = 640;
constexpr std::size_t localScale = 700;
constexpr std::size_t cargoMassKg = 748;
constexpr std::size_t unitMassKg = 944;
constexpr std::size_t speedMps = 948;
constexpr std::size_t engineRpm = 952;
constexpr std::size_t inputSteer = 956;
constexpr std::size_t inputThrottle = 960;
constexpr std::size_t inputBrake = 964;
constexpr std::size_t inputClutch = 968;
constexpr std::size_t gameSteer = 972;
constexpr std::size_t gameThrottle = 976;
constexpr std::size_t gameBrake = 980;
constexpr std::size_t cruiseControlSpeed = 988;
constexpr std::size_t fuelLitres = 1000;
constexpr std::size_t fuelAvgConsumption = 1004;
constexpr std::size_t fuelRangeKm = 1008;
constexpr std::size_t wearEngine = 1036;
constexpr std::size_t wearTransmission = 1040;
constexpr std::size_t wearCabin = 1044;
constexpr std::size_t wearChassis = 1048;
constexpr std::size_t wearWheels = 1052;
constexpr std::size_t truckOdometerKm = 1056;
constexpr std::size_t routeDistanceM = 1060;
constexpr std::size_t routeTimeS = 1064;
constexpr std::size_t speedLimitMps = 1068;
constexpr std::size_t deliveredCargoDamage = 1456;
constexpr std::size_t deliveredDistanceKm = 1460;
constexpr std::size_t cargoDamage = 1468;
constexpr std::size_t specialJob = 1565;
constexpr std::size_t electricEnabled = 1575;
constexpr std::size_t engineEnabled = 1576;
constexpr std::size_t cruiseControl = 1589;
constexpr std::size_t autoparkUsed = 1613;
constexpr std::size_t autoloadUsed = 1614;
// Three floats in a row, so the axes are 4 bytes apart: 1892, 1896 and 1900.
constexpr std::size_t acceleration = 1892;  // float32[3]
// Three doubles in a row, 8 bytes apart: 2200, 2208 and 2216, which ends exactly where rotation
// starts at 2224.
constexpr std::size_t position = 2200;      // float64[3]
constexpr std::size_t rotation = 2224;      // float64[3]
constexpr std::size_t truckBrandId = 2300;
constexpr std::size_t truckBrand = 2364;
constexpr std::size_t truckId = 2428;
constexpr std::size_t truckName = 2492;
constexpr std::size_t cargoId = 2556;
constexpr std::size_t cargoName = 2620;
constexpr std::size_t destinationCityId = 2684;
constexpr std::size_t destinationCityName = 2748;
constexpr std::size_t destinationCompanyId = 2812;
constexpr std::size_t destinationCompanyName = 2876;
constexpr std::size_t sourceCityId = 2940;
constexpr std::size_t sourceCityName = 3004;
constexpr std::size_t sourceCompanyId = 3068;
constexpr std::size_t sourceCompanyName = 3132;
constexpr std::size_t licensePlate = 3212;
constexpr std::size_t licensePlateCountry = 3340;
constexpr std::size_t jobMarket = 3404;
constexpr std::size_t fineOffence = 3436;
constexpr std::size_t ferrySourceName = 3468;
constexpr std::size_t ferryTargetName = 3532;
constexpr std::size_t ferrySourceId = 3596;
constexpr std::size_t ferryTargetId = 3660;
constexpr std::size_t trainSourceName = 3724;
constexpr std::size_t trainTargetName = 3788;
constexpr std::size_t trainSourceId = 3852;
constexpr std::size_t trainTargetId = 3916;
constexpr std::size_t income = 4000;
constexpr std::size_t penalty = 4200;
constexpr std::size_t revenue = 4208;
constexpr std::size_t fineAmount = 4216;
constexpr std::size_t tollgatePayAmount = 4224;
constexpr std::size_t ferryPayAmount = 4232;
constexpr std::size_t trainPayAmount = 4240;
constexpr std::size_t onJob = 4300;
constexpr std::size_t jobCancelledToggle = 4302;
constexpr std::size_t jobDeliveredToggle = 4303;
constexpr std::size_t playerFinedToggle = 4304;
constexpr std::size_t tollgatePaidToggle = 4305;
constexpr std::size_t ferryUsedToggle = 4306;
constexpr std::size_t trainUsedToggle = 4307;
constexpr std::size_t pluginBuildId = 4310;
// The trailer fields are given relative to this base, so they come to 6080 and 6152; moving the
// base moves both.
constexpr std::size_t trailer0 = 6000;
constexpr std::size_t trailerConnected = trailer0 + 80;
constexpr std::size_t trailerCargoDamage = trailer0 + 152;
}  // namespace off

// Widths in bytes, not characters. A text may fill its field completely, with no terminating null.
constexpr std::uint64_t kTextField = 64;
// These two fields lie 32 bytes apart: jobMarket runs from 3404 to 3435 and fineOffence starts at
// 3436. Reading either at the full text width could run on into its neighbour.
constexpr std::uint64_t kShortTextField = 32;  // jobMarket, fineOffence

// Copies the bytes instead of casting the pointer, so the block needs no particular alignment and
// no aliasing rule is broken. T must have the width of the field in the block, not that of the
// snapshot member, and offset + sizeof(T) must lie within the block, since nothing is checked
// here.
template <typename T>
T load(const std::uint8_t* block, std::size_t offset) {
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

// Any nonzero byte counts as true. Comparing the byte avoids copying it into a bool, for which a
// value such as 2 would be undefined.
bool flag(const std::uint8_t* block, std::size_t offset) { return block[offset] != 0; }

}  // namespace

// Reads a text of at most maxLength bytes that starts at data + offset; the whole range must be
// readable. The text ends at the first null or, if there is none, at the field's edge. With 41 42
// 00 58 the result is "AB", and the leftover 58 is ignored. A field that starts with a null gives
// an empty string.
std::string readString(const std::uint8_t* data, std::uint64_t offset, std::uint64_t maxLength) {
    const std::uint8_t* start = data + offset;
    // The search is bounded by the field, because a text that fills it has no null of its own and
    // an unbounded search would run into the fields behind it.
    const void* nul = std::memchr(start, 0, static_cast<std::size_t>(maxLength));
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - start)
                                   : static_cast<std::size_t>(maxLength);
    // The repair comes after the cut, so a character split by the field's edge becomes one U+FFFD
    // instead of a broken tail. The result can be longer than the field: 64 stray bytes become
    // 192, three for each.
    return detail::repairUtf8(std::string_view(reinterpret_cast<const char*>(start), length));
}

// Reads every field unconditionally, whatever sdkActive or game say, so judging whether the values
// mean anything is left to the caller. The pointer must not be null and must reach at least 6156
// bytes, the end of trailerCargoDamage, the last field read.
TelemetrySnapshot parseTelemetry(const std::uint8_t* b) {
    TelemetrySnapshot s;
    s.sdkActive = flag(b, off::sdkActive);
    s.paused = flag(b, off::paused);
    s.pausedSimulationTimeUs = load<std::uint64_t>(b, off::pausedSimulationTimeUs);
    s.simulationTimeUs = load<std::uint64_t>(b, off::simulationTimeUs);
    // A 32-bit field in the block, widened with its sign.
    s.multiplayerTimeOffsetMinutes = load<std::int32_t>(b, off::multiplayerTimeOffsetMinutes);
    // Kept as the raw number. scs::gameInfo finds the matching row and returns null for a number
    // it doesn't know.
    s.game = load<std::uint32_t>(b, off::game);
    s.gameTimeMinutes = load<std::uint32_t>(b, off::gameTimeMinutes);
    s.deliveryTimeMinutes = load<std::uint32_t>(b, off::deliveryTimeMinutes);
    s.unitCount = load<std::uint32_t>(b, off::unitCount);
    s.plannedDistanceKm = load<std::uint32_t>(b, off::plannedDistanceKm);
    // Signed, unlike the counters above: the bytes FF FF FF FF give -1 here, where an unsigned
    // load would give 4294967295.
    s.gear = load<std::int32_t>(b, off::gear);
    s.earnedXp = load<std::int32_t>(b, off::earnedXp);
    // This and the other floats are taken bit for bit with no range check, so a NaN or an infinity
    // in the block reaches the snapshot unchanged.
    s.localScale = load<float>(b, off::localScale);
    s.cargoMassKg = load<float>(b, off::cargoMassKg);
    s.unitMassKg = load<float>(b, off::unitMassKg);
    s.speedMps = load<float>(b, off::speedMps);
    s.engineRpm = load<float>(b, off::engineRpm);
    s.inputSteer = load<float>(b, off::inputSteer);
    s.inputThrottle = load<float>(b, off::inputThrottle);
    s.inputBrake = load<float>(b, off::inputBrake);
    s.gameSteer = load<float>(b, off::gameSteer);
    s.gameThrottle = load<float>(b, off::gameThrottle);
    s.gameBrake = load<float>(b, off::gameBrake);
    s.cruiseControlSpeed = load<float>(b, off::cruiseControlSpeed);
    s.inputClutch = load<float>(b, off::inputClutch);
    s.fuelLitres = load<float>(b, off::fuelLitres);
    s.fuelAvgConsumption = load<float>(b, off::fuelAvgConsumption);
    s.fuelRangeKm = load<float>(b, off::fuelRangeKm);
    s.wearEngine = load<float>(b, off::wearEngine);
    s.wearTransmission = load<float>(b, off::wearTransmission);
    s.wearCabin = load<float>(b, off::wearCabin);
    s.wearChassis = load<float>(b, off::wearChassis);
    s.wearWheels = load<float>(b, off::wearWheels);
    s.truckOdometerKm = load<float>(b, off::truckOdometerKm);
    s.routeDistanceM = load<float>(b, off::routeDistanceM);
    s.routeTimeS = load<float>(b, off::routeTimeS);
    // The offsets added here are in bytes, not elements: 4 per float, and 8 per double for
    // position and rotation below.
    s.accelerationX = load<float>(b, off::acceleration + 0);
    s.accelerationY = load<float>(b, off::acceleration + 4);
    s.accelerationZ = load<float>(b, off::acceleration + 8);
    s.speedLimitMps = load<float>(b, off::speedLimitMps);
    s.deliveredCargoDamage = load<float>(b, off::deliveredCargoDamage);
    s.deliveredDistanceKm = load<float>(b, off::deliveredDistanceKm);
    s.cargoDamage = load<float>(b, off::cargoDamage);
    s.specialJob = flag(b, off::specialJob);
    s.electricEnabled = flag(b, off::electricEnabled);
    s.engineEnabled = flag(b, off::engineEnabled);
    s.cruiseControl = flag(b, off::cruiseControl);
    s.positionX = load<double>(b, off::position + 0);
    s.positionY = load<double>(b, off::position + 8);
    s.positionZ = load<double>(b, off::position + 16);
    s.rotationX = load<double>(b, off::rotation + 0);
    s.rotationY = load<double>(b, off::rotation + 8);
    s.rotationZ = load<double>(b, off::rotation + 16);
    s.truckBrandId = readString(b, off::truckBrandId, kTextField);
    s.truckBrand = readString(b, off::truckBrand, kTextField);
    s.truckId = readString(b, off::truckId, kTextField);
    s.truckName = readString(b, off::truckName, kTextField);
    s.cargoId = readString(b, off::cargoId, kTextField);
    s.cargoName = readString(b, off::cargoName, kTextField);
    s.destinationCityId = readString(b, off::destinationCityId, kTextField);
    s.destinationCityName = readString(b, off::destinationCityName, kTextField);
    s.destinationCompanyId = readString(b, off::destinationCompanyId, kTextField);
    s.destinationCompanyName = readString(b, off::destinationCompanyName, kTextField);
    s.sourceCityId = readString(b, off::sourceCityId, kTextField);
    s.sourceCityName = readString(b, off::sourceCityName, kTextField);
    s.sourceCompanyId = readString(b, off::sourceCompanyId, kTextField);
    s.sourceCompanyName = readString(b, off::sourceCompanyName, kTextField);
    s.licensePlate = readString(b, off::licensePlate, kTextField);
    s.licensePlateCountry = readString(b, off::licensePlateCountry, kTextField);
    s.jobMarket = readString(b, off::jobMarket, kShortTextField);
    // Loaded as unsigned, while penalty, revenue and the payment amounts below are loaded as
    // signed and can therefore be negative.
    s.income = load<std::uint64_t>(b, off::income);
    s.penalty = load<std::int64_t>(b, off::penalty);
    s.revenue = load<std::int64_t>(b, off::revenue);
    s.pluginBuildId = readString(b, off::pluginBuildId, kTextField);
    s.onJob = flag(b, off::onJob);
    s.jobCancelledToggle = flag(b, off::jobCancelledToggle);
    s.jobDeliveredToggle = flag(b, off::jobDeliveredToggle);
    // The name differs from the offset's: this is the trailerConnected byte at 6080.
    s.trailerAttached = flag(b, off::trailerConnected);
    // A separate value from cargoDamage at 1468 and deliveredCargoDamage at 1456; the three are
    // copied side by side and not reconciled here.
    s.trailerCargoDamage = load<float>(b, off::trailerCargoDamage);
    // The toggles are passed on as they stand in this one block. With no earlier block at hand, a
    // change in one can only be seen by comparing two snapshots.
    s.playerFinedToggle = flag(b, off::playerFinedToggle);
    s.tollgatePaidToggle = flag(b, off::tollgatePaidToggle);
    s.ferryUsedToggle = flag(b, off::ferryUsedToggle);
    s.trainUsedToggle = flag(b, off::trainUsedToggle);
    s.fineAmount = load<std::int64_t>(b, off::fineAmount);
    s.tollgatePayAmount = load<std::int64_t>(b, off::tollgatePayAmount);
    s.ferryPayAmount = load<std::int64_t>(b, off::ferryPayAmount);
    s.trainPayAmount = load<std::int64_t>(b, off::trainPayAmount);
    // The second of the two 32-byte texts; the ferry names start right behind it at 3468.
    s.fineOffence = readString(b, off::fineOffence, kShortTextField);
    s.ferrySourceName = readString(b, off::ferrySourceName, kTextField);
    s.ferryTargetName = readString(b, off::ferryTargetName, kTextField);
    s.ferrySourceId = readString(b, off::ferrySourceId, kTextField);
    s.ferryTargetId = readString(b, off::ferryTargetId, kTextField);
    s.trainSourceName = readString(b, off::trainSourceName, kTextField);
    s.trainTargetName = readString(b, off::trainTargetName, kTextField);
    s.trainSourceId = readString(b, off::trainSourceId, kTextField);
    s.trainTargetId = readString(b, off::trainTargetId, kTextField);
    s.autoparkUsed = flag(b, off::autoparkUsed);
    s.autoloadUsed = flag(b, off::autoloadUsed);
    return s;
}

}  // namespace haulwyn::scs
