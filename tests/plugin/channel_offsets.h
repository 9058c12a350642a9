// Expected channel registrations and the block bytes each one writes, typed
// in from the published layout as literal numbers. The tests compare the
// plug-in against these and never against its own struct, so a wrong member
// in the block declaration cannot make both sides agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace haulwyn::test {

// SDK value type numbers, literal on purpose (see above).
enum class ChannelType : std::uint32_t {
    // The registration test casts these numbers straight to scs_value_type_t, so each must equal
    // the SDK's number for that type.
    Bool = 1,
    S32 = 2,
    U32 = 3,
    Float = 5,
    FVector = 7,
    FPlacement = 10,
    DPlacement = 11,
};

// Stands for a channel registered without an index; the wheel rows and truck.hshifter.select carry
// real indices instead.
inline constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
// Compared for equality with the flags of each registration, so an additional flag fails the test
// too. With this flag the game also calls back when it has no value, passing null.
inline constexpr std::uint32_t kFlagNoValue = 2;
inline constexpr std::uint32_t kTrailerBase = 6000;
// Record n starts at 6000 + n * 1560. Record 9 starts at 20040 and ends before 21600, well inside
// the 32768 bytes of the block.
inline constexpr std::uint32_t kTrailerStride = 1560;

// A row holds no index. Whichever code appends it supplies the index, along with any name prefix
// and base offset.
struct ChannelOffsetRow {
    const char* name;  // full name, or the suffix after "trailer." + n
    ChannelType type;
    std::uint32_t offset;  // block offset, or offset inside the trailer record
};

// Bytes a store writes: bool 1, 4-byte scalars 4, fvector 12,
// fplacement 24, dplacement 48 (six doubles).
inline constexpr std::uint32_t storedSize(ChannelType type) {
    switch (type) {
    case ChannelType::Bool: return 1;
    case ChannelType::S32:
    case ChannelType::U32:
    case ChannelType::Float: return 4;
    case ChannelType::FVector: return 12;
    case ChannelType::FPlacement: return 24;
    // The game's value holds three doubles and three floats; the angles are widened when stored,
    // so the stored size differs from the value's own.
    case ChannelType::DPlacement: return 48;
    }
    // Reached only for a number outside the enumerators. A size of 0 then fails the size check in
    // sampleFor.
    return 0;
}

// Set 1, in registration order, split where an indexed group sits.
inline constexpr ChannelOffsetRow kTruckRowsBeforeSelect[] = {
    {"game.time", ChannelType::U32, 64},
    {"truck.speed", ChannelType::Float, 948},
    {"truck.local.acceleration.linear", ChannelType::FVector, 1892},
    {"truck.local.velocity.linear", ChannelType::FVector, 1868},
    {"truck.local.acceleration.angular", ChannelType::FVector, 1904},
    {"truck.local.velocity.angular", ChannelType::FVector, 1880},
    {"truck.world.placement", ChannelType::DPlacement, 2200},
    {"truck.engine.gear", ChannelType::S32, 504},
    {"truck.displayed.gear", ChannelType::S32, 508},
    {"truck.engine.rpm", ChannelType::Float, 952},
    {"truck.fuel.amount", ChannelType::Float, 1000},
    {"truck.fuel.consumption.average", ChannelType::Float, 1004},
    {"truck.input.steering", ChannelType::Float, 956},
    {"truck.input.throttle", ChannelType::Float, 960},
    {"truck.input.brake", ChannelType::Float, 964},
    {"truck.input.clutch", ChannelType::Float, 968},
    {"truck.effective.steering", ChannelType::Float, 972},
    {"truck.effective.throttle", ChannelType::Float, 976},
    {"truck.effective.brake", ChannelType::Float, 980},
    {"truck.effective.clutch", ChannelType::Float, 984},
    {"truck.brake.retarder", ChannelType::U32, 108},
    {"truck.hshifter.slot", ChannelType::U32, 104},
};

// Registered with index 0, then 1.
inline constexpr ChannelOffsetRow kHShifterSelectRow = {"truck.hshifter.select", ChannelType::Bool, 1606};

