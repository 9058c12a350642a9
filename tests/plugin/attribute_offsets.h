// Where each configuration and gameplay attribute lands in the block, typed
// in as literal numbers (see channel_offsets.h for why), and the helpers that
// build a distinctive value for a row and the bytes it must leave behind.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fake_game.h"

namespace haulwyn::test {

enum class AttrKind { Text, U32, S32, Float, U64, S64, Bool, FVector, WheelVector };

struct AttributeOffsetRow {
    const char* name;
    AttrKind kind;
    std::uint32_t offset;  // block offset; inside the record for trailer rows
    std::uint32_t bound;  // 0: no index; else elements 0..bound-1
    std::uint32_t width = 0;  // texts: bytes the field takes
};

inline constexpr std::uint32_t kWheels = 14;

inline const AttributeOffsetRow kSubstanceAttributes[] = {
    {"id", AttrKind::Text, 4400, 25, 64},
};

inline const AttributeOffsetRow kControlsAttributes[] = {
    {"shifter.type", AttrKind::Text, 3196, 0, 16},
};

inline const AttributeOffsetRow kHShifterAttributes[] = {
    {"selector.count", AttrKind::U32, 84, 0},
    {"slot.gear", AttrKind::S32, 512, 32},
    {"slot.handle.position", AttrKind::U32, 184, 32},
    {"slot.selectors", AttrKind::U32, 312, 32},
};

inline const AttributeOffsetRow kTruckAttributes[] = {
    {"brand_id", AttrKind::Text, 2300, 0, 64},
    {"brand", AttrKind::Text, 2364, 0, 64},
    {"id", AttrKind::Text, 2428, 0, 64},
    {"name", AttrKind::Text, 2492, 0, 64},
    {"fuel.capacity", AttrKind::Float, 704, 0},
    {"fuel.warning.factor", AttrKind::Float, 708, 0},
    {"adblue.capacity", AttrKind::Float, 712, 0},
    {"adblue.warning.factor", AttrKind::Float, 716, 0},
    {"brake.air.pressure.warning", AttrKind::Float, 720, 0},
    {"brake.air.pressure.emergency", AttrKind::Float, 724, 0},
    {"oil.pressure.warning", AttrKind::Float, 728, 0},
    {"water.temperature.warning", AttrKind::Float, 732, 0},
    {"battery.voltage.warning", AttrKind::Float, 736, 0},
    {"rpm.limit", AttrKind::Float, 740, 0},
    {"gears.forward", AttrKind::U32, 68, 0},
    {"gears.reverse", AttrKind::U32, 72, 0},
    {"retarder.steps", AttrKind::U32, 76, 0},
    {"cabin.position", AttrKind::FVector, 1640, 0},
    {"head.position", AttrKind::FVector, 1652, 0},
    {"hook.position", AttrKind::FVector, 1664, 0},
    {"wheels.count", AttrKind::U32, 80, 0},
    {"wheel.position", AttrKind::WheelVector, 1676, kWheels},
    {"wheel.steerable", AttrKind::Bool, 1500, kWheels},
    {"wheel.simulated", AttrKind::Bool, 1516, kWheels},
    {"wheel.radius", AttrKind::Float, 752, kWheels},
    {"wheel.powered", AttrKind::Bool, 1532, kWheels},
    {"wheel.liftable", AttrKind::Bool, 1548, kWheels},
    {"differential.ratio", AttrKind::Float, 744, 0},
    {"forward.ratio", AttrKind::Float, 816, 24},
    {"reverse.ratio", AttrKind::Float, 912, 8},
    {"license.plate", AttrKind::Text, 3212, 0, 64},
    {"license.plate.country", AttrKind::Text, 3340, 0, 64},
    {"license.plate.country.id", AttrKind::Text, 3276, 0, 64},
};

// Offsets inside the 1560-byte record of trailer n, which starts at 6000 + 1560 n.
inline const AttributeOffsetRow kTrailerAttributes[] = {
    {"id", AttrKind::Text, 920, 0, 64},
    {"cargo.accessory.id", AttrKind::Text, 984, 0, 64},
    {"hook.position", AttrKind::FVector, 664, 0},
    {"wheels.count", AttrKind::U32, 148, 0},
    {"wheel.position", AttrKind::WheelVector, 676, kWheels},
    {"wheel.steerable", AttrKind::Bool, 0, kWheels},
    {"wheel.simulated", AttrKind::Bool, 16, kWheels},
    {"wheel.radius", AttrKind::Float, 552, kWheels},
    {"wheel.powered", AttrKind::Bool, 32, kWheels},
    {"wheel.liftable", AttrKind::Bool, 48, kWheels},
    {"body.type", AttrKind::Text, 1048, 0, 64},
    {"brand_id", AttrKind::Text, 1112, 0, 64},
    {"brand", AttrKind::Text, 1176, 0, 64},
    {"name", AttrKind::Text, 1240, 0, 64},
    {"chain.type", AttrKind::Text, 1304, 0, 64},
    {"license.plate", AttrKind::Text, 1368, 0, 64},
    {"license.plate.country", AttrKind::Text, 1432, 0, 64},
    {"license.plate.country.id", AttrKind::Text, 1496, 0, 64},
};

inline const AttributeOffsetRow kJobAttributes[] = {
    {"cargo.id", AttrKind::Text, 2556, 0, 64},
    {"cargo", AttrKind::Text, 2620, 0, 64},
    {"cargo.mass", AttrKind::Float, 748, 0},
    {"destination.city.id", AttrKind::Text, 2684, 0, 64},
    {"destination.city", AttrKind::Text, 2748, 0, 64},
    {"source.city.id", AttrKind::Text, 2940, 0, 64},
    {"source.city", AttrKind::Text, 3004, 0, 64},
    {"destination.company.id", AttrKind::Text, 2812, 0, 64},
    {"destination.company", AttrKind::Text, 2876, 0, 64},
    {"source.company.id", AttrKind::Text, 3068, 0, 64},
    {"source.company", AttrKind::Text, 3132, 0, 64},
    {"income", AttrKind::U64, 4000, 0},
    {"delivery.time", AttrKind::U32, 88, 0},
    {"cargo.loaded", AttrKind::Bool, 1564, 0},
    {"job.market", AttrKind::Text, 3404, 0, 20},
    {"is.special.job", AttrKind::Bool, 1565, 0},
    {"cargo.unit.count", AttrKind::U32, 96, 0},
    {"cargo.unit.mass", AttrKind::Float, 944, 0},
    {"planned_distance.km", AttrKind::U32, 100, 0},
};

// Gameplay event attributes.
inline const AttributeOffsetRow kCancelledAttributes[] = {
    {"cancel.penalty", AttrKind::S64, 4200, 0},
};

inline const AttributeOffsetRow kDeliveredAttributes[] = {
    {"revenue", AttrKind::S64, 4208, 0},
    {"earned.xp", AttrKind::S32, 640, 0},
    {"cargo.damage", AttrKind::Float, 1456, 0},
    {"distance.km", AttrKind::Float, 1460, 0},
    {"delivery.time", AttrKind::U32, 440, 0},
    {"auto.park.used", AttrKind::Bool, 1613, 0},
    {"auto.load.used", AttrKind::Bool, 1614, 0},
};

inline const AttributeOffsetRow kFinedAttributes[] = {
    {"fine.offence", AttrKind::Text, 3436, 0, 32},
    {"fine.amount", AttrKind::S64, 4216, 0},
};

inline const AttributeOffsetRow kTollgateAttributes[] = {
    {"pay.amount", AttrKind::S64, 4224, 0},
};

inline const AttributeOffsetRow kFerryAttributes[] = {
    {"pay.amount", AttrKind::S64, 4232, 0},
    {"source.name", AttrKind::Text, 3468, 0, 64},
    {"target.name", AttrKind::Text, 3532, 0, 64},
    {"source.id", AttrKind::Text, 3596, 0, 64},
    {"target.id", AttrKind::Text, 3660, 0, 64},
};

inline const AttributeOffsetRow kTrainAttributes[] = {
    {"pay.amount", AttrKind::S64, 4240, 0},
    {"source.name", AttrKind::Text, 3724, 0, 64},
    {"target.name", AttrKind::Text, 3788, 0, 64},
    {"source.id", AttrKind::Text, 3852, 0, 64},
    {"target.id", AttrKind::Text, 3916, 0, 64},
};

// A value of the row's type, different per `seed`, with no zero byte where
// that matters, and the bytes it must leave at the field. Texts fill their
// whole width so that the bound shows too.
struct AttributeSample {
    scs_value_t stored;
    std::vector<std::uint8_t> bytes;
    std::string text;  // backing store of a text value
    bool isText = false;

