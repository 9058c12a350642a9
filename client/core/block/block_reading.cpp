#include "core/block/block_reading.h"

#include <atomic>
#include <cstring>

#include "core/block/telemetry_reader.h"

namespace haulwyn {
namespace {

std::int64_t readI64(const std::uint8_t* p) {
    std::int64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

BlockReading readBlock(const std::uint8_t* view) {
    BlockReading reading;
    if (!view) return reading;
    // The plug-in stores a record before it raises the count (release); the
    // count is loaded first (acquire), so every record it covers is complete
    // in the copy taken after it. The view is read-only: the atomic is only
    // ever loaded.
    auto* count = const_cast<std::uint32_t*>(
        reinterpret_cast<const std::uint32_t*>(view + kGameplayEventRingWriteCountOffset));
    reading.ringWriteCount = std::atomic_ref<std::uint32_t>(*count).load(std::memory_order_acquire);
    reading.bytes.assign(view, view + scs::kTelemetryBlockSize);
    reading.ok = true;
    return reading;
}

bool hasGameplayEventRing(const std::uint8_t* block) {
    return std::memcmp(block + kGameplayEventRingOffset, "HWTL", 4) == 0;
}

RingRange ringRecordRange(std::uint32_t cursor, std::uint32_t writeCount) {
    const std::uint32_t w = writeCount;
    const std::uint32_t c = cursor;
    if (w == c) return {};
    if (w > c) {
        if (w - c <= kGameplayEventRingSlots) return {c + 1, w - c};
        return {w - (kGameplayEventRingSlots - 1), kGameplayEventRingSlots};
    }
    // The count fell below the cursor: the block was zero-filled again.
    if (w == 0) return {};
    if (w < kGameplayEventRingSlots) return {1, w};
    return {w - (kGameplayEventRingSlots - 1), kGameplayEventRingSlots};
}

std::vector<RingRecord> readRingRecords(const std::uint8_t* block, std::uint32_t cursor, std::uint32_t writeCount) {
    std::vector<RingRecord> records;
    const RingRange range = ringRecordRange(cursor, writeCount);
    for (std::uint32_t i = 0; i < range.count; ++i) {
        const std::uint32_t number = range.first + i;  // wraps like the plug-in's counter
        const std::uint32_t slot = (number - 1u) % kGameplayEventRingSlots;
        const std::uint8_t* p = block + kGameplayEventRingRecordsOffset + slot * kGameplayEventRecordSize;
        if (p[0] == 0) continue;
        records.push_back(RingRecord{p[0], p[1], readI64(p + 16)});
    }
    return records;
}

}  // namespace haulwyn
