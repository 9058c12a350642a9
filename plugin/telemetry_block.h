// The shared telemetry block as the plug-in (the writer, inside the game)
// lays it out. Every offset is fixed and checked at compile time. The plug-in
// and its tests include this header; the client shares no code with the
// plug-in and reads the same offsets with its own reader
// (client/core/block/telemetry_reader.cpp). Reserved bytes are zero because
// the plug-in zero-fills the block and never writes them. No Windows header
// here: the plug-in's table dispatch builds on any host.
#ifndef HAULWYN_PLUGIN_TELEMETRY_BLOCK_H
#define HAULWYN_PLUGIN_TELEMETRY_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace haulwyn::scs {

inline constexpr wchar_t kTelemetryMappingName[] = L"Local\\SCSTelemetry";
// Equal to sizeof(TelemetryBlock), as checked below. New fields therefore have to take their bytes
// from a reserved range instead of making the block longer.
inline constexpr std::uint32_t kTelemetryBlockSize = 32768;
// The pluginBuildId field has 64 bytes, so this text may have at most 63 characters if its
// terminating NUL is to fit; it now has 30.
inline constexpr char kPluginBuildId[] = "haulwyn-20261217-2358-999dc929";
// The client has its own copy of the offsets and cannot notice a moved field at compile time. A
// number in the block gives it something to compare at run time, provided it changes with the
// layout.
inline constexpr std::uint32_t kTelemetryLayoutRevision = 12;

// Ten records of 1560 bytes take 15600 bytes, from 6000 up to 21600. Raising the count moves
// everything behind the records unless reserved21600 shrinks by 1560 bytes for each one added.
inline constexpr std::size_t kTrailerRecordCount = 10;
inline constexpr std::size_t kTrailerRecordOffset = 6000;
// A multiple of 8, like the start offset 6000, so the doubles inside a record are aligned in each
// element of the array and not just in the first.
inline constexpr std::size_t kTrailerRecordSize = 1560;
// The last 1024 bytes of the block: 776 for the ring and 248 reserved after it.
inline constexpr std::size_t kGameplayEventRingOffset = 31744;
// A divisor of 2^32, so a slot number taken as the count modulo 32 stays in sequence when the
// 32-bit count wraps: 4294967295 gives slot 31 and the following 0 gives slot 0.
inline constexpr std::uint32_t kGameplayEventRingSlots = 32;
// "HWTL" read as a little-endian uint32.
inline constexpr std::uint32_t kGameplayEventRingMagic = 0x4C545748u;
// Written as single characters because the array has no room for a NUL; the literal "HWTL" has
// five elements and would not compile here. The bytes in memory equal the number above on a
// little-endian machine.
inline constexpr char kGameplayEventRingMagicText[4] = {'H', 'W', 'T', 'L'};

// Array bounds the writers respect; upper elements of the 16-wheel arrays stay 0.
inline constexpr std::uint32_t kWheelCount = 14;
// The number of rows in substanceIds. Row 25 would begin at 4400 + 25 * 64 = 6000, which is
// already the first trailer record.
inline constexpr std::uint32_t kSubstanceCount = 25;
// Smaller than the 32 bytes of the jobMarket field, so the last 12 bytes of that field remain zero
// while writers keep to this bound.
inline constexpr std::size_t kJobMarketBytes = 20;

// Unknown is 0 so that a freshly zero-filled block already reads as an unknown game, for which the
// version gates in plugin_state.h return false.
enum class GameKind : std::uint32_t {
    Unknown = 0,
    Ets2 = 1,
    Ats = 2,
};

// Empty is 0 so that a slot never written since the zero-fill cannot be taken for an event. One
// byte wide, to match GameplayEventRecord::kind.
enum class GameplayEventKind : std::uint8_t {
    Empty = 0,
    JobDelivered = 1,
    JobCancelled = 2,
    PlayerFined = 3,
    TollgatePaid = 4,
    FerryUsed = 5,
    TrainUsed = 6,
};

// Bits of GameplayEventRecord::flags for a delivery.
inline constexpr std::uint8_t kDeliveryFlagAutoPark = 0x01;
// A bit of its own, so a delivery with both properties carries 0x03 and each has to be tested with
// &.
inline constexpr std::uint8_t kDeliveryFlagAutoLoad = 0x02;

// The first 64 bytes of the block. The members are ordered so that the compiler adds no padding of
// its own; the gaps are spelled out as reserved arrays.
struct TelemetryHeader {
    std::uint8_t sdkActive;
    // The number in a reserved field's name is its byte offset in the enclosing struct. This holds
    // throughout the file, so the name has to change when such a range is cut from the front.
    std::uint8_t reserved1[3];
    std::uint8_t paused;
    std::uint8_t reserved5[3];
    // The three times stand in the opposite order to scs_telemetry_frame_start_t, which has render
    // time first and paused simulation time last. Copying them as one run of 24 bytes would swap
    // the outer two.
    std::uint64_t pausedSimulationTimeUs;
    std::uint64_t simulationTimeUs;
    std::uint64_t renderTimeUs;
    // Signed, so an offset in either direction can be stored.
    std::int32_t multiplayerTimeOffsetMinutes;
    // Fills 36 to 39, so that layoutRevision lies at 40.
    std::uint8_t reserved36[4];
    std::uint32_t layoutRevision;
    std::uint32_t gameVersionMajor;
    std::uint32_t gameVersionMinor;
    // Holds a GameKind as a plain integer, so comparing it with the enum takes a cast.
    std::uint32_t game;
    std::uint32_t supportedVersionMajor;
    std::uint32_t supportedVersionMinor;
};