// The rows follow registration order, not block order: truck.fuel.warning at 1570 comes after
// truck.brake.temperature at 996. Sorting them by offset would break the position by position
// comparison in the tests.
inline constexpr ChannelOffsetRow kTruckRowsAfterSelect[] = {
    {"truck.wipers", ChannelType::Bool, 1577},
    {"truck.brake.parking", ChannelType::Bool, 1566},
    {"truck.brake.motor", ChannelType::Bool, 1567},
    {"truck.electric.enabled", ChannelType::Bool, 1575},
    {"truck.engine.enabled", ChannelType::Bool, 1576},
    {"truck.lblinker", ChannelType::Bool, 1578},
    {"truck.rblinker", ChannelType::Bool, 1579},
    {"truck.light.lblinker", ChannelType::Bool, 1580},
    {"truck.light.rblinker", ChannelType::Bool, 1581},
    {"truck.light.parking", ChannelType::Bool, 1582},
    {"truck.light.beam.low", ChannelType::Bool, 1583},
    {"truck.light.beam.high", ChannelType::Bool, 1584},
    {"truck.light.aux.front", ChannelType::U32, 112},
    {"truck.light.aux.roof", ChannelType::U32, 116},
    {"truck.light.beacon", ChannelType::Bool, 1585},
    {"truck.light.brake", ChannelType::Bool, 1586},
    {"truck.light.reverse", ChannelType::Bool, 1587},
    {"truck.battery.voltage.warning", ChannelType::Bool, 1574},
    {"truck.brake.air.pressure.warning", ChannelType::Bool, 1568},
    {"truck.brake.air.pressure.emergency", ChannelType::Bool, 1569},
    {"truck.adblue.warning", ChannelType::Bool, 1571},
    {"truck.oil.pressure.warning", ChannelType::Bool, 1572},
    {"truck.water.temperature.warning", ChannelType::Bool, 1573},
    {"truck.brake.air.pressure", ChannelType::Float, 992},
    {"truck.brake.temperature", ChannelType::Float, 996},
    {"truck.fuel.warning", ChannelType::Bool, 1570},
    {"truck.adblue", ChannelType::Float, 1012},
    {"truck.oil.pressure", ChannelType::Float, 1016},
    {"truck.oil.temperature", ChannelType::Float, 1020},
    {"truck.water.temperature", ChannelType::Float, 1024},
    {"truck.battery.voltage", ChannelType::Float, 1028},
    {"truck.dashboard.backlight", ChannelType::Float, 1032},
    {"truck.wear.engine", ChannelType::Float, 1036},
    {"truck.wear.transmission", ChannelType::Float, 1040},
    {"truck.wear.cabin", ChannelType::Float, 1044},
    {"truck.wear.chassis", ChannelType::Float, 1048},
    {"truck.wear.wheels", ChannelType::Float, 1052},
    {"truck.odometer", ChannelType::Float, 1056},
    {"truck.cruise_control", ChannelType::Float, 988},
    {"truck.navigation.speed.limit", ChannelType::Float, 1068},
    {"truck.navigation.distance", ChannelType::Float, 1060},
    {"truck.navigation.time", ChannelType::Float, 1064},
    {"truck.fuel.range", ChannelType::Float, 1008},
};

// For each wheel 0..13 (wheel outer), element w at offset + w * element size.
inline constexpr ChannelOffsetRow kTruckWheelRows[] = {
    {"truck.wheel.on_ground", ChannelType::Bool, 1590},
    {"truck.wheel.substance", ChannelType::U32, 120},
    {"truck.wheel.angular_velocity", ChannelType::Float, 1136},
    {"truck.wheel.steering", ChannelType::Float, 1200},
    {"truck.wheel.rotation", ChannelType::Float, 1264},
    {"truck.wheel.suspension.deflection", ChannelType::Float, 1072},
    {"truck.wheel.lift", ChannelType::Float, 1328},
    {"truck.wheel.lift.offset", ChannelType::Float, 1392},
};

// Registered only after the last wheel's rows, so these cannot be merged into the table before the
// wheels, although the block offsets would allow it.
inline constexpr ChannelOffsetRow kTruckRowsAfterWheels[] = {
    {"truck.cabin.offset", ChannelType::FPlacement, 2000},
    {"truck.cabin.velocity.angular", ChannelType::FVector, 1916},
    {"truck.cabin.acceleration.angular", ChannelType::FVector, 1928},
    {"rest.stop", ChannelType::S32, 500},
    {"local.scale", ChannelType::Float, 700},
    {"truck.head.offset", ChannelType::FPlacement, 2024},
};

// Set 2: the one trailer of older versions, offsets inside record 0.
inline constexpr ChannelOffsetRow kLegacyTrailerRows[] = {
    {"trailer.connected", ChannelType::Bool, 80},
    {"trailer.world.placement", ChannelType::DPlacement, 872},
    {"trailer.velocity.linear", ChannelType::FVector, 616},
    {"trailer.velocity.angular", ChannelType::FVector, 628},
    {"trailer.acceleration.linear", ChannelType::FVector, 640},
    {"trailer.acceleration.angular", ChannelType::FVector, 652},
    {"trailer.wear.chassis", ChannelType::Float, 156},
};