    // Built on use, so that a copied sample never points into another's text.
    scs_value_t value() const { return isText ? stringValue(text.c_str()) : stored; }
};

inline std::uint32_t attributePattern(std::size_t seed, std::uint32_t component = 0) {
    const std::uint32_t mixed = static_cast<std::uint32_t>(seed * 2246822519u + component * 3266489917u);
    return 0x40010101u | (mixed & 0x00FEFEFEu);
}

template <class T>
void appendRaw(std::vector<std::uint8_t>& out, T value) {
    std::uint8_t raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    out.insert(out.end(), raw, raw + sizeof value);
}

// For texts, `length` characters are sent (default: 6 more than the width).
inline AttributeSample attributeSample(const AttributeOffsetRow& row, std::size_t seed, std::size_t length = 0) {
    AttributeSample s{};
    const std::uint32_t p = attributePattern(seed);
    switch (row.kind) {
    case AttrKind::Text: {
        if (length == 0) length = row.width + 6;
        for (std::size_t i = 0; i < length; ++i) s.text.push_back(static_cast<char>('A' + (seed + i) % 26));
        s.isText = true;
        const std::size_t copied = length < row.width ? length : row.width;
        s.bytes.assign(s.text.begin(), s.text.begin() + static_cast<std::ptrdiff_t>(copied));
        s.bytes.resize(row.width, 0);
        break;
    }
    case AttrKind::U32:
        s.stored = u32Value(p);
        appendRaw(s.bytes, p);
        break;
    case AttrKind::S32:
        s.stored = s32Value(static_cast<std::int32_t>(p));
        appendRaw(s.bytes, p);
        break;
    case AttrKind::Float:
        s.stored = floatValue(std::bit_cast<float>(p));
        appendRaw(s.bytes, p);
        break;
    case AttrKind::U64: {
        const std::uint64_t v = (std::uint64_t{attributePattern(seed, 1)} << 32) | p;
        s.stored = u64Value(v);
        appendRaw(s.bytes, v);
        break;
    }
    case AttrKind::S64: {
        const std::uint64_t v = (std::uint64_t{attributePattern(seed, 1)} << 32) | p;
        s.stored = s64Value(static_cast<std::int64_t>(v));
        appendRaw(s.bytes, v);
        break;
    }
    case AttrKind::Bool:
        s.stored = boolValue(true);
        s.bytes = {1};
        break;
    case AttrKind::FVector:
    case AttrKind::WheelVector: {
        const std::uint32_t xyz[3] = {p, attributePattern(seed, 1), attributePattern(seed, 2)};
        s.stored = fvectorValue(std::bit_cast<float>(xyz[0]), std::bit_cast<float>(xyz[1]),
                               std::bit_cast<float>(xyz[2]));
        for (std::uint32_t v : xyz) appendRaw(s.bytes, v);
        break;
    }
    }
    return s;
}

// A value of another type whose bytes would show if the plug-in read it as
// the row's type. For a text row it is a number that would be followed as a
// pointer.
inline scs_value_t wrongTypeValue(const AttributeOffsetRow& row) {
    switch (row.kind) {
    case AttrKind::Text: return u64Value(0x0000000012345678ull);
    case AttrKind::Bool: return u32Value(1);
    case AttrKind::FVector:
    case AttrKind::WheelVector: return dvectorValue(1.5, 2.5, 3.5);
    case AttrKind::U64:
    case AttrKind::S64: return u32Value(0x11223344u);
    default: return s64Value(0x1122334455667788ll);
    }
}

inline std::uint32_t elementStride(const AttributeOffsetRow& row) {
    switch (row.kind) {
    case AttrKind::Text: return row.width;
    case AttrKind::Bool: return 1;
    case AttrKind::U64:
    case AttrKind::S64: return 8;
    default: return 4;
    }
}

// Writes the sample's bytes where the row's element `index` lies below `base`.
inline void applySample(std::vector<std::uint8_t>& block, const AttributeOffsetRow& row, std::size_t base,
                        std::uint32_t index, const AttributeSample& sample) {
    const std::size_t at = base + row.offset + (row.bound != 0 ? index * elementStride(row) : 0);
    if (row.kind == AttrKind::WheelVector) {
        // x, y and z go to three float32[16] arrays, 64 bytes apart.
        for (std::size_t k = 0; k < 3; ++k)
            std::memcpy(block.data() + at + 64 * k, sample.bytes.data() + 4 * k, 4);
        return;
    }
    std::memcpy(block.data() + at, sample.bytes.data(), sample.bytes.size());
}

// Names the first differing byte, so that a failure says where a store went.
inline testing::AssertionResult sameBytes(const std::vector<std::uint8_t>& got,
                                          const std::vector<std::uint8_t>& want) {
    if (got.size() != want.size()) return testing::AssertionFailure() << "size " << got.size();
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return testing::AssertionFailure() << "first difference at byte " << i << ": got " << int(got[i])
                                               << ", want " << int(want[i]);
    return testing::AssertionSuccess();
}

}  // namespace haulwyn::test
