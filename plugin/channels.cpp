// The telemetry channels the plug-in registers, as tables of (name, value
// type, target field), and their five stores.
#include "channels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "plugin_state.h"
#include "telemetry_block.h"

namespace haulwyn {

// A missing value is stored as 0, unlike in the other stores, which keep the last value. The
// target is one byte holding exactly 0 or 1, which is why elementSize counts 1 for a bool.
void SCSAPI storeBool(scs_string_t, scs_u32_t, const scs_value_t* value, scs_context_t context) {
    if (context == nullptr) return;
    *static_cast<std::uint8_t*>(context) = (value != nullptr && value->value_bool.value != 0) ? 1 : 0;
}

// Serves s32, u32 and float alike. The members of the SDK's value union share their address, so
// copying the four bytes through value_u32 keeps the bits of whichever type the channel was
// registered with: a float 1.0 arrives as 0x3F800000 and is stored unchanged. When no value comes,
// the field keeps its last one.
void SCSAPI storeScalar32(scs_string_t, scs_u32_t, const scs_value_t* value, scs_context_t context) {
    if (value == nullptr) return;
    std::memcpy(context, &value->value_u32.value, 4);
}

// Writes x, y, z as 12 bytes in a row, so the target field needs room for three floats.
void SCSAPI storeFVector(scs_string_t, scs_u32_t, const scs_value_t* value, scs_context_t context) {
    if (value == nullptr) return;
    const float xyz[3] = {value->value_fvector.x, value->value_fvector.y, value->value_fvector.z};
    std::memcpy(context, xyz, sizeof xyz);
}

// Flattens the placement to six floats, 24 bytes: x, y, z, then heading, pitch, roll. A reader of
// the block depends on this order.
void SCSAPI storeFPlacement(scs_string_t, scs_u32_t, const scs_value_t* value, scs_context_t context) {
    if (value == nullptr) return;
    const scs_value_fplacement_t& placement = value->value_fplacement;
    const float stored[6] = {placement.position.x,        placement.position.y,
                             placement.position.z,        placement.orientation.heading,
                             placement.orientation.pitch, placement.orientation.roll};
    std::memcpy(context, stored, sizeof stored);
}

// The SDK gives the position in doubles but the orientation in floats. Building the array widens
// the three angles, so the block gets six equal doubles, 48 bytes, which a plain copy of the SDK's
// struct would not give.
void SCSAPI storeDPlacement(scs_string_t, scs_u32_t, const scs_value_t* value, scs_context_t context) {
    if (value == nullptr) return;
    const scs_value_dplacement_t& placement = value->value_dplacement;
    const double stored[6] = {placement.position.x,        placement.position.y,
                              placement.position.z,        placement.orientation.heading,
                              placement.orientation.pitch, placement.orientation.roll};
    std::memcpy(context, stored, sizeof stored);
}

namespace {

using scs::TelemetryBlock;
using scs::TrailerRecord;

// One channel: its name, the SDK type it is registered with, and the offset
// of its field from the start of the block (or of the trailer record). For
// an indexed group, element i lies i elements further on.
struct ChannelRow {
    // The full channel name, except in kTrailerSuffixRows, where it is only the part after the
    // trailer number.
    const char* name;
    // Chooses the store through storeFor as well as the type asked of the game, so it must match
    // the layout of the target field. Nothing checks the two against each other.
    scs_value_type_t type;
    // Made with BLOCK_FIELD it counts from the start of the block; made with TRAILER_FIELD it
    // counts from the start of a record and needs trailerBase added. Registered without that base,
    // a trailer row would write over the first bytes of the block.
    std::uint32_t offset;
};

// The macros take the offset from the struct itself, so moving a field in the block needs no
// change in the tables.
#define BLOCK_FIELD(field) static_cast<std::uint32_t>(offsetof(TelemetryBlock, field))
#define TRAILER_FIELD(field) static_cast<std::uint32_t>(offsetof(TrailerRecord, field))

constexpr scs_value_type_t kBool = SCS_VALUE_TYPE_bool;
constexpr scs_value_type_t kS32 = SCS_VALUE_TYPE_s32;
constexpr scs_value_type_t kU32 = SCS_VALUE_TYPE_u32;
constexpr scs_value_type_t kFloat = SCS_VALUE_TYPE_float;
constexpr scs_value_type_t kFVector = SCS_VALUE_TYPE_fvector;
constexpr scs_value_type_t kFPlacement = SCS_VALUE_TYPE_fplacement;
constexpr scs_value_type_t kDPlacement = SCS_VALUE_TYPE_dplacement;

// Always registered, in this order: rows, the two H-shifter selectors,
// rows, the per-wheel rows for each wheel, rows.
constexpr ChannelRow kTruckRowsBeforeSelect[] = {
    {"game.time", kU32, BLOCK_FIELD(gameTimeMinutes)},
    {"truck.speed", kFloat, BLOCK_FIELD(speedMps)},
    {"truck.local.acceleration.linear", kFVector, BLOCK_FIELD(acceleration)},
    {"truck.local.velocity.linear", kFVector, BLOCK_FIELD(linearVelocity)},
    {"truck.local.acceleration.angular", kFVector, BLOCK_FIELD(angularAcceleration)},
    {"truck.local.velocity.angular", kFVector, BLOCK_FIELD(angularVelocity)},
    {"truck.world.placement", kDPlacement, BLOCK_FIELD(position)},
    {"truck.engine.gear", kS32, BLOCK_FIELD(gear)},
    {"truck.displayed.gear", kS32, BLOCK_FIELD(displayedGear)},
    {"truck.engine.rpm", kFloat, BLOCK_FIELD(engineRpm)},
    {"truck.fuel.amount", kFloat, BLOCK_FIELD(fuelLitres)},
    {"truck.fuel.consumption.average", kFloat, BLOCK_FIELD(fuelAvgConsumption)},
    {"truck.input.steering", kFloat, BLOCK_FIELD(inputSteer)},
    {"truck.input.throttle", kFloat, BLOCK_FIELD(inputThrottle)},
    {"truck.input.brake", kFloat, BLOCK_FIELD(inputBrake)},
    {"truck.input.clutch", kFloat, BLOCK_FIELD(inputClutch)},
    {"truck.effective.steering", kFloat, BLOCK_FIELD(gameSteer)},
    {"truck.effective.throttle", kFloat, BLOCK_FIELD(gameThrottle)},
    {"truck.effective.brake", kFloat, BLOCK_FIELD(gameBrake)},
    {"truck.effective.clutch", kFloat, BLOCK_FIELD(gameClutch)},
    {"truck.brake.retarder", kU32, BLOCK_FIELD(retarderLevel)},
    {"truck.hshifter.slot", kU32, BLOCK_FIELD(hshifterSlot)},
};

// Kept apart from its neighbours because it is indexed: the one name is registered for index 0 and
// 1, and the two values land in consecutive bytes from hshifterSelect.
constexpr ChannelRow kHShifterSelectRows[] = {
    {"truck.hshifter.select", kBool, BLOCK_FIELD(hshifterSelect)},
};
constexpr std::uint32_t kHShifterSelectors = 2;

constexpr ChannelRow kTruckRowsAfterSelect[] = {
    {"truck.wipers", kBool, BLOCK_FIELD(wipers)},
    {"truck.brake.parking", kBool, BLOCK_FIELD(parkingBrake)},
    {"truck.brake.motor", kBool, BLOCK_FIELD(motorBrake)},
    {"truck.electric.enabled", kBool, BLOCK_FIELD(electricEnabled)},
    {"truck.engine.enabled", kBool, BLOCK_FIELD(engineEnabled)},
    {"truck.lblinker", kBool, BLOCK_FIELD(leftBlinker)},
    {"truck.rblinker", kBool, BLOCK_FIELD(rightBlinker)},
    {"truck.light.lblinker", kBool, BLOCK_FIELD(leftBlinkerLight)},
    {"truck.light.rblinker", kBool, BLOCK_FIELD(rightBlinkerLight)},
    {"truck.light.parking", kBool, BLOCK_FIELD(parkingLights)},
    {"truck.light.beam.low", kBool, BLOCK_FIELD(lowBeam)},
    {"truck.light.beam.high", kBool, BLOCK_FIELD(highBeam)},
    {"truck.light.aux.front", kU32, BLOCK_FIELD(auxFrontLight)},
    {"truck.light.aux.roof", kU32, BLOCK_FIELD(auxRoofLight)},
    {"truck.light.beacon", kBool, BLOCK_FIELD(beacon)},
    {"truck.light.brake", kBool, BLOCK_FIELD(brakeLight)},
    {"truck.light.reverse", kBool, BLOCK_FIELD(reverseLight)},
    {"truck.battery.voltage.warning", kBool, BLOCK_FIELD(batteryVoltageWarning)},
    {"truck.brake.air.pressure.warning", kBool, BLOCK_FIELD(airPressureWarning)},
    {"truck.brake.air.pressure.emergency", kBool, BLOCK_FIELD(airPressureEmergency)},
    {"truck.adblue.warning", kBool, BLOCK_FIELD(adblueWarning)},
    {"truck.oil.pressure.warning", kBool, BLOCK_FIELD(oilPressureWarning)},
    {"truck.water.temperature.warning", kBool, BLOCK_FIELD(waterTemperatureWarning)},
    {"truck.brake.air.pressure", kFloat, BLOCK_FIELD(airPressure)},
    {"truck.brake.temperature", kFloat, BLOCK_FIELD(brakeTemperature)},
    {"truck.fuel.warning", kBool, BLOCK_FIELD(fuelWarning)},
    {"truck.adblue", kFloat, BLOCK_FIELD(adblue)},
    {"truck.oil.pressure", kFloat, BLOCK_FIELD(oilPressure)},
    {"truck.oil.temperature", kFloat, BLOCK_FIELD(oilTemperature)},
    {"truck.water.temperature", kFloat, BLOCK_FIELD(waterTemperature)},
    {"truck.battery.voltage", kFloat, BLOCK_FIELD(batteryVoltage)},
    {"truck.dashboard.backlight", kFloat, BLOCK_FIELD(dashboardBacklight)},
    {"truck.wear.engine", kFloat, BLOCK_FIELD(wearEngine)},
    {"truck.wear.transmission", kFloat, BLOCK_FIELD(wearTransmission)},
    {"truck.wear.cabin", kFloat, BLOCK_FIELD(wearCabin)},
    {"truck.wear.chassis", kFloat, BLOCK_FIELD(wearChassis)},
    {"truck.wear.wheels", kFloat, BLOCK_FIELD(wearWheels)},
    {"truck.odometer", kFloat, BLOCK_FIELD(truckOdometerKm)},
    {"truck.cruise_control", kFloat, BLOCK_FIELD(cruiseControlSpeed)},
    {"truck.navigation.speed.limit", kFloat, BLOCK_FIELD(speedLimitMps)},
    {"truck.navigation.distance", kFloat, BLOCK_FIELD(routeDistanceM)},
    {"truck.navigation.time", kFloat, BLOCK_FIELD(routeTimeS)},
    {"truck.fuel.range", kFloat, BLOCK_FIELD(fuelRangeKm)},
};

// Each field here is the first element of a per-wheel array that must hold kWheelCount elements.
// Only one-byte bools and four-byte scalars may stand in an indexed table, since elementSize knows
// no other step.
constexpr ChannelRow kTruckWheelRows[] = {
    {"truck.wheel.on_ground", kBool, BLOCK_FIELD(wheelOnGround)},
    {"truck.wheel.substance", kU32, BLOCK_FIELD(wheelSubstance)},
    {"truck.wheel.angular_velocity", kFloat, BLOCK_FIELD(wheelAngularVelocity)},
    {"truck.wheel.steering", kFloat, BLOCK_FIELD(wheelSteering)},
    {"truck.wheel.rotation", kFloat, BLOCK_FIELD(wheelRotation)},
    {"truck.wheel.suspension.deflection", kFloat, BLOCK_FIELD(wheelSuspensionDeflection)},
    {"truck.wheel.lift", kFloat, BLOCK_FIELD(wheelLift)},
    {"truck.wheel.lift.offset", kFloat, BLOCK_FIELD(wheelLiftOffset)},
};

constexpr ChannelRow kTruckRowsAfterWheels[] = {
    {"truck.cabin.offset", kFPlacement, BLOCK_FIELD(cabinOffset)},
    {"truck.cabin.velocity.angular", kFVector, BLOCK_FIELD(cabinAngularVelocity)},
    {"truck.cabin.acceleration.angular", kFVector, BLOCK_FIELD(cabinAngularAcceleration)},
    {"rest.stop", kS32, BLOCK_FIELD(restStop)},
    {"local.scale", kFloat, BLOCK_FIELD(localScale)},
    {"truck.head.offset", kFPlacement, BLOCK_FIELD(headOffset)},
};

// The single trailer of older game versions, into trailer record 0.
constexpr ChannelRow kLegacyTrailerRows[] = {
    {"trailer.connected", kBool, TRAILER_FIELD(connected)},
    {"trailer.world.placement", kDPlacement, TRAILER_FIELD(placement)},
    {"trailer.velocity.linear", kFVector, TRAILER_FIELD(linearVelocity)},
    {"trailer.velocity.angular", kFVector, TRAILER_FIELD(angularVelocity)},
    {"trailer.acceleration.linear", kFVector, TRAILER_FIELD(linearAcceleration)},
    {"trailer.acceleration.angular", kFVector, TRAILER_FIELD(angularAcceleration)},
    {"trailer.wear.chassis", kFloat, TRAILER_FIELD(wearChassis)},
};

// Indexed by wheel like the truck's wheel rows, but the offsets are within a trailer record.
constexpr ChannelRow kLegacyTrailerWheelRows[] = {
    {"trailer.wheel.suspension.deflection", kFloat, TRAILER_FIELD(wheelSuspensionDeflection)},
    {"trailer.wheel.on_ground", kBool, TRAILER_FIELD(wheelOnGround)},
    {"trailer.wheel.substance", kU32, TRAILER_FIELD(wheelSubstance)},
    {"trailer.wheel.angular_velocity", kFloat, TRAILER_FIELD(wheelAngularVelocity)},
    {"trailer.wheel.steering", kFloat, TRAILER_FIELD(wheelSteering)},
    {"trailer.wheel.rotation", kFloat, TRAILER_FIELD(wheelRotation)},
};

// A table of its own because it has no trailer number and yet is registered under the same version
// gate as the numbered trailer channels.
constexpr ChannelRow kJobCargoDamageRows[] = {
    {"job.cargo.damage", kFloat, BLOCK_FIELD(cargoDamage)},
};

// Per-trailer channels of newer versions, named "trailer." + n + suffix. The
// first nine have no index, the next eight are per wheel, and ".wear.body"
// comes only with the newest versions.
constexpr ChannelRow kTrailerSuffixRows[] = {
    {".connected", kBool, TRAILER_FIELD(connected)},
    {".cargo.damage", kFloat, TRAILER_FIELD(cargoDamage)},
    {".world.placement", kDPlacement, TRAILER_FIELD(placement)},
    {".velocity.linear", kFVector, TRAILER_FIELD(linearVelocity)},
    {".velocity.angular", kFVector, TRAILER_FIELD(angularVelocity)},
    {".acceleration.linear", kFVector, TRAILER_FIELD(linearAcceleration)},
    {".acceleration.angular", kFVector, TRAILER_FIELD(angularAcceleration)},
    {".wear.chassis", kFloat, TRAILER_FIELD(wearChassis)},
    {".wear.wheels", kFloat, TRAILER_FIELD(wearWheels)},
    {".wheel.suspension.deflection", kFloat, TRAILER_FIELD(wheelSuspensionDeflection)},
    {".wheel.on_ground", kBool, TRAILER_FIELD(wheelOnGround)},
    {".wheel.substance", kU32, TRAILER_FIELD(wheelSubstance)},
    {".wheel.angular_velocity", kFloat, TRAILER_FIELD(wheelAngularVelocity)},
    {".wheel.steering", kFloat, TRAILER_FIELD(wheelSteering)},
    {".wheel.rotation", kFloat, TRAILER_FIELD(wheelRotation)},
    {".wheel.lift", kFloat, TRAILER_FIELD(wheelLift)},
    {".wheel.lift.offset", kFloat, TRAILER_FIELD(wheelLiftOffset)},
    {".wear.body", kFloat, TRAILER_FIELD(wearBody)},
};
// Also sizes the table of built names, so a new suffix row gets its names without further change.
// The three spans below do not follow by themselves.
constexpr std::size_t kTrailerSuffixCount = std::size(kTrailerSuffixRows);
// The spans cut the table by position: rows 0 to 8, 9 to 16, and 17, together 9 + 8 + 1 = 18. A
// row inserted anywhere needs these starts and lengths adjusted, or a channel is registered with
// the wrong indexing or version gate.
constexpr std::span<const ChannelRow> kTrailerRows{kTrailerSuffixRows, 9};
constexpr std::span<const ChannelRow> kTrailerWheelRows{kTrailerSuffixRows + 9, 8};
constexpr std::span<const ChannelRow> kTrailerNewestRows{kTrailerSuffixRows + 17, 1};

// Switches of versions from ETS2 1.17 / ATS 1.4 on.
constexpr ChannelRow kSwitchRows[] = {
    {"truck.hazard.warning", kBool, BLOCK_FIELD(hazardWarning)},
    {"truck.differential_lock", kBool, BLOCK_FIELD(differentialLock)},
    {"truck.lift_axle", kBool, BLOCK_FIELD(liftAxle)},
    {"truck.lift_axle.indicator", kBool, BLOCK_FIELD(liftAxleIndicator)},
    {"truck.trailer.lift_axle", kBool, BLOCK_FIELD(trailerLiftAxle)},
    {"truck.trailer.lift_axle.indicator", kBool, BLOCK_FIELD(trailerLiftAxleIndicator)},
};

// The header field lies inside the block's first 64 bytes.
constexpr ChannelRow kMultiplayerRows[] = {
    {"multiplayer.time.offset", kS32,
     static_cast<std::uint32_t>(offsetof(TelemetryBlock, header) +
                                offsetof(scs::TelemetryHeader, multiplayerTimeOffsetMinutes))},
};

#undef BLOCK_FIELD
#undef TRAILER_FIELD

// The per-trailer names, built at compile time so that the game gets
// pointers into static storage that outlive any registration.
constexpr std::size_t kTrailerNameCapacity = 40;
// The name builder writes the number as the single character '0' + n, which is a digit only for n
// from 0 to 9.
static_assert(scs::kTrailerRecordCount <= 10, "trailer numbers are one digit");

struct TrailerChannelNames {
    char text[scs::kTrailerRecordCount][kTrailerSuffixCount][kTrailerNameCapacity];
};

// Joins the prefix, the digit and the suffix for each record and row. Trailer 2 with row 9 gives
// "trailer.2.wheel.suspension.deflection": 8 + 1 + 28 = 37 characters, 38 with the terminator,
// which fits the capacity of 40.
constexpr TrailerChannelNames makeTrailerChannelNames() {
    TrailerChannelNames names{};
    constexpr char kPrefix[] = "trailer.";
    for (std::size_t n = 0; n < scs::kTrailerRecordCount; ++n) {
        for (std::size_t row = 0; row < kTrailerSuffixCount; ++row) {
            char* out = names.text[n][row];
            std::size_t length = 0;
            for (const char* c = kPrefix; *c != '\0'; ++c) out[length++] = *c;
            out[length++] = static_cast<char>('0' + n);
            for (const char* c = kTrailerSuffixRows[row].name; *c != '\0'; ++c) {
                // Running past the capacity makes this a compile error.
                out[length++] = *c;
            }
            // The array is zeroed already, but this write also makes a name of exactly 40
            // characters fail to compile instead of losing its terminator.
            out[length] = '\0';
        }
    }
    return names;
}

constexpr TrailerChannelNames kTrailerChannelNames = makeTrailerChannelNames();

// The step between elements of an indexed group. Vectors and placements are larger than 4 bytes,
// so they may be used only without an index, where the step is multiplied by 0.
constexpr std::uint32_t elementSize(scs_value_type_t type) { return type == kBool ? 1 : 4; }

// The default covers s32, u32 and float. A row of another type, such as a 64-bit one, would also
// end there and have just four bytes copied, so a new type needs its own case and store.
scs_telemetry_channel_callback_t storeFor(scs_value_type_t type) {
    switch (type) {
    case SCS_VALUE_TYPE_bool: return storeBool;
    case SCS_VALUE_TYPE_fvector: return storeFVector;
    case SCS_VALUE_TYPE_fplacement: return storeFPlacement;
    case SCS_VALUE_TYPE_dplacement: return storeDPlacement;
    default: return storeScalar32;
    }
}

// Trailer records lie one after another in the block: record 2 starts two record sizes after the
// trailers field.
std::uint32_t trailerBase(std::size_t trailer) {
    return static_cast<std::uint32_t>(offsetof(TelemetryBlock, trailers) + trailer * sizeof(TrailerRecord));
}

// Turns table rows into registration calls. It owns neither the function nor the block, and is
// needed only while registerChannels runs; the addresses it hands out stay in use by the game
// afterwards.
class Registrar {
public:
    Registrar(scs_telemetry_register_for_channel_t registerForChannel, std::byte* block)
        : registerForChannel_(registerForChannel), block_(block) {}

