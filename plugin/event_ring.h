// The writer's side of the gameplay event ring.
#ifndef HAULWYN_PLUGIN_EVENT_RING_H
#define HAULWYN_PLUGIN_EVENT_RING_H

#include <atomic>
#include <cstdint>

#include "telemetry_block.h"

namespace haulwyn::scs {

// Writes the record into slot writeCount mod 32, then moves the count on.
// The count is stored with release ordering so that neither the compiler
// nor the processor lets a reader see the new count before the record
// (still a plain store on x86-64). The count wraps at 2^32.
inline void appendGameplayEvent(GameplayEventRing& ring, std::uint32_t gameTimeMinutes,
                                std::uint8_t kind, std::uint8_t flags, std::int64_t amount) {
    std::atomic_ref<std::uint32_t> count(ring.writeCount);
    const std::uint32_t written = count.load(std::memory_order_relaxed);
    GameplayEventRecord& record = ring.records[written % kGameplayEventRingSlots];
    record.kind = kind;
    record.flags = flags;
    record.reserved2 = 0;
    record.reserved4 = 0;
    record.gameTimeMinutes = gameTimeMinutes;
    record.amount = amount;
    count.store(written + 1u, std::memory_order_release);
}

}  // namespace haulwyn::scs

#endif