// Record n starts at 6000 + 1560 * n, so the last one, n = 9, starts at 20040 and ends at 21600.
// The order of members differs from the truck's fields in TelemetryBlock, so offsets cannot be
// carried over from one to the other.
struct TrailerRecord {
    // Wheel data is kept as one array per property: wheel i uses element i of each. The arrays
    // have 16 elements, but a valid index ends at kWheelCount - 1 = 13.
    std::uint8_t wheelSteerable[16];
    std::uint8_t wheelSimulated[16];
    std::uint8_t wheelPowered[16];
    std::uint8_t wheelLiftable[16];
    std::uint8_t wheelOnGround[16];
    std::uint8_t connected;
    // Moves the following 32-bit array from 81 to 84, a multiple of 4.
    std::uint8_t reserved81[3];
    std::uint32_t wheelSubstance[16];
    std::uint32_t wheelCount;
    float cargoDamage;
    float wearChassis;
    float wearWheels;
    float wearBody;
    // Seven float arrays of 64 bytes each run from here to 616, where the three-component vectors
    // begin.
    float wheelSuspensionDeflection[16];
    float wheelAngularVelocity[16];
    float wheelSteering[16];
    float wheelRotation[16];
    float wheelLift[16];
    float wheelLiftOffset[16];
    float wheelRadius[16];
    float linearVelocity[3];
    float angularVelocity[3];
    float linearAcceleration[3];
    float angularAcceleration[3];
    float hookPosition[3];
    // Positions are split by axis, so wheel i is X[i], Y[i], Z[i]. A scs_value_fvector_t from the
    // game must be stored as three separate floats, unlike hookPosition, whose three floats are
    // adjacent.
    float wheelPositionX[16];
    float wheelPositionY[16];
    float wheelPositionZ[16];
    // The wheel positions end at 868, which is not a multiple of 8; the doubles that follow need
    // 872.
    std::uint8_t reserved868[4];
    // Six doubles take 48 bytes, while scs_value_dplacement_t has 40 because its angles are
    // floats. Such a value has to be converted component by component; a plain memory copy would
    // give wrong angles.
    double placement[6];
    // Ten text fields of 64 bytes fill the rest of the record, 920 to 1560. A field filled by
    // storeText with 64 bytes or more has no NUL, so a reader must stop at the field's end.
    char id[64];
    char cargoAccessoryId[64];
    char bodyType[64];
    char brandId[64];
    char brand[64];
    char name[64];
    char chainType[64];
    char licensePlate[64];
    char licensePlateCountry[64];
    char licensePlateCountryId[64];
};

// Fixed at 24 bytes with no hidden padding, so each slot lies at ring offset 8 + 24 * i.
struct GameplayEventRecord {
    std::uint8_t kind;  // GameplayEventKind
    std::uint8_t flags;
    // Together with reserved4 it fills bytes 2 to 7, which brings the 64-bit time to offset 8.
    std::uint16_t reserved2;
    std::uint32_t reserved4;
    // Wider than the 32-bit gameTimeMinutes of the block. pushGameplayEvent has no parameter for
    // the time, so it does not come from the caller.
    std::uint64_t gameTimeMinutes;
    // Signed, like the amount parameter of pushGameplayEvent and the money fields penalty to
    // trainPayAmount in the block.
    std::int64_t amount;
};

// 4 + 4 + 32 * 24 = 776 bytes. Because the slots are reused, a reader that falls more than 32
// events behind has lost the oldest ones and can tell from the difference between counts.
struct GameplayEventRing {
    // Zero after the zero-fill, so a reader that checks for the four characters does not take an
    // unprepared block for an empty ring.
    char magic[4];
    // Stored with release ordering after the record it counts (see event_ring.h);
    // readers load it with acquire ordering before reading slots.
    std::uint32_t writeCount;
    GameplayEventRecord records[kGameplayEventRingSlots];
};