// Six rows per wheel, without the two lift rows that indexed trailers have. The names are already
// complete, so they are appended with the base but no prefix: the deflection of wheel 13 lands at
// 6000 + 168 + 13 * 4 = 6220.
inline constexpr ChannelOffsetRow kLegacyTrailerWheelRows[] = {
    {"trailer.wheel.suspension.deflection", ChannelType::Float, 168},
    {"trailer.wheel.on_ground", ChannelType::Bool, 64},
    {"trailer.wheel.substance", ChannelType::U32, 84},
    {"trailer.wheel.angular_velocity", ChannelType::Float, 232},
    {"trailer.wheel.steering", ChannelType::Float, 296},
    {"trailer.wheel.rotation", ChannelType::Float, 360},
};

// Set 3: "job.cargo.damage", then per trailer n the suffixes below.
inline constexpr ChannelOffsetRow kJobCargoDamageRow = {"job.cargo.damage", ChannelType::Float, 1468};

// The rows shared with the legacy table have the same offsets, so trailer.connected and
// trailer.0.connected both land at 6080. The body wear is not listed here because it is registered
// later, with set 5.
inline constexpr ChannelOffsetRow kTrailerSuffixRows[] = {
    {".connected", ChannelType::Bool, 80},
    {".cargo.damage", ChannelType::Float, 152},
    {".world.placement", ChannelType::DPlacement, 872},
    {".velocity.linear", ChannelType::FVector, 616},
    {".velocity.angular", ChannelType::FVector, 628},
    {".acceleration.linear", ChannelType::FVector, 640},
    {".acceleration.angular", ChannelType::FVector, 652},
    {".wear.chassis", ChannelType::Float, 156},
    {".wear.wheels", ChannelType::Float, 160},
};

// Each 4-byte array starts 64 bytes after the one before it, from 232 on, which is room for 16
// elements although 14 wheels are registered. Worked through for trailer 3, wheel 2, .wheel.lift:
// 6000 + 3 * 1560 + 424 + 2 * 4 = 11112.
inline constexpr ChannelOffsetRow kTrailerWheelSuffixRows[] = {
    {".wheel.suspension.deflection", ChannelType::Float, 168},
    {".wheel.on_ground", ChannelType::Bool, 64},
    {".wheel.substance", ChannelType::U32, 84},
    {".wheel.angular_velocity", ChannelType::Float, 232},
    {".wheel.steering", ChannelType::Float, 296},
    {".wheel.rotation", ChannelType::Float, 360},
    {".wheel.lift", ChannelType::Float, 424},
    {".wheel.lift.offset", ChannelType::Float, 488},
};

// Set 4.
inline constexpr ChannelOffsetRow kSwitchRows[] = {
    {"truck.hazard.warning", ChannelType::Bool, 1588},
    {"truck.differential_lock", ChannelType::Bool, 1608},
    {"truck.lift_axle", ChannelType::Bool, 1609},
    {"truck.lift_axle.indicator", ChannelType::Bool, 1610},
    {"truck.trailer.lift_axle", ChannelType::Bool, 1611},
    {"truck.trailer.lift_axle.indicator", ChannelType::Bool, 1612},
};

// Set 5: "multiplayer.time.offset", then per trailer n ".wear.body".
inline constexpr ChannelOffsetRow kMultiplayerOffsetRow = {"multiplayer.time.offset", ChannelType::S32, 32};
// In the record this fills the four bytes between .wear.wheels at 160 and the wheel deflections at
// 168. It stays out of the suffix table because older versions with indexed trailers do not
// register it. For trailer 9 the block offset is 6000 + 14040 + 164 = 20204.
inline constexpr ChannelOffsetRow kWearBodySuffixRow = {".wear.body", ChannelType::Float, 164};

// One registration as the game should see it, with the block offset of
// the first byte its store writes.
struct ExpectedChannel {
    std::string name;
    // kNoIndex for a channel that is not indexed. For trailers the number n is part of the name,
    // so an index there means the wheel.
    std::uint32_t index;
    ChannelType type;
    // Counted from the start of the block, with the trailer base and wheel step already added, so
    // the tests use it directly.
    std::uint32_t offset;
};

