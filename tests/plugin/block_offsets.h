// Offsets of the telemetry block written out by hand, independent of the
// plug-in's struct: a wrong declaration there must not be able to move the
// expectation with it.
#ifndef HAULWYN_TESTS_PLUGIN_BLOCK_OFFSETS_H
#define HAULWYN_TESTS_PLUGIN_BLOCK_OFFSETS_H

#include <cstddef>

namespace haulwyn::test::offsets {

// One named run of bytes. The offset counts from the start of the block in the header and body
// tables, and from the start of the record in kTrailerFields.
struct Field {
    // Printed by the table test to tell which entry overlaps or leaves its region.
    const char* name;
    std::size_t offset;
    // The full extent, spare elements included: wheelRadius takes 64 bytes, sixteen 4-byte
    // elements, though the attribute rows index only 14 wheels. Bytes inside this extent never
    // count as reserved.
    std::size_t size;
};

// Sizes the map built by fieldBytes, which is indexed with the positions of a block snapshot, so
// the two lengths have to agree. The ring ends at 32520, which leaves 248 reserved bytes at the
// end.
inline constexpr std::size_t kBlockSize = 32768;

// Header.
inline constexpr std::size_t kSdkActive = 0;
// These constants repeat offsets that also stand in the field tables below, so a field that moves
// has to be changed in both places. Only one byte is used here; 5 to 7 stay reserved.
inline constexpr std::size_t kPaused = 4;
// The three times take 8 bytes each and follow one another without a gap from 8 to 31.
inline constexpr std::size_t kPausedSimulationTimeUs = 8;
inline constexpr std::size_t kSimulationTimeUs = 16;
inline constexpr std::size_t kRenderTimeUs = 24;
// Takes 4 bytes, leaving 36 to 39 reserved. Like paused, it is absent from kClearedAtShutdown.
inline constexpr std::size_t kMultiplayerTimeOffsetMinutes = 32;
// From here to the end of the header the 4-byte fields are packed, and all six are in
// kClearedAtShutdown.
inline constexpr std::size_t kLayoutRevision = 40;
inline constexpr std::size_t kGameVersionMajor = 44;
inline constexpr std::size_t kGameVersionMinor = 48;
inline constexpr std::size_t kGame = 52;
inline constexpr std::size_t kSupportedVersionMajor = 56;
// The last header field: 60 + 4 = 64 is exactly where the body starts, so the header has no room
// for another entry after it.
inline constexpr std::size_t kSupportedVersionMinor = 60;

// Body fields the tests of the frame use.
inline constexpr std::size_t kGameTimeMinutes = 64;
inline constexpr std::size_t kIndexedTrailerCount = 92;
// Apart from gameTimeMinutes, the only body field in kClearedAtShutdown. The 56 bytes before it,
// 644 to 699, are reserved.
inline constexpr std::size_t kLocalScale = 700;
inline constexpr std::size_t kSpeedMps = 948;
// A 4-byte value, separate from the one-byte kCruiseControl at 1589.
inline constexpr std::size_t kCruiseControlSpeed = 988;
inline constexpr std::size_t kFuelLitres = 1000;
// Not the tank content, which is kFuelLitres at 1000; a test that mixes up the two reads a
// different field.
inline constexpr std::size_t kRefuelLitres = 1464;
// Part of an unbroken run of one-byte fields from 1564 to 1589, so a store wider than one byte
// here would change the neighbour, engineEnabled spilling into wipers.
inline constexpr std::size_t kEngineEnabled = 1576;
inline constexpr std::size_t kCruiseControl = 1589;
// Covers 24 bytes and ends at 2224, where rotation begins.
inline constexpr std::size_t kPosition = 2200;
// Texts are packed 64 bytes apart here, so one byte too many would land in cargoId at 2556, itself
// a field and not a reserved byte.
inline constexpr std::size_t kTruckName = 2492;
inline constexpr std::size_t kCargoName = 2620;
// An 8-byte amount filled from the job.delivered event, distinct from the job configuration's
// income at 4000.
inline constexpr std::size_t kRevenue = 4208;
inline constexpr std::size_t kOnJob = 4300;
inline constexpr std::size_t kRefuelling = 4308;
// Directly follows kRefuelling; both are single bytes, as are all fields from 4300 up to here.
inline constexpr std::size_t kRefuelDone = 4309;
// A text, so it needs no alignment and can start right after the flags. It ends at 4374, with 26
// reserved bytes before substanceIds at 4400.
inline constexpr std::size_t kPluginBuildId = 4310;
inline constexpr std::size_t kPluginBuildIdSize = 64;

// Trailer records.
inline constexpr std::size_t kTrailers = 6000;
// The distance from one record to the next, with no padding: the last trailer field ends at 1496 +
// 64 = 1560. As a multiple of 8, like kTrailers, it gives every record the same 8-byte alignment.
inline constexpr std::size_t kTrailerSize = 1560;
// Record n starts at 6000 + 1560 * n, so the last, n = 9, covers 20040 to 21599.
inline constexpr std::size_t kTrailerCount = 10;

// Gameplay event ring.
inline constexpr std::size_t kRingMagic = 31744;
inline constexpr std::size_t kRingWriteCount = 31748;
// Slot k starts at 31752 + 24 * k; slot 31 starts at 32496 and ends at 32520.
inline constexpr std::size_t kRingRecords = 31752;
// A multiple of 8, so the fields at 8 and 16 stay 8-byte aligned in every slot.
inline constexpr std::size_t kRingRecordSize = 24;
inline constexpr std::size_t kRingSlots = 32;
// This and the next three count from the start of a record, so add kRingRecords and the slot's
// distance first.
inline constexpr std::size_t kRecordKind = 0;
inline constexpr std::size_t kRecordFlags = 1;
// In slot 2, for example, this is byte 31752 + 48 + 8 = 31808 of the block.
inline constexpr std::size_t kRecordGameTime = 8;
inline constexpr std::size_t kRecordAmount = 16;

// The twelve fields that shutdown and process detach clear.
inline constexpr Field kClearedAtShutdown[] = {
    {"sdkActive", 0, 1},
    {"pausedSimulationTimeUs", 8, 8},
    {"simulationTimeUs", 16, 8},
    {"renderTimeUs", 24, 8},
    {"layoutRevision", 40, 4},
    {"gameVersionMajor", 44, 4},
    {"gameVersionMinor", 48, 4},
    {"game", 52, 4},
    {"supportedVersionMajor", 56, 4},
    {"supportedVersionMinor", 60, 4},
    {"gameTimeMinutes", 64, 4},
    {"localScale", 700, 4},
};

// Every field: name, offset, size in bytes.
inline constexpr Field kHeaderFields[] = {
    {"sdkActive", 0, 1},
    {"paused", 4, 1},
    {"pausedSimulationTimeUs", 8, 8},
    {"simulationTimeUs", 16, 8},
    {"renderTimeUs", 24, 8},
    {"multiplayerTimeOffsetMinutes", 32, 4},
    {"layoutRevision", 40, 4},
    {"gameVersionMajor", 44, 4},
    {"gameVersionMinor", 48, 4},
    {"game", 52, 4},
    {"supportedVersionMajor", 56, 4},
    {"supportedVersionMinor", 60, 4},
};

// Entries must stay in ascending order without overlap, because the table test compares each
// offset with the end of the entry before. Whatever lies between two entries is reserved, such as
// 452 to 499 before restStop, so a new field needs an entry here or its bytes are reported as
// stray. The last entry, 25 ids of 64 bytes, fills the body up to 6000.
inline constexpr Field kBodyFields[] = {
    {"gameTimeMinutes", 64, 4},
    {"gearsForward", 68, 4},
    {"gearsReverse", 72, 4},
    {"retarderSteps", 76, 4},
    {"wheelCount", 80, 4},
    {"selectorCount", 84, 4},
    {"deliveryTimeMinutes", 88, 4},
    {"indexedTrailerCount", 92, 4},
    {"unitCount", 96, 4},
    {"plannedDistanceKm", 100, 4},
    {"hshifterSlot", 104, 4},
    {"retarderLevel", 108, 4},
    {"auxFrontLight", 112, 4},
    {"auxRoofLight", 116, 4},
    {"wheelSubstance", 120, 64},
    {"slotHandlePosition", 184, 128},
    {"slotSelectors", 312, 128},
    {"deliveredDeliveryTimeMinutes", 440, 4},
    {"jobStartGameTimeMinutes", 444, 4},
    {"jobEndGameTimeMinutes", 448, 4},
    {"restStop", 500, 4},
    {"gear", 504, 4},
    {"displayedGear", 508, 4},
    {"slotGear", 512, 128},
    {"earnedXp", 640, 4},
    {"localScale", 700, 4},
    {"fuelCapacity", 704, 4},
    {"fuelWarningFactor", 708, 4},
    {"adblueCapacity", 712, 4},
    {"adblueWarningFactor", 716, 4},
    {"airPressureWarningThreshold", 720, 4},
    {"airPressureEmergencyThreshold", 724, 4},
    {"oilPressureWarningThreshold", 728, 4},
    {"waterTemperatureWarningThreshold", 732, 4},
    {"batteryVoltageWarningThreshold", 736, 4},
    {"rpmLimit", 740, 4},
    {"differentialRatio", 744, 4},
    {"cargoMassKg", 748, 4},
    {"wheelRadius", 752, 64},
    {"forwardRatio", 816, 96},
    {"reverseRatio", 912, 32},
    {"unitMassKg", 944, 4},
    {"speedMps", 948, 4},
    {"engineRpm", 952, 4},
    {"inputSteer", 956, 4},
    {"inputThrottle", 960, 4},
    {"inputBrake", 964, 4},
    {"inputClutch", 968, 4},
    {"gameSteer", 972, 4},
    {"gameThrottle", 976, 4},
    {"gameBrake", 980, 4},
    {"gameClutch", 984, 4},
    {"cruiseControlSpeed", 988, 4},
    {"airPressure", 992, 4},
    {"brakeTemperature", 996, 4},
    {"fuelLitres", 1000, 4},
    {"fuelAvgConsumption", 1004, 4},
    {"fuelRangeKm", 1008, 4},
    {"adblue", 1012, 4},
    {"oilPressure", 1016, 4},
    {"oilTemperature", 1020, 4},
    {"waterTemperature", 1024, 4},
    {"batteryVoltage", 1028, 4},
    {"dashboardBacklight", 1032, 4},
    {"wearEngine", 1036, 4},
    {"wearTransmission", 1040, 4},
    {"wearCabin", 1044, 4},
    {"wearChassis", 1048, 4},
    {"wearWheels", 1052, 4},
    {"truckOdometerKm", 1056, 4},
    {"routeDistanceM", 1060, 4},
    {"routeTimeS", 1064, 4},
    {"speedLimitMps", 1068, 4},
    {"wheelSuspensionDeflection", 1072, 64},
    {"wheelAngularVelocity", 1136, 64},
    {"wheelSteering", 1200, 64},
    {"wheelRotation", 1264, 64},
    {"wheelLift", 1328, 64},
    {"wheelLiftOffset", 1392, 64},
    {"deliveredCargoDamage", 1456, 4},
    {"deliveredDistanceKm", 1460, 4},
    {"refuelLitres", 1464, 4},
    {"cargoDamage", 1468, 4},
    {"wheelSteerable", 1500, 16},
    {"wheelSimulated", 1516, 16},
    {"wheelPowered", 1532, 16},
    {"wheelLiftable", 1548, 16},
    {"cargoLoaded", 1564, 1},
    {"specialJob", 1565, 1},
    {"parkingBrake", 1566, 1},
    {"motorBrake", 1567, 1},
    {"airPressureWarning", 1568, 1},
    {"airPressureEmergency", 1569, 1},
    {"fuelWarning", 1570, 1},
    {"adblueWarning", 1571, 1},
    {"oilPressureWarning", 1572, 1},
    {"waterTemperatureWarning", 1573, 1},
    {"batteryVoltageWarning", 1574, 1},
    {"electricEnabled", 1575, 1},
    {"engineEnabled", 1576, 1},
    {"wipers", 1577, 1},
    {"leftBlinker", 1578, 1},
    {"rightBlinker", 1579, 1},
    {"leftBlinkerLight", 1580, 1},
    {"rightBlinkerLight", 1581, 1},
    {"parkingLights", 1582, 1},
    {"lowBeam", 1583, 1},
    {"highBeam", 1584, 1},
    {"beacon", 1585, 1},
    {"brakeLight", 1586, 1},
    {"reverseLight", 1587, 1},
    {"hazardWarning", 1588, 1},
    {"cruiseControl", 1589, 1},
    {"wheelOnGround", 1590, 16},
    {"hshifterSelect", 1606, 2},
    {"differentialLock", 1608, 1},
    {"liftAxle", 1609, 1},
    {"liftAxleIndicator", 1610, 1},
    {"trailerLiftAxle", 1611, 1},
    {"trailerLiftAxleIndicator", 1612, 1},
    {"autoparkUsed", 1613, 1},
    {"autoloadUsed", 1614, 1},
    {"cabinPosition", 1640, 12},
    {"headPosition", 1652, 12},
    {"hookPosition", 1664, 12},
    {"wheelPositionX", 1676, 64},
    {"wheelPositionY", 1740, 64},
    {"wheelPositionZ", 1804, 64},
    {"linearVelocity", 1868, 12},
    {"angularVelocity", 1880, 12},
    {"acceleration", 1892, 12},
    {"angularAcceleration", 1904, 12},
    {"cabinAngularVelocity", 1916, 12},
    {"cabinAngularAcceleration", 1928, 12},
    {"cabinOffset", 2000, 24},
    {"headOffset", 2024, 24},
    {"position", 2200, 24},
    {"rotation", 2224, 24},
    {"truckBrandId", 2300, 64},
    {"truckBrand", 2364, 64},
    {"truckId", 2428, 64},
    {"truckName", 2492, 64},
    {"cargoId", 2556, 64},
    {"cargoName", 2620, 64},
    {"destinationCityId", 2684, 64},
    {"destinationCityName", 2748, 64},
    {"destinationCompanyId", 2812, 64},
    {"destinationCompanyName", 2876, 64},
    {"sourceCityId", 2940, 64},
    {"sourceCityName", 3004, 64},
    {"sourceCompanyId", 3068, 64},
    {"sourceCompanyName", 3132, 64},
    {"shifterType", 3196, 16},
    {"licensePlate", 3212, 64},
    {"licensePlateCountryId", 3276, 64},
    {"licensePlateCountry", 3340, 64},
    {"jobMarket", 3404, 32},
    {"fineOffence", 3436, 32},
    {"ferrySourceName", 3468, 64},
    {"ferryTargetName", 3532, 64},
    {"ferrySourceId", 3596, 64},
    {"ferryTargetId", 3660, 64},
    {"trainSourceName", 3724, 64},
    {"trainTargetName", 3788, 64},
    {"trainSourceId", 3852, 64},
    {"trainTargetId", 3916, 64},
    {"income", 4000, 8},
    {"penalty", 4200, 8},
    {"revenue", 4208, 8},
    {"fineAmount", 4216, 8},
    {"tollgatePayAmount", 4224, 8},
    {"ferryPayAmount", 4232, 8},
    {"trainPayAmount", 4240, 8},
    {"onJob", 4300, 1},
    {"jobEndToggle", 4301, 1},
    {"jobCancelledToggle", 4302, 1},
    {"jobDeliveredToggle", 4303, 1},
    {"playerFinedToggle", 4304, 1},
    {"tollgatePaidToggle", 4305, 1},
    {"ferryUsedToggle", 4306, 1},
    {"trainUsedToggle", 4307, 1},
    {"refuelling", 4308, 1},
    {"refuelDone", 4309, 1},
    {"pluginBuildId", 4310, 64},
    {"substanceIds", 4400, 1600},
};

// Relative to the start of a trailer record.
inline constexpr Field kTrailerFields[] = {
    {"wheelSteerable", 0, 16},
    {"wheelSimulated", 16, 16},
    {"wheelPowered", 32, 16},
    {"wheelLiftable", 48, 16},
    {"wheelOnGround", 64, 16},
    {"connected", 80, 1},
    {"wheelSubstance", 84, 64},
    {"wheelCount", 148, 4},
    {"cargoDamage", 152, 4},
    {"wearChassis", 156, 4},
    {"wearWheels", 160, 4},
    {"wearBody", 164, 4},
    {"wheelSuspensionDeflection", 168, 64},
    {"wheelAngularVelocity", 232, 64},
    {"wheelSteering", 296, 64},
    {"wheelRotation", 360, 64},
    {"wheelLift", 424, 64},
    {"wheelLiftOffset", 488, 64},
    {"wheelRadius", 552, 64},
    {"linearVelocity", 616, 12},
    {"angularVelocity", 628, 12},
    {"linearAcceleration", 640, 12},
    {"angularAcceleration", 652, 12},
    {"hookPosition", 664, 12},
    {"wheelPositionX", 676, 64},
    {"wheelPositionY", 740, 64},
    {"wheelPositionZ", 804, 64},
    {"placement", 872, 48},
    {"id", 920, 64},
    {"cargoAccessoryId", 984, 64},
    {"bodyType", 1048, 64},
    {"brandId", 1112, 64},
    {"brand", 1176, 64},
    {"name", 1240, 64},
    {"chainType", 1304, 64},
    {"licensePlate", 1368, 64},
    {"licensePlateCountry", 1432, 64},
    {"licensePlateCountryId", 1496, 64},
};

}  // namespace haulwyn::test::offsets

#endif