// The member order is the layout the client reads. To add a field, take it from a neighbouring
// reserved range: a uint32 at 452, for example, leaves 44 bytes of reserved452, which then starts
// at 456. The checks below reject a change that shifts anything else. The members are grouped
// mainly by type, so values that belong together may lie far apart.
struct TelemetryBlock {
    TelemetryHeader header;
    std::uint32_t gameTimeMinutes;
    std::uint32_t gearsForward;
    std::uint32_t gearsReverse;
    std::uint32_t retarderSteps;
    std::uint32_t wheelCount;
    std::uint32_t selectorCount;
    std::uint32_t deliveryTimeMinutes;
    std::uint32_t indexedTrailerCount;
    std::uint32_t unitCount;
    std::uint32_t plannedDistanceKm;
    std::uint32_t hshifterSlot;
    std::uint32_t retarderLevel;
    std::uint32_t auxFrontLight;
    std::uint32_t auxRoofLight;
    std::uint32_t wheelSubstance[16];
    // A slot is spread over three arrays of 32 entries. slotSelectors follows directly, but
    // slotGear is signed and lies at 512 among the int32 fields; the same index applies to all
    // three.
    std::uint32_t slotHandlePosition[32];
    std::uint32_t slotSelectors[32];
    std::uint32_t deliveredDeliveryTimeMinutes;
    std::uint32_t jobStartGameTimeMinutes;
    std::uint32_t jobEndGameTimeMinutes;
    std::uint8_t reserved452[48];
    // Signed values begin here. Read as unsigned, a gear of -1 would show up as 4294967295.
    std::int32_t restStop;
    std::int32_t gear;
    std::int32_t displayedGear;
    std::int32_t slotGear[32];
    std::int32_t earnedXp;
    std::uint8_t reserved644[56];
    // Offset 700 is a multiple of 4 but not of 8, so only 32-bit or smaller fields could start
    // here without padding.
    float localScale;
    float fuelCapacity;
    float fuelWarningFactor;
    float adblueCapacity;
    float adblueWarningFactor;
    float airPressureWarningThreshold;
    float airPressureEmergencyThreshold;
    float oilPressureWarningThreshold;
    float waterTemperatureWarningThreshold;
    float batteryVoltageWarningThreshold;
    float rpmLimit;
    float differentialRatio;
    float cargoMassKg;
    float wheelRadius[16];
    // Room for 24 forward ratios, with the 8 reverse ratios directly behind. An index of 24 would
    // land on reverseRatio[0] at 912 without leaving the block, so the bound has to be checked
    // before the write.
    float forwardRatio[24];
    float reverseRatio[8];
    float unitMassKg;
    // The suffix gives the unit, and the units are mixed: fuelRangeKm and truckOdometerKm are in
    // kilometres, but routeDistanceM is in metres.
    float speedMps;
    float engineRpm;
    float inputSteer;
    float inputThrottle;
    float inputBrake;
    float inputClutch;
    float gameSteer;
    float gameThrottle;
    float gameBrake;
    float gameClutch;
    float cruiseControlSpeed;
    float airPressure;
    float brakeTemperature;
    float fuelLitres;
    float fuelAvgConsumption;
    float fuelRangeKm;
    float adblue;
    float oilPressure;
    float oilTemperature;
    float waterTemperature;
    float batteryVoltage;
    float dashboardBacklight;
    float wearEngine;
    float wearTransmission;
    float wearCabin;
    float wearChassis;
    float wearWheels;
    float truckOdometerKm;
    float routeDistanceM;
    float routeTimeS;
    float speedLimitMps;
    // Six arrays of 64 bytes, ending at 1456. The wheel radii, which follow wheelLiftOffset in a
    // trailer record, are stored much earlier here, at 752.
    float wheelSuspensionDeflection[16];
    float wheelAngularVelocity[16];
    float wheelSteering[16];
    float wheelRotation[16];
    float wheelLift[16];
    float wheelLiftOffset[16];
    float deliveredCargoDamage;
    float deliveredDistanceKm;
    float refuelLitres;
    float cargoDamage;
    // Separates the floats, which end at 1472, from the one-byte fields that start at 1500.
    std::uint8_t reserved1472[28];
    std::uint8_t wheelSteerable[16];
    std::uint8_t wheelSimulated[16];
    std::uint8_t wheelPowered[16];
    std::uint8_t wheelLiftable[16];
    // Flags are single adjacent bytes. Storing a 32-bit value at cargoLoaded would also overwrite
    // specialJob, parkingBrake and motorBrake, so the game's bool must be written as exactly one
    // byte.
    std::uint8_t cargoLoaded;
    std::uint8_t specialJob;
    std::uint8_t parkingBrake;
    std::uint8_t motorBrake;
    std::uint8_t airPressureWarning;
    std::uint8_t airPressureEmergency;
    std::uint8_t fuelWarning;
    std::uint8_t adblueWarning;
    std::uint8_t oilPressureWarning;
    std::uint8_t waterTemperatureWarning;
    std::uint8_t batteryVoltageWarning;
    std::uint8_t electricEnabled;
    std::uint8_t engineEnabled;
    std::uint8_t wipers;
    std::uint8_t leftBlinker;
    std::uint8_t rightBlinker;
    std::uint8_t leftBlinkerLight;
    std::uint8_t rightBlinkerLight;
    std::uint8_t parkingLights;
    std::uint8_t lowBeam;
    std::uint8_t highBeam;
    std::uint8_t beacon;
    std::uint8_t brakeLight;
    std::uint8_t reverseLight;
    std::uint8_t hazardWarning;
    std::uint8_t cruiseControl;
    std::uint8_t wheelOnGround[16];
    // Two selectors only: index 2 would be differentialLock at 1608.
    std::uint8_t hshifterSelect[2];
    std::uint8_t differentialLock;
    std::uint8_t liftAxle;
    std::uint8_t liftAxleIndicator;
    std::uint8_t trailerLiftAxle;
    std::uint8_t trailerLiftAxleIndicator;
    std::uint8_t autoparkUsed;
    std::uint8_t autoloadUsed;
    // The one-byte fields end at the odd offset 1615; the floats behind them need a multiple of 4
    // and start at 1640.
    std::uint8_t reserved1615[25];
    // Three adjacent floats, the same 12 bytes as a scs_value_fvector_t, unlike the wheel
    // positions below, which are split by axis.
    float cabinPosition[3];
    float headPosition[3];
    float hookPosition[3];
    float wheelPositionX[16];
    float wheelPositionY[16];
    float wheelPositionZ[16];
    float linearVelocity[3];
    float angularVelocity[3];
    float acceleration[3];
    float angularAcceleration[3];
    float cabinAngularVelocity[3];
    float cabinAngularAcceleration[3];
    std::uint8_t reserved1940[60];
    // Six floats take 24 bytes, the size of scs_value_fplacement_t, which holds three position
    // floats followed by three angles.
    float cabinOffset[6];
    float headOffset[6];
    std::uint8_t reserved2048[152];
    // Doubles keep the precision of large coordinates: at 100000 a float can only step by 1/128,
    // about 0.008. Offset 2200 is a multiple of 8, as they need.
    double position[3];
    // Doubles too, although the game's scs_value_euler_t has floats, so each angle is widened when
    // it is stored.
    double rotation[3];
    std::uint8_t reserved2248[52];
    // Fourteen text fields of 64 bytes run from here to 3196. Up to that point the id comes before
    // the matching name.
    char truckBrandId[64];
    char truckBrand[64];
    char truckId[64];
    char truckName[64];
    char cargoId[64];
    char cargoName[64];
    char destinationCityId[64];
    char destinationCityName[64];
    char destinationCompanyId[64];
    char destinationCompanyName[64];
    char sourceCityId[64];
    char sourceCityName[64];
    char sourceCompanyId[64];
    char sourceCompanyName[64];
    // Only 16 bytes, so the text fields after it no longer follow a regular 64-byte step from
    // 2300.
    char shifterType[16];
    char licensePlate[64];
    // The country id comes before the country here but after it in TrailerRecord, so the two sets
    // of plate fields cannot be copied as one run.
    char licensePlateCountryId[64];
    char licensePlateCountry[64];
    char jobMarket[32];
    char fineOffence[32];
    // Here both names come first and both ids after them, unlike the city and company fields,
    // where each id is followed by its name. The train fields repeat the same order.
    char ferrySourceName[64];
    char ferryTargetName[64];
    char ferrySourceId[64];
    char ferryTargetId[64];
    char trainSourceName[64];
    char trainTargetName[64];
    char trainSourceId[64];
    char trainTargetId[64];
    std::uint8_t reserved3980[20];
    // Unsigned, while the other amounts, starting at penalty, are signed; a negative number stored
    // here would read as a huge one.
    std::uint64_t income;
    std::uint8_t reserved4008[192];
    std::int64_t penalty;
    std::int64_t revenue;
    std::int64_t fineAmount;
    std::int64_t tollgatePayAmount;
    std::int64_t ferryPayAmount;
    std::int64_t trainPayAmount;
    std::uint8_t reserved4248[52];
    // One-byte state fields from 4300 on. Their order is not that of GameplayEventKind: cancelled
    // lies at 4302 before delivered at 4303, while the enum has delivered as 1 and cancelled as 2.
    // An offset therefore cannot be computed from the kind.
    std::uint8_t onJob;
    std::uint8_t jobEndToggle;
    std::uint8_t jobCancelledToggle;
    std::uint8_t jobDeliveredToggle;
    std::uint8_t playerFinedToggle;
    std::uint8_t tollgatePaidToggle;
    std::uint8_t ferryUsedToggle;
    std::uint8_t trainUsedToggle;
    std::uint8_t refuelling;
    std::uint8_t refuelDone;
    // Starts at 4310, which is fine for characters but would not suit any wider type.
    char pluginBuildId[64];
    std::uint8_t reserved4374[26];
    // 25 must stay equal to kSubstanceCount. The 1600 bytes end exactly where the trailer records
    // start.
    char substanceIds[25][64];
    TrailerRecord trailers[kTrailerRecordCount];
    // The largest free range, 21600 to 31744. It keeps the ring at its fixed place, so anything
    // taken from it must come off its length.
    std::uint8_t reserved21600[10144];
    GameplayEventRing eventRing;
    // Fills the block up to 32768 bytes.
    std::uint8_t reserved32520[248];
};