    // Rows without index, or for each index 0..count-1 (all rows of index 0
    // first); `base` is added to every row's offset.
    void rows(std::span<const ChannelRow> rows, std::uint32_t count = 0, std::uint32_t base = 0) const {
        // These rows carry complete names in static string literals, so the pointer can be passed
        // on as it is.
        group(rows, count, base, [](const ChannelRow& row) { return row.name; });
    }

    // Per-trailer rows of trailer n, named from the compile-time table. The
    // rows are a part of kTrailerSuffixRows, so a row's place there picks
    // its name.
    void trailerRows(std::size_t trailer, std::span<const ChannelRow> rows, std::uint32_t count = 0) const {
        // The row is taken by reference, because its address gives the place in the table: the
        // first of kTrailerWheelRows is 9. A copy of the row would make the subtraction
        // meaningless.
        group(rows, count, trailerBase(trailer), [trailer](const ChannelRow& row) -> const char* {
            return kTrailerChannelNames.text[trailer][&row - kTrailerSuffixRows];
        });
    }

private:
    // The shared loop behind rows and trailerRows, which differ in how a row gets its name and in
    // the base they add.
    template <class NameOf>
    void group(std::span<const ChannelRow> rows, std::uint32_t count, std::uint32_t base, NameOf nameOf) const {
        // A count of 0 means no index and still makes one pass. A count of 1 is different: it
        // registers index 0.
        const std::uint32_t passes = count == 0 ? 1 : count;
        for (std::uint32_t pass = 0; pass < passes; ++pass)
            for (const ChannelRow& row : rows) {
                // SCS_U32_NIL is the SDK's mark for a channel without an index; 0 would ask for
                // the first element of an indexed one.
                const scs_u32_t index = count == 0 ? SCS_U32_NIL : pass;
                // For wheel 3 a float field lies at base + offset + 12 and a bool field at base +
                // offset + 3. In the single pass without an index the last term is 0.
                const std::uint32_t offset = base + row.offset + pass * elementSize(row.type);
                // The no_value flag asks the game to call the store with a null value when there
                // is none, the case the stores test for. The last argument comes back as their
                // context, so the block has to stay mapped while the channels are registered. The
                // result is not looked at, and the remaining rows are registered whatever it is.
                registerForChannel_(nameOf(row), index, row.type, SCS_TELEMETRY_CHANNEL_FLAG_no_value,
                                    storeFor(row.type), block_ + offset);
            }
    }

