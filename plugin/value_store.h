// Stores of one named value (a configuration or gameplay attribute) into a
// block field, one small function per kind of field, and the lookup of an
// attribute's row in a table. Rows pick a store; nothing here knows a name.
#ifndef HAULWYN_PLUGIN_VALUE_STORE_H
#define HAULWYN_PLUGIN_VALUE_STORE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "scs_sdk.h"
#include "telemetry_block.h"

namespace haulwyn::detail {

using AttributeStoreFn = void (*)(std::byte* field, const scs_value_t& value, std::uint32_t width);

// One row of an attribute table: the attribute name, the SDK type its value
// must have, and where and how it lands. `offset` counts from the start of
// the block, or of the trailer record for trailer attributes.
struct AttributeRow {
    const char* name;
    scs_value_type_t type;
    AttributeStoreFn store;
    std::uint32_t offset;
    std::uint32_t width;  // bytes a text may fill; unused by the other stores
    std::uint32_t indexBound;  // 0: no index; else elements 0..indexBound-1
    std::uint32_t stride;  // bytes from one element to the next
};

// uint32, int32 and float: the four bytes as they are.
inline void storeValue32(std::byte* field, const scs_value_t& value, std::uint32_t) {
    std::memcpy(field, &value.value_u32.value, 4);
}

// uint64 and int64: the eight bytes as they are.
inline void storeValue64(std::byte* field, const scs_value_t& value, std::uint32_t) {
    std::memcpy(field, &value.value_u64.value, 8);
}

inline void storeFlag(std::byte* field, const scs_value_t& value, std::uint32_t) {
    *field = std::byte{value.value_bool.value != 0 ? std::uint8_t{1} : std::uint8_t{0}};
}

inline void storeVector(std::byte* field, const scs_value_t& value, std::uint32_t) {
    const float xyz[3] = {value.value_fvector.x, value.value_fvector.y, value.value_fvector.z};
    std::memcpy(field, xyz, sizeof xyz);
}

// Wheel positions: x, y and z go to three float32[16] arrays that follow one
// another, so the same element of the next array is 64 bytes further on.
inline void storeSplitVector(std::byte* field, const scs_value_t& value, std::uint32_t) {
    constexpr std::size_t kArrayBytes = 16 * sizeof(float);
    std::memcpy(field, &value.value_fvector.x, 4);
    std::memcpy(field + kArrayBytes, &value.value_fvector.y, 4);
    std::memcpy(field + 2 * kArrayBytes, &value.value_fvector.z, 4);
}

// Bounded copy: NUL padding after a shorter text, no terminator at full width.
inline void storeTextValue(std::byte* field, const scs_value_t& value, std::uint32_t width) {
    scs::storeText(reinterpret_cast<char*>(field), width, value.value_string.value);
}

// Row builders, so that the tables read as name, type and field.
constexpr AttributeRow value32Row(const char* name, scs_value_type_t type, std::size_t offset,
                                  std::uint32_t indexBound = 0) {
    return {name, type, storeValue32, static_cast<std::uint32_t>(offset), 4, indexBound, 4};
}
constexpr AttributeRow value64Row(const char* name, scs_value_type_t type, std::size_t offset) {
    return {name, type, storeValue64, static_cast<std::uint32_t>(offset), 8, 0, 8};
}
constexpr AttributeRow flagRow(const char* name, std::size_t offset, std::uint32_t indexBound = 0) {
    return {name, SCS_VALUE_TYPE_bool, storeFlag, static_cast<std::uint32_t>(offset), 1, indexBound, 1};
}
constexpr AttributeRow vectorRow(const char* name, std::size_t offset) {
    return {name, SCS_VALUE_TYPE_fvector, storeVector, static_cast<std::uint32_t>(offset), 12, 0, 12};
}
// `offsetX` is element 0 of the X array.
constexpr AttributeRow wheelVectorRow(const char* name, std::size_t offsetX) {
    return {name, SCS_VALUE_TYPE_fvector, storeSplitVector, static_cast<std::uint32_t>(offsetX), 4,
            scs::kWheelCount, 4};
}
// Element i of an indexed text lies i fields further on.
constexpr AttributeRow textRow(const char* name, std::size_t offset, std::size_t width,
                               std::uint32_t indexBound = 0) {
    return {name,
            SCS_VALUE_TYPE_string,
            storeTextValue,
            static_cast<std::uint32_t>(offset),
            static_cast<std::uint32_t>(width),
            indexBound,
            static_cast<std::uint32_t>(width)};
}

// Whether a value can be read as the row's type. Another type, or a text
// without characters, counts as no value at all: reading it as the row's
// type would interpret unrelated bytes or follow a null pointer.
inline bool valueFits(const AttributeRow& row, const scs_value_t& value) {
    if (value.type != row.type) return false;
    return row.type != SCS_VALUE_TYPE_string || value.value_string.value != nullptr;
}

// Finds the attribute's row (exact name, first match in table order) and
// stores its value below `base` (when not null). Returns false when no row
// has that name. A value that does not fit the row, or an index beyond the
// row's bound, is dropped silently; the attribute still counts as handled.
inline bool storeAttribute(std::span<const AttributeRow> rows, const scs_named_value_t& attribute,
                           std::byte* base) {
    for (const AttributeRow& row : rows) {
        if (std::strcmp(row.name, attribute.name) != 0) continue;
        if (!valueFits(row, attribute.value)) return true;
        std::uint32_t offset = row.offset;
        if (row.indexBound != 0) {
            if (attribute.index >= row.indexBound) return true;
            offset += attribute.index * row.stride;
        }
        if (base != nullptr) row.store(base + offset, attribute.value, row.width);
        return true;
    }
    return false;
}

}  // namespace haulwyn::detail

#endif
