// Module-wide state of the plug-in and the operations its parts share.
// Everything here runs on the game's thread, one call at a time.
#ifndef HAULWYN_PLUGIN_PLUGIN_STATE_H
#define HAULWYN_PLUGIN_PLUGIN_STATE_H

#include <cstdint>

#include "scs_sdk.h"
#include "telemetry_block.h"

namespace haulwyn {

// The mapped block, or null when none is mapped (before initialisation,
// after a failed one, after shutdown). Event callbacks return early on null.
// Only the frame sets it: to the view once it is mapped and zero-filled, to
// null before it is unmapped.
scs::TelemetryBlock* telemetryBlock();
void setTelemetryBlock(scs::TelemetryBlock* mapped);

// The game's log callback, or null; set by initialisation.
void setGameLog(scs_log_t log);

// Formats into a 1000-byte buffer (at most 999 characters, always
// terminated) and hands it to the game's log. Without a log nothing is
// formatted. Text that comes from the game must be passed as a "%s"
// argument, never as the format.
void logToGame(scs_log_type_t type, const char* format, ...);
void logWarning(const char* format, ...);

// Version gates on the block's game and game version minor; false for an
// unknown game and when no block is mapped.
bool gameMinorAtMost(std::uint32_t ets2Limit, std::uint32_t atsLimit);
bool gameMinorAtLeast(std::uint32_t ets2Limit, std::uint32_t atsLimit);

// Appends one record to the block's gameplay event ring; does nothing when
// no block is mapped. kind is a scs::GameplayEventKind.
void pushGameplayEvent(std::uint8_t kind, std::uint8_t flags, std::int64_t amount);

// Channel registration: called once by initialisation after the events,
// with the game's register function (never null). Results are ignored.
void registerChannels(scs_telemetry_register_for_channel_t registerForChannel);

// Event callbacks. event_info may be null or malformed-looking; every
// pointer in it is checked before use.
void SCSAPI onConfiguration(scs_event_t event, const void* eventInfo, scs_context_t context);
void SCSAPI onGameplayEvent(scs_event_t event, const void* eventInfo, scs_context_t context);
void SCSAPI onFrameStart(scs_event_t event, const void* eventInfo, scs_context_t context);
void SCSAPI onPausedOrStarted(scs_event_t event, const void* eventInfo, scs_context_t context);

}  // namespace haulwyn

#endif