    scs_telemetry_register_for_channel_t registerForChannel_;
    // Held as bytes so that the row offsets can be added directly.
    std::byte* block_;
};

}  // namespace

// Needs the block set through setTelemetryBlock and its header's game and minor version filled in
// beforehand, because the gates below read them. Without a block or a function it registers
// nothing. With a game the gates do not know, each of them is false and only the truck tables are
// registered.
void registerChannels(scs_telemetry_register_for_channel_t registerForChannel) {
    TelemetryBlock* block = telemetryBlock();
    if (registerForChannel == nullptr || block == nullptr) return;
    const Registrar r(registerForChannel, reinterpret_cast<std::byte*>(block));

    r.rows(kTruckRowsBeforeSelect);
    // Registers both selectors between the two unindexed groups, which keeps the order stated
    // above the tables.
    r.rows(kHShifterSelectRows, kHShifterSelectors);
    r.rows(kTruckRowsAfterSelect);
    r.rows(kTruckWheelRows, scs::kWheelCount);
    r.rows(kTruckRowsAfterWheels);

    // Older versions know one trailer only; it feeds record 0.
    if (gameMinorAtMost(13, 0)) {
        // trailerBase(0) moves the record offsets to the first trailer. The count of 0 has to be
        // written out here to reach the base argument while leaving the rows without an index.
        r.rows(kLegacyTrailerRows, 0, trailerBase(0));
        r.rows(kLegacyTrailerWheelRows, scs::kWheelCount, trailerBase(0));
    }
    // The limits adjoin those of the older branch, 13 and 14 for ETS2, 0 and 1 for ATS. A known
    // game therefore takes exactly one of the two, and record 0 is not fed by both kinds of
    // channel.
    if (gameMinorAtLeast(14, 1)) {
        r.rows(kJobCargoDamageRows);
        for (std::size_t n = 0; n < scs::kTrailerRecordCount; ++n) {
            // The unindexed rows of a trailer come before its wheel rows, and one trailer is
            // finished before the next begins.
            r.trailerRows(n, kTrailerRows);
            r.trailerRows(n, kTrailerWheelRows, scs::kWheelCount);
        }
    }
    // The gates add up: ETS2 with minor 17 gets the numbered trailers and these switches but not
    // the group below, which starts at 18.
    if (gameMinorAtLeast(17, 4)) r.rows(kSwitchRows);
    if (gameMinorAtLeast(18, 5)) {
        r.rows(kMultiplayerRows);
        // The body wear row belongs to the same records as the trailer rows above, but waits for
        // this later gate, so it takes its own loop over the trailers.
        for (std::size_t n = 0; n < scs::kTrailerRecordCount; ++n) r.trailerRows(n, kTrailerNewestRows);
    }
}

}  // namespace haulwyn
