// The plug-in's frame: the two exports the game calls, the DLL entry point,
// the block's lifetime and the version gates.
#include <windows.h>

#include <cstring>

#include "frame_start.h"
#include "plugin_state.h"
#include "shared_memory_region.h"

namespace haulwyn {
namespace {

SharedMemoryRegion region;
FrameStartState frameStart;

struct GameIdentity {
    const char* id;
    scs::GameKind kind;
    std::uint32_t supportedMajor;
    std::uint32_t supportedMinor;
};

constexpr GameIdentity kKnownGames[] = {
    {"eut2", scs::GameKind::Ets2, 1, 18},
    {"ats", scs::GameKind::Ats, 1, 5},
};

void identifyGame(const char* gameId, scs::TelemetryHeader& header) {
    for (const GameIdentity& game : kKnownGames) {
        if (gameId != nullptr && std::strcmp(gameId, game.id) == 0) {
            header.game = static_cast<std::uint32_t>(game.kind);
            header.supportedVersionMajor = game.supportedMajor;
            header.supportedVersionMinor = game.supportedMinor;
            return;
        }
    }
    logWarning("Unknown Game SDK will not work correctly");
    header.game = static_cast<std::uint32_t>(scs::GameKind::Unknown);
    header.supportedVersionMajor = 0;
    header.supportedVersionMinor = 0;
}

void stampBlock(scs::TelemetryBlock& target, const scs_telemetry_init_params_t& params) {
    scs::storeTerminatedText(target.pluginBuildId, scs::kPluginBuildId);
    std::memcpy(target.eventRing.magic, scs::kGameplayEventRingMagicText,
                sizeof target.eventRing.magic);
    target.header.sdkActive = 1;
    target.header.paused = 1;
    target.header.pausedSimulationTimeUs = 0;
    target.header.layoutRevision = scs::kTelemetryLayoutRevision;
    target.header.gameVersionMajor = SCS_GET_MAJOR_VERSION(params.game_version);
    target.header.gameVersionMinor = SCS_GET_MINOR_VERSION(params.game_version);
    identifyGame(params.game_id, target.header);
}

// Registers frame start, paused and started (each only after the previous
// succeeded), then configuration always and gameplay when the game has it.
// True when the first three all registered.
bool registerEvents(const scs_telemetry_init_params_t& params) {
    const scs_telemetry_register_for_event_t registerForEvent = params.register_for_event;
    if (registerForEvent == nullptr) return false;

    bool timeEvents =
        registerForEvent(SCS_TELEMETRY_EVENT_frame_start, onFrameStart, nullptr) == SCS_RESULT_ok;
    timeEvents = timeEvents && registerForEvent(SCS_TELEMETRY_EVENT_paused, onPausedOrStarted,
                                                nullptr) == SCS_RESULT_ok;
    timeEvents = timeEvents && registerForEvent(SCS_TELEMETRY_EVENT_started, onPausedOrStarted,
                                                nullptr) == SCS_RESULT_ok;

    registerForEvent(SCS_TELEMETRY_EVENT_configuration, onConfiguration, nullptr);
    if (gameMinorAtLeast(14, 1)) {
        registerForEvent(SCS_TELEMETRY_EVENT_gameplay, onGameplayEvent, nullptr);
        telemetryBlock()->indexedTrailerCount = 10;
    }
    return timeEvents;
}

// What a reader that keeps the mapping open sees once the game is gone.
void clearOnShutdown(scs::TelemetryBlock& target) {
    target.header.sdkActive = 0;
    target.header.game = 0;
    target.header.layoutRevision = 0;
    target.header.supportedVersionMajor = 0;
    target.header.supportedVersionMinor = 0;
    target.header.gameVersionMajor = 0;
    target.header.gameVersionMinor = 0;
    target.header.pausedSimulationTimeUs = 0;
    target.header.simulationTimeUs = 0;
    target.header.renderTimeUs = 0;
    target.gameTimeMinutes = 0;
    target.localScale = 0.0f;
}

void releaseBlock() {
    if (region.ok() && telemetryBlock() != nullptr) clearOnShutdown(*telemetryBlock());
    setTelemetryBlock(nullptr);
    region.close();
}

}  // namespace

void SCSAPI onFrameStart(scs_event_t, const void* eventInfo, scs_context_t) {
    if (eventInfo == nullptr) return;
    applyFrameStart(frameStart, *static_cast<const scs_telemetry_frame_start_t*>(eventInfo), telemetryBlock());
}

void SCSAPI onPausedOrStarted(scs_event_t event, const void*, scs_context_t) {
    applyPausedOrStarted(event, telemetryBlock());
}

}  // namespace haulwyn

extern "C" {

scs_result_t SCSAPI scs_telemetry_init(scs_u32_t version, const scs_telemetry_init_params_t* params) {
    using namespace haulwyn;
    if (version != SCS_TELEMETRY_VERSION_1_00 && version != SCS_TELEMETRY_VERSION_1_01)
        return SCS_RESULT_unsupported;
    if (params == nullptr) return SCS_RESULT_generic_error;
    setGameLog(params->log);

    // A second initialisation without shutdown reuses the first one's view
    // (zero-filled again) instead of leaving it behind.
    region.open(scs::kTelemetryMappingName, scs::kTelemetryBlockSize);
    if (!region.ok()) {
        setTelemetryBlock(nullptr);
        return SCS_RESULT_generic_error;
    }
    setTelemetryBlock(static_cast<scs::TelemetryBlock*>(region.view()));

    stampBlock(*telemetryBlock(), *params);
    if (!registerEvents(*params)) {
        // Without its time events the plug-in cannot keep the block current:
        // take it down so that the client does not take it for a live game.
        releaseBlock();
        return SCS_RESULT_generic_error;
    }
    if (params->register_for_channel != nullptr) registerChannels(params->register_for_channel);
    resetPausedAccumulator(frameStart);
    return SCS_RESULT_ok;
}

void SCSAPI scs_telemetry_shutdown(void) { haulwyn::releaseBlock(); }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) haulwyn::releaseBlock();
    return TRUE;
}

}  // extern "C"