// The checks use literal numbers, not expressions built from other members, so they fail when an
// insertion shifts fields even though the struct still compiles.
static_assert(sizeof(TelemetryHeader) == 64);
static_assert(offsetof(TelemetryHeader, sdkActive) == 0);
static_assert(offsetof(TelemetryHeader, paused) == 4);
static_assert(offsetof(TelemetryHeader, pausedSimulationTimeUs) == 8);
static_assert(offsetof(TelemetryHeader, simulationTimeUs) == 16);
static_assert(offsetof(TelemetryHeader, renderTimeUs) == 24);
static_assert(offsetof(TelemetryHeader, multiplayerTimeOffsetMinutes) == 32);
static_assert(offsetof(TelemetryHeader, layoutRevision) == 40);
static_assert(offsetof(TelemetryHeader, gameVersionMajor) == 44);
static_assert(offsetof(TelemetryHeader, gameVersionMinor) == 48);
static_assert(offsetof(TelemetryHeader, game) == 52);
static_assert(offsetof(TelemetryHeader, supportedVersionMajor) == 56);
static_assert(offsetof(TelemetryHeader, supportedVersionMinor) == 60);

// Ties the constant to the real record, so code that computes record addresses from the constants
// reaches the same bytes as code that indexes trailers.
static_assert(sizeof(TrailerRecord) == kTrailerRecordSize);
static_assert(offsetof(TrailerRecord, wheelSteerable) == 0);
static_assert(offsetof(TrailerRecord, wheelSimulated) == 16);
static_assert(offsetof(TrailerRecord, wheelPowered) == 32);
static_assert(offsetof(TrailerRecord, wheelLiftable) == 48);
static_assert(offsetof(TrailerRecord, wheelOnGround) == 64);
static_assert(offsetof(TrailerRecord, connected) == 80);
static_assert(offsetof(TrailerRecord, wheelSubstance) == 84);
static_assert(offsetof(TrailerRecord, wheelCount) == 148);
static_assert(offsetof(TrailerRecord, cargoDamage) == 152);
static_assert(offsetof(TrailerRecord, wearChassis) == 156);
static_assert(offsetof(TrailerRecord, wearWheels) == 160);
static_assert(offsetof(TrailerRecord, wearBody) == 164);
static_assert(offsetof(TrailerRecord, wheelSuspensionDeflection) == 168);
static_assert(offsetof(TrailerRecord, wheelAngularVelocity) == 232);
static_assert(offsetof(TrailerRecord, wheelSteering) == 296);
static_assert(offsetof(TrailerRecord, wheelRotation) == 360);
static_assert(offsetof(TrailerRecord, wheelLift) == 424);
static_assert(offsetof(TrailerRecord, wheelLiftOffset) == 488);
static_assert(offsetof(TrailerRecord, wheelRadius) == 552);
static_assert(offsetof(TrailerRecord, linearVelocity) == 616);
static_assert(offsetof(TrailerRecord, angularVelocity) == 628);
static_assert(offsetof(TrailerRecord, linearAcceleration) == 640);
static_assert(offsetof(TrailerRecord, angularAcceleration) == 652);
static_assert(offsetof(TrailerRecord, hookPosition) == 664);
static_assert(offsetof(TrailerRecord, wheelPositionX) == 676);
static_assert(offsetof(TrailerRecord, wheelPositionY) == 740);
static_assert(offsetof(TrailerRecord, wheelPositionZ) == 804);
static_assert(offsetof(TrailerRecord, placement) == 872);
static_assert(offsetof(TrailerRecord, id) == 920);
static_assert(offsetof(TrailerRecord, cargoAccessoryId) == 984);
static_assert(offsetof(TrailerRecord, bodyType) == 1048);
static_assert(offsetof(TrailerRecord, brandId) == 1112);
static_assert(offsetof(TrailerRecord, brand) == 1176);
static_assert(offsetof(TrailerRecord, name) == 1240);
static_assert(offsetof(TrailerRecord, chainType) == 1304);
static_assert(offsetof(TrailerRecord, licensePlate) == 1368);
static_assert(offsetof(TrailerRecord, licensePlateCountry) == 1432);
static_assert(offsetof(TrailerRecord, licensePlateCountryId) == 1496);

