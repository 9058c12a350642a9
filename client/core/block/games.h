#pragma once
// The two games, once: the number the block header gives, the key the
// service and the outbox know, and the executable the process scan looks for.

#include <cstddef>
#include <cstdint>

#include "core/block/telemetry_reader.h"

namespace haulwyn::scs {

struct GameInfo {
    GameKind kind;
    const char* key;
    const wchar_t* executable;
};

inline constexpr GameInfo kGames[] = {
    {GameKind::EuroTruckSimulator2, "ets2", L"eurotrucks2.exe"},
    {GameKind::AmericanTruckSimulator, "ats", L"amtrucks.exe"},
};
inline constexpr std::size_t kGameCount = sizeof kGames / sizeof kGames[0];

// The key of a block's game number, "unknown" for any other number.
inline constexpr const char* kUnknownGameKey = "unknown";

// The table row of a block's game number; null for any other number.
constexpr const GameInfo* gameInfo(std::uint32_t game) {
    for (const GameInfo& info : kGames)
        if (static_cast<std::uint32_t>(info.kind) == game) return &info;
    return nullptr;
}

}  // namespace haulwyn::scs
