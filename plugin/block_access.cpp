// The mapped block as every callback sees it, with the version gates and the
// ring push that read it. No Windows here: the mapping itself is the frame's.
#include "event_ring.h"
#include "plugin_state.h"

namespace haulwyn {
namespace {

scs::TelemetryBlock* block = nullptr;

bool gameMinor(bool atMost, std::uint32_t ets2Limit, std::uint32_t atsLimit) {
    if (block == nullptr) return false;
    const std::uint32_t minor = block->header.gameVersionMinor;
    std::uint32_t limit = 0;
    switch (static_cast<scs::GameKind>(block->header.game)) {
    case scs::GameKind::Ets2: limit = ets2Limit; break;
    case scs::GameKind::Ats: limit = atsLimit; break;
    default: return false;
    }
    return atMost ? minor <= limit : minor >= limit;
}

}  // namespace

void setTelemetryBlock(scs::TelemetryBlock* mapped) { block = mapped; }

scs::TelemetryBlock* telemetryBlock() { return block; }

bool gameMinorAtMost(std::uint32_t ets2Limit, std::uint32_t atsLimit) {
    return gameMinor(true, ets2Limit, atsLimit);
}

bool gameMinorAtLeast(std::uint32_t ets2Limit, std::uint32_t atsLimit) {
    return gameMinor(false, ets2Limit, atsLimit);
}

void pushGameplayEvent(std::uint8_t kind, std::uint8_t flags, std::int64_t amount) {
    if (block == nullptr) return;
    scs::appendGameplayEvent(block->eventRing, block->gameTimeMinutes, kind, flags, amount);
}

}  // namespace haulwyn