static_assert(sizeof(GameplayEventRecord) == 24);
static_assert(offsetof(GameplayEventRecord, kind) == 0);
static_assert(offsetof(GameplayEventRecord, flags) == 1);
static_assert(offsetof(GameplayEventRecord, reserved2) == 2);
static_assert(offsetof(GameplayEventRecord, reserved4) == 4);
static_assert(offsetof(GameplayEventRecord, gameTimeMinutes) == 8);
static_assert(offsetof(GameplayEventRecord, amount) == 16);
// The ring's size also fixes the start of the reserved tail: 31744 + 776 = 32520.
static_assert(sizeof(GameplayEventRing) == 776);
static_assert(offsetof(GameplayEventRing, magic) == 0);
static_assert(offsetof(GameplayEventRing, writeCount) == 4);
static_assert(offsetof(GameplayEventRing, records) == 8);

// Mapping kTelemetryBlockSize bytes therefore covers the whole struct, with no member beyond the
// end of the view.
static_assert(sizeof(TelemetryBlock) == kTelemetryBlockSize);
static_assert(offsetof(TelemetryBlock, header) == 0);
static_assert(offsetof(TelemetryBlock, gameTimeMinutes) == 64);
static_assert(offsetof(TelemetryBlock, gearsForward) == 68);
static_assert(offsetof(TelemetryBlock, gearsReverse) == 72);
static_assert(offsetof(TelemetryBlock, retarderSteps) == 76);
static_assert(offsetof(TelemetryBlock, wheelCount) == 80);
static_assert(offsetof(TelemetryBlock, selectorCount) == 84);
static_assert(offsetof(TelemetryBlock, deliveryTimeMinutes) == 88);
static_assert(offsetof(TelemetryBlock, indexedTrailerCount) == 92);
static_assert(offsetof(TelemetryBlock, unitCount) == 96);
static_assert(offsetof(TelemetryBlock, plannedDistanceKm) == 100);
static_assert(offsetof(TelemetryBlock, hshifterSlot) == 104);
static_assert(offsetof(TelemetryBlock, retarderLevel) == 108);
static_assert(offsetof(TelemetryBlock, auxFrontLight) == 112);
static_assert(offsetof(TelemetryBlock, auxRoofLight) == 116);
static_assert(offsetof(TelemetryBlock, wheelSubstance) == 120);
static_assert(offsetof(TelemetryBlock, slotHandlePosition) == 184);
static_assert(offsetof(TelemetryBlock, slotSelectors) == 312);
static_assert(offsetof(TelemetryBlock, deliveredDeliveryTimeMinutes) == 440);
static_assert(offsetof(TelemetryBlock, jobStartGameTimeMinutes) == 444);
static_assert(offsetof(TelemetryBlock, jobEndGameTimeMinutes) == 448);
static_assert(offsetof(TelemetryBlock, restStop) == 500);
static_assert(offsetof(TelemetryBlock, gear) == 504);
static_assert(offsetof(TelemetryBlock, displayedGear) == 508);
static_assert(offsetof(TelemetryBlock, slotGear) == 512);
static_assert(offsetof(TelemetryBlock, earnedXp) == 640);
static_assert(offsetof(TelemetryBlock, localScale) == 700);
static_assert(offsetof(TelemetryBlock, fuelCapacity) == 704);
static_assert(offsetof(TelemetryBlock, fuelWarningFactor) == 708);
static_assert(offsetof(TelemetryBlock, adblueCapacity) == 712);
static_assert(offsetof(TelemetryBlock, adblueWarningFactor) == 716);
static_assert(offsetof(TelemetryBlock, airPressureWarningThreshold) == 720);
static_assert(offsetof(TelemetryBlock, airPressureEmergencyThreshold) == 724);
static_assert(offsetof(TelemetryBlock, oilPressureWarningThreshold) == 728);
static_assert(offsetof(TelemetryBlock, waterTemperatureWarningThreshold) == 732);
static_assert(offsetof(TelemetryBlock, batteryVoltageWarningThreshold) == 736);
static_assert(offsetof(TelemetryBlock, rpmLimit) == 740);
static_assert(offsetof(TelemetryBlock, differentialRatio) == 744);
static_assert(offsetof(TelemetryBlock, cargoMassKg) == 748);
static_assert(offsetof(TelemetryBlock, wheelRadius) == 752);
static_assert(offsetof(TelemetryBlock, forwardRatio) == 816);
static_assert(offsetof(TelemetryBlock, reverseRatio) == 912);
static_assert(offsetof(TelemetryBlock, unitMassKg) == 944);
static_assert(offsetof(TelemetryBlock, speedMps) == 948);
static_assert(offsetof(TelemetryBlock, engineRpm) == 952);
static_assert(offsetof(TelemetryBlock, inputSteer) == 956);
static_assert(offsetof(TelemetryBlock, inputThrottle) == 960);
static_assert(offsetof(TelemetryBlock, inputBrake) == 964);
static_assert(offsetof(TelemetryBlock, inputClutch) == 968);
static_assert(offsetof(TelemetryBlock, gameSteer) == 972);
static_assert(offsetof(TelemetryBlock, gameThrottle) == 976);
static_assert(offsetof(TelemetryBlock, gameBrake) == 980);
static_assert(offsetof(TelemetryBlock, gameClutch) == 984);
static_assert(offsetof(TelemetryBlock, cruiseControlSpeed) == 988);
static_assert(offsetof(TelemetryBlock, airPressure) == 992);
static_assert(offsetof(TelemetryBlock, brakeTemperature) == 996);
static_assert(offsetof(TelemetryBlock, fuelLitres) == 1000);
static_assert(offsetof(TelemetryBlock, fuelAvgConsumption) == 1004);
static_assert(offsetof(TelemetryBlock, fuelRangeKm) == 1008);
static_assert(offsetof(TelemetryBlock, adblue) == 1012);
static_assert(offsetof(TelemetryBlock, oilPressure) == 1016);
static_assert(offsetof(TelemetryBlock, oilTemperature) == 1020);
static_assert(offsetof(TelemetryBlock, waterTemperature) == 1024);
static_assert(offsetof(TelemetryBlock, batteryVoltage) == 1028);
static_assert(offsetof(TelemetryBlock, dashboardBacklight) == 1032);
static_assert(offsetof(TelemetryBlock, wearEngine) == 1036);
static_assert(offsetof(TelemetryBlock, wearTransmission) == 1040);
static_assert(offsetof(TelemetryBlock, wearCabin) == 1044);
static_assert(offsetof(TelemetryBlock, wearChassis) == 1048);
static_assert(offsetof(TelemetryBlock, wearWheels) == 1052);
static_assert(offsetof(TelemetryBlock, truckOdometerKm) == 1056);
static_assert(offsetof(TelemetryBlock, routeDistanceM) == 1060);
static_assert(offsetof(TelemetryBlock, routeTimeS) == 1064);
static_assert(offsetof(TelemetryBlock, speedLimitMps) == 1068);
static_assert(offsetof(TelemetryBlock, wheelSuspensionDeflection) == 1072);
static_assert(offsetof(TelemetryBlock, wheelAngularVelocity) == 1136);
static_assert(offsetof(TelemetryBlock, wheelSteering) == 1200);
static_assert(offsetof(TelemetryBlock, wheelRotation) == 1264);
static_assert(offsetof(TelemetryBlock, wheelLift) == 1328);
static_assert(offsetof(TelemetryBlock, wheelLiftOffset) == 1392);
static_assert(offsetof(TelemetryBlock, deliveredCargoDamage) == 1456);
static_assert(offsetof(TelemetryBlock, deliveredDistanceKm) == 1460);
static_assert(offsetof(TelemetryBlock, refuelLitres) == 1464);
static_assert(offsetof(TelemetryBlock, cargoDamage) == 1468);
static_assert(offsetof(TelemetryBlock, wheelSteerable) == 1500);
static_assert(offsetof(TelemetryBlock, wheelSimulated) == 1516);
static_assert(offsetof(TelemetryBlock, wheelPowered) == 1532);
static_assert(offsetof(TelemetryBlock, wheelLiftable) == 1548);
static_assert(offsetof(TelemetryBlock, cargoLoaded) == 1564);
static_assert(offsetof(TelemetryBlock, specialJob) == 1565);
static_assert(offsetof(TelemetryBlock, parkingBrake) == 1566);
static_assert(offsetof(TelemetryBlock, motorBrake) == 1567);
static_assert(offsetof(TelemetryBlock, airPressureWarning) == 1568);
static_assert(offsetof(TelemetryBlock, airPressureEmergency) == 1569);
static_assert(offsetof(TelemetryBlock, fuelWarning) == 1570);
static_assert(offsetof(TelemetryBlock, adblueWarning) == 1571);
static_assert(offsetof(TelemetryBlock, oilPressureWarning) == 1572);
static_assert(offsetof(TelemetryBlock, waterTemperatureWarning) == 1573);
static_assert(offsetof(TelemetryBlock, batteryVoltageWarning) == 1574);
static_assert(offsetof(TelemetryBlock, electricEnabled) == 1575);
static_assert(offsetof(TelemetryBlock, engineEnabled) == 1576);
static_assert(offsetof(TelemetryBlock, wipers) == 1577);
static_assert(offsetof(TelemetryBlock, leftBlinker) == 1578);
static_assert(offsetof(TelemetryBlock, rightBlinker) == 1579);
static_assert(offsetof(TelemetryBlock, leftBlinkerLight) == 1580);
static_assert(offsetof(TelemetryBlock, rightBlinkerLight) == 1581);
static_assert(offsetof(TelemetryBlock, parkingLights) == 1582);
static_assert(offsetof(TelemetryBlock, lowBeam) == 1583);
static_assert(offsetof(TelemetryBlock, highBeam) == 1584);
static_assert(offsetof(TelemetryBlock, beacon) == 1585);
static_assert(offsetof(TelemetryBlock, brakeLight) == 1586);
static_assert(offsetof(TelemetryBlock, reverseLight) == 1587);
static_assert(offsetof(TelemetryBlock, hazardWarning) == 1588);
static_assert(offsetof(TelemetryBlock, cruiseControl) == 1589);
static_assert(offsetof(TelemetryBlock, wheelOnGround) == 1590);
static_assert(offsetof(TelemetryBlock, hshifterSelect) == 1606);
static_assert(offsetof(TelemetryBlock, differentialLock) == 1608);
static_assert(offsetof(TelemetryBlock, liftAxle) == 1609);
static_assert(offsetof(TelemetryBlock, liftAxleIndicator) == 1610);
static_assert(offsetof(TelemetryBlock, trailerLiftAxle) == 1611);
static_assert(offsetof(TelemetryBlock, trailerLiftAxleIndicator) == 1612);
static_assert(offsetof(TelemetryBlock, autoparkUsed) == 1613);
static_assert(offsetof(TelemetryBlock, autoloadUsed) == 1614);
static_assert(offsetof(TelemetryBlock, cabinPosition) == 1640);
static_assert(offsetof(TelemetryBlock, headPosition) == 1652);
static_assert(offsetof(TelemetryBlock, hookPosition) == 1664);
static_assert(offsetof(TelemetryBlock, wheelPositionX) == 1676);
static_assert(offsetof(TelemetryBlock, wheelPositionY) == 1740);
static_assert(offsetof(TelemetryBlock, wheelPositionZ) == 1804);
static_assert(offsetof(TelemetryBlock, linearVelocity) == 1868);
static_assert(offsetof(TelemetryBlock, angularVelocity) == 1880);
static_assert(offsetof(TelemetryBlock, acceleration) == 1892);
static_assert(offsetof(TelemetryBlock, angularAcceleration) == 1904);
static_assert(offsetof(TelemetryBlock, cabinAngularVelocity) == 1916);
static_assert(offsetof(TelemetryBlock, cabinAngularAcceleration) == 1928);
static_assert(offsetof(TelemetryBlock, cabinOffset) == 2000);
static_assert(offsetof(TelemetryBlock, headOffset) == 2024);
static_assert(offsetof(TelemetryBlock, position) == 2200);
static_assert(offsetof(TelemetryBlock, rotation) == 2224);
static_assert(offsetof(TelemetryBlock, truckBrandId) == 2300);
static_assert(offsetof(TelemetryBlock, truckBrand) == 2364);
static_assert(offsetof(TelemetryBlock, truckId) == 2428);
static_assert(offsetof(TelemetryBlock, truckName) == 2492);
static_assert(offsetof(TelemetryBlock, cargoId) == 2556);
static_assert(offsetof(TelemetryBlock, cargoName) == 2620);
static_assert(offsetof(TelemetryBlock, destinationCityId) == 2684);
static_assert(offsetof(TelemetryBlock, destinationCityName) == 2748);
static_assert(offsetof(TelemetryBlock, destinationCompanyId) == 2812);
static_assert(offsetof(TelemetryBlock, destinationCompanyName) == 2876);
static_assert(offsetof(TelemetryBlock, sourceCityId) == 2940);
static_assert(offsetof(TelemetryBlock, sourceCityName) == 3004);
static_assert(offsetof(TelemetryBlock, sourceCompanyId) == 3068);
static_assert(offsetof(TelemetryBlock, sourceCompanyName) == 3132);
static_assert(offsetof(TelemetryBlock, shifterType) == 3196);
static_assert(offsetof(TelemetryBlock, licensePlate) == 3212);
static_assert(offsetof(TelemetryBlock, licensePlateCountryId) == 3276);
static_assert(offsetof(TelemetryBlock, licensePlateCountry) == 3340);
static_assert(offsetof(TelemetryBlock, jobMarket) == 3404);
static_assert(offsetof(TelemetryBlock, fineOffence) == 3436);
static_assert(offsetof(TelemetryBlock, ferrySourceName) == 3468);
static_assert(offsetof(TelemetryBlock, ferryTargetName) == 3532);
static_assert(offsetof(TelemetryBlock, ferrySourceId) == 3596);
static_assert(offsetof(TelemetryBlock, ferryTargetId) == 3660);
static_assert(offsetof(TelemetryBlock, trainSourceName) == 3724);
static_assert(offsetof(TelemetryBlock, trainTargetName) == 3788);
static_assert(offsetof(TelemetryBlock, trainSourceId) == 3852);
static_assert(offsetof(TelemetryBlock, trainTargetId) == 3916);
static_assert(offsetof(TelemetryBlock, income) == 4000);
static_assert(offsetof(TelemetryBlock, penalty) == 4200);
static_assert(offsetof(TelemetryBlock, revenue) == 4208);
static_assert(offsetof(TelemetryBlock, fineAmount) == 4216);
static_assert(offsetof(TelemetryBlock, tollgatePayAmount) == 4224);
static_assert(offsetof(TelemetryBlock, ferryPayAmount) == 4232);
static_assert(offsetof(TelemetryBlock, trainPayAmount) == 4240);
static_assert(offsetof(TelemetryBlock, onJob) == 4300);
static_assert(offsetof(TelemetryBlock, jobEndToggle) == 4301);
static_assert(offsetof(TelemetryBlock, jobCancelledToggle) == 4302);
static_assert(offsetof(TelemetryBlock, jobDeliveredToggle) == 4303);
static_assert(offsetof(TelemetryBlock, playerFinedToggle) == 4304);
static_assert(offsetof(TelemetryBlock, tollgatePaidToggle) == 4305);
static_assert(offsetof(TelemetryBlock, ferryUsedToggle) == 4306);
static_assert(offsetof(TelemetryBlock, trainUsedToggle) == 4307);
static_assert(offsetof(TelemetryBlock, refuelling) == 4308);
static_assert(offsetof(TelemetryBlock, refuelDone) == 4309);
static_assert(offsetof(TelemetryBlock, pluginBuildId) == 4310);
static_assert(offsetof(TelemetryBlock, substanceIds) == 4400);
// Connects the named offset with the struct; a change to a field in front of the records would
// otherwise leave the constant stale.
static_assert(offsetof(TelemetryBlock, trailers) == kTrailerRecordOffset);
// 6000 + 10 * 1560: this fails when the number or size of the trailer records changes without the
// constants and the reserved range being adapted.
static_assert(offsetof(TelemetryBlock, reserved21600) == 21600);
static_assert(offsetof(TelemetryBlock, eventRing) == kGameplayEventRingOffset);
static_assert(offsetof(TelemetryBlock, reserved32520) == 32520);

