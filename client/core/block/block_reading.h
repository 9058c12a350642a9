#pragma once
// The tick's one reading of the block, and the plug-in's gameplay event ring
// read out of it. Pure: bytes in, values out.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace haulwyn {

inline constexpr std::size_t kGameplayEventRingOffset = 31744;
inline constexpr std::size_t kGameplayEventRingWriteCountOffset = 31748;
inline constexpr std::size_t kGameplayEventRingRecordsOffset = 31752;
inline constexpr std::uint32_t kGameplayEventRingSlots = 32;
inline constexpr std::size_t kGameplayEventRecordSize = 24;

// One tick's reading of the block: the ring's write count, loaded with
// acquire ordering first, then one copy of the whole block. Everything the
// tick decides comes from this copy, so a delivery the game pushes while the
// tick runs shows up whole in the next tick, never half in this one.
struct BlockReading {
    bool ok = false;                  // the block was mapped
    std::vector<std::uint8_t> bytes;  // scs::kTelemetryBlockSize bytes when ok
    std::uint32_t ringWriteCount = 0;
};

// `view` is the mapped block or null.
BlockReading readBlock(const std::uint8_t* view);

bool hasGameplayEventRing(const std::uint8_t* block);

struct RingRecord {
    std::uint8_t kind = 0;
    std::uint8_t flags = 0;
    std::int64_t amount = 0;
};

// Record numbers to read after `cursor` up to `writeCount`: `count` records
// from `first` on (numbers wrap modulo 2^32). At most the last 32; a count
// below the cursor means the block was zero-filled again and is read from 1.
struct RingRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};
RingRange ringRecordRange(std::uint32_t cursor, std::uint32_t writeCount);

// The records of that range from the block's slots, oldest first; empty
// slots (kind 0) are skipped.
std::vector<RingRecord> readRingRecords(const std::uint8_t* block, std::uint32_t cursor, std::uint32_t writeCount);

}  // namespace haulwyn
