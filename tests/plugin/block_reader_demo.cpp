// A small reader of the telemetry block for the demo: opens it read-only,
// as the client will, and prints what changes until the game has gone.
//
//   --seconds N   give up after N seconds (default 120)
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "core/base/win_handles.h"
#include "telemetry_block.h"

namespace {

using haulwyn::scs::TelemetryBlock;

// The scan stops at size, so a field filled to its last byte with no terminator yields exactly
// size characters and is never read past its end. Callers pass sizeof the array.
std::string text(const char* field, std::size_t size) {
    std::size_t length = 0;
    while (length < size && field[length] != '\0') ++length;
    return std::string(field, length);
}

// kind is unsigned, so the one upper bound keeps the index within the seven names.
const char* kindName(std::uint8_t kind) {
    static const char* const names[] = {"empty", "job delivered", "job cancelled", "fined",
                                        "toll paid", "ferry", "train"};
    return kind < 7 ? names[kind] : "unknown";
}

std::string describe(const TelemetryBlock& b) {
    char line[512];
    // Minutes wrap at a day: 1500 minutes is hour 25, printed as 01:00. A speed of 25 m/s prints
    // as 90 km/h. The string made by text() lives until the whole call ends, so its c_str() is
    // still valid while snprintf reads it.
    std::snprintf(line, sizeof line,
                  "active=%u paused=%u game=%u v%u.%u time=%02u:%02u speed=%.0f km/h fuel=%.1f l "
                  "cruise=%u on_job=%u%s%s",
                  b.header.sdkActive, b.header.paused, b.header.game, b.header.gameVersionMajor,
                  b.header.gameVersionMinor, (b.gameTimeMinutes / 60) % 24, b.gameTimeMinutes % 60,
                  b.speedMps * 3.6, b.fuelLitres, b.cruiseControl, b.onJob,
                  b.onJob ? " cargo=" : "", b.onJob ? text(b.cargoName, sizeof b.cargoName).c_str() : "");
    return line;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int seconds = 120;
    // The bound i + 1 < argc guarantees a value after the option; a trailing --seconds is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::wcscmp(argv[i], L"--seconds") == 0) seconds = _wtoi(argv[++i]);

    // The tick count is 32 bits and wraps, so the deadline is tested by the sign of the
    // difference, not by comparing ticks. With until at 0x100 and the clock at 0xFFFFFF00, the
    // difference is 0x200, so 512 ms remain.
    const DWORD until = GetTickCount() + static_cast<DWORD>(seconds) * 1000u;
    haulwyn::win::KernelHandle mapping;
    while (!mapping) {
        mapping.reset(OpenFileMappingW(FILE_MAP_READ, FALSE, haulwyn::scs::kTelemetryMappingName));
        if (!mapping) {
            // Tested after the attempt to open, so even --seconds 0 tries once.
            if (static_cast<int>(until - GetTickCount()) <= 0) {
                std::printf("[reader] no telemetry block appeared\n");
                return 1;
            }
            Sleep(100);
        }
    }
    const haulwyn::win::MappedView view(
        MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, haulwyn::scs::kTelemetryBlockSize));
    if (!view) {
        std::printf("[reader] could not map the telemetry block\n");
        return 1;
    }
    const auto* shared = static_cast<const TelemetryBlock*>(view.get());
    auto copy = std::make_unique<TelemetryBlock>();
    std::printf("[reader] telemetry block opened\n");

    std::string last;
    std::uint32_t cursor = 0;
    bool wasActive = false;
    while (static_cast<int>(until - GetTickCount()) > 0) {
        // The count first, then (after the acquire fence) the records it counts.
        const std::uint32_t count =
            *static_cast<const volatile std::uint32_t*>(&shared->eventRing.writeCount);
        // A record that lands after the count was read may already be in the copy, but it is not
        // printed until a later pass reads the higher count.
        std::atomic_thread_fence(std::memory_order_acquire);
        std::memcpy(copy.get(), shared, sizeof *copy);
        const TelemetryBlock& b = *copy;

        const std::string now = describe(b);
        // Compares the printed text, not the bytes: going from 25.00 to 25.05 m/s still reads 90
        // km/h and prints nothing.
        if (now != last) {
            std::printf("[reader] %s\n", now.c_str());
            last = now;
        }
        if (cursor > count) cursor = 0;  // the block was zero-filled again
        // cursor is at most count here, so the subtraction cannot wrap. Events further back than
        // one ring have been overwritten and are skipped: with 16 slots, say, cursor 5 and count
        // 30, reading resumes at 14.
        if (count - cursor > haulwyn::scs::kGameplayEventRingSlots)
            cursor = count - haulwyn::scs::kGameplayEventRingSlots;
        for (; cursor != count; ++cursor) {
            const auto& record = b.eventRing.records[cursor % haulwyn::scs::kGameplayEventRingSlots];
            std::printf("[reader] event #%u: %s, amount %lld, flags %u, at minute %llu\n", cursor + 1,
                        kindName(record.kind), static_cast<long long>(record.amount), record.flags,
                        static_cast<unsigned long long>(record.gameTimeMinutes));
        }
        std::fflush(stdout);
        if (b.header.sdkActive == 1) wasActive = true;
        // Waits for an active state first, so a block that still reads 0 at the start does not end
        // the loop.
        if (wasActive && b.header.sdkActive == 0) {
            std::printf("[reader] the game has shut the plug-in down\n");
            break;
        }
        Sleep(200);
    }
    return wasActive ? 0 : 1;
}