// With every flag false, the truck channels alone remain: 22 + 2 + 43 + 8 * 14 + 6 = 185.
// legacyTrailer and indexedTrailers describe alternative layouts of record 0, and the test cases
// never set both, since their fields overlap there.
struct ChannelSets {
    bool legacyTrailer;  // set 2
    bool indexedTrailers;  // set 3
    bool switches;  // set 4
    bool newest;  // set 5
};

namespace detail {

// Adds rows without an index, in table order. The defaults suit tables with full names and block
// offsets; trailer tables need the record's base, and suffix tables the "trailer.n" prefix as
// well.
inline void appendRows(std::vector<ExpectedChannel>& out, const ChannelOffsetRow* rows, std::size_t count,
                       std::uint32_t base = 0, const std::string& prefix = {}) {
    for (std::size_t i = 0; i < count; ++i)
        out.push_back({prefix + rows[i].name, kNoIndex, rows[i].type, base + rows[i].offset});
}

// Expands a table to one entry per wheel and row, using the wheel number as the index. For 8 rows
// that makes 112 entries.
inline void appendWheelRows(std::vector<ExpectedChannel>& out, const ChannelOffsetRow* rows, std::size_t count,
                            std::uint32_t base = 0, const std::string& prefix = {}) {
    // The wheel loop must stay outside: all rows of wheel 0 come before those of wheel 1, and the
    // test compares entry by entry.
    for (std::uint32_t w = 0; w < 14; ++w)
        for (std::size_t i = 0; i < count; ++i) {
            // Holds only for bools and 4-byte scalars, which is all the wheel tables contain. A
            // vector row would need its own step, or its wheels would overlap.
            const std::uint32_t element = rows[i].type == ChannelType::Bool ? 1 : 4;
            out.push_back({prefix + rows[i].name, w, rows[i].type, base + rows[i].offset + w * element});
        }
}

}  // namespace detail

// The full expected registration sequence for the given sets, in order.
inline std::vector<ExpectedChannel> expectedChannels(const ChannelSets& sets) {
    using namespace detail;
    std::vector<ExpectedChannel> out;
    appendRows(out, kTruckRowsBeforeSelect, std::size(kTruckRowsBeforeSelect));
    // The two selectors are neighbouring bytes: index 0 at 1606 and index 1 at 1607.
    for (std::uint32_t i = 0; i < 2; ++i)
        out.push_back({kHShifterSelectRow.name, i, kHShifterSelectRow.type, kHShifterSelectRow.offset + i});
    appendRows(out, kTruckRowsAfterSelect, std::size(kTruckRowsAfterSelect));
    appendWheelRows(out, kTruckWheelRows, std::size(kTruckWheelRows));
    appendRows(out, kTruckRowsAfterWheels, std::size(kTruckRowsAfterWheels));
    // Adds 7 + 6 * 14 = 91 entries, 276 in total with the truck channels.
    if (sets.legacyTrailer) {
        appendRows(out, kLegacyTrailerRows, std::size(kLegacyTrailerRows), kTrailerBase);
        appendWheelRows(out, kLegacyTrailerWheelRows, std::size(kLegacyTrailerWheelRows), kTrailerBase);
    }
    if (sets.indexedTrailers) {
        // A single row is passed as an array of length one, so it takes the same path as the
        // tables.
        appendRows(out, &kJobCargoDamageRow, 1);
        // Everything for one trailer, wheels included, precedes the next trailer: 9 + 8 * 14 = 121
        // entries each. Ten trailers and the job row add 1211 to the truck's 185, which gives
        // 1396.
        for (std::uint32_t n = 0; n < 10; ++n) {
            const std::string prefix = "trailer." + std::to_string(n);
            const std::uint32_t base = kTrailerBase + n * kTrailerStride;
            appendRows(out, kTrailerSuffixRows, std::size(kTrailerSuffixRows), base, prefix);
            appendWheelRows(out, kTrailerWheelSuffixRows, std::size(kTrailerWheelSuffixRows), base, prefix);
        }
    }
    // Six more entries, 1402 in total when the indexed trailers are present.
    if (sets.switches)
        appendRows(out, kSwitchRows, std::size(kSwitchRows));
    if (sets.newest) {
        appendRows(out, &kMultiplayerOffsetRow, 1);
        // A second pass over the trailers, because the body wear comes after every other channel
        // and not within each trailer's group. With the multiplayer row this adds 11 entries, 1413
        // in total.
        for (std::uint32_t n = 0; n < 10; ++n)
            appendRows(out, &kWearBodySuffixRow, 1, kTrailerBase + n * kTrailerStride,
                       "trailer." + std::to_string(n));
    }
    return out;
}

}  // namespace haulwyn::test