// Copies game text into a char[size] field: a shorter text is followed by NUL
// bytes to the end of the field, a longer one is cut at size bytes and then
// has no NUL. A missing text leaves the field empty.
inline void storeText(char* field, std::size_t size, const char* text) {
    // The number of bytes to copy. It stays 0 for a null text, so that the whole field is then
    // cleared.
    std::size_t length = 0;
    // The loop tests the bound before it looks at the character, so at most size bytes of the text
    // are read. With size 4, "abcdef" stops at length 4 and "ab" at length 2.
    if (text != nullptr) {
        while (length < size && text[length] != '\0') ++length;
        // Kept inside the null check because memcpy may not be given a null source, not even for
        // zero bytes.
        std::memcpy(field, text, length);
    }
    // Removes what a longer earlier text left behind: "Bonn" written over "Hamburg" would
    // otherwise read "Bonnurg". When the text filled the field, the length here is 0 and nothing
    // is written.
    std::memset(field + length, 0, size - length);
}

// Takes the size from the array itself, so it cannot disagree with the field. A bare pointer does
// not match this overload; the one with an explicit size is also the way to stay below the array's
// size, as kJobMarketBytes requires.
template <std::size_t N>
void storeText(char (&field)[N], const char* text) {
    // Three arguments select the function above, so this is no recursion.
    storeText(field, N, text);
}

// Like storeText, but always leaves a terminating NUL (at most N-1 bytes of text).
template <std::size_t N>
void storeTerminatedText(char (&field)[N], const char* text) {
    // With N equal to 0, N - 1 would wrap to the largest size_t.
    static_assert(N > 0);
    // The last byte is held back for the NUL: in a field of 64, a text of 70 bytes keeps its first
    // 63.
    storeText(field, N - 1, text);
    // storeText was given one byte less than the field has and did not touch this one, so it must
    // be set here.
    field[N - 1] = '\0';
}

}  // namespace haulwyn::scs

#endif
