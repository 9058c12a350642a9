// Frame-start bookkeeping: accumulated times, cruise control and refuel
// detection. Pure logic over the block, so it can be tested in-process.
#ifndef HAULWYN_PLUGIN_FRAME_START_H
#define HAULWYN_PLUGIN_FRAME_START_H

#include <cstdint>

#include "scs_sdk.h"
#include "telemetry_block.h"

namespace haulwyn {

struct FrameStartState {
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};

    std::uint64_t lastPausedSimulation = kNone;
    std::uint64_t lastSimulation = kNone;
    std::uint64_t lastRender = kNone;
    std::uint64_t pausedSimulationTotal = 0;
    std::uint64_t simulationTotal = 0;
    std::uint64_t renderTotal = 0;

    bool refuelActive = false;
    float fuelBaseline = 0.0f;
    float refuelStartFuel = 0.0f;
    float lastFuel = 0.0f;
    std::int32_t stableChecks = 0;
    std::int32_t frameCounter = 0;
};

// One frame start. The accumulators advance even without a block; the
// block (when not null) receives the times, cruise control and refuel state.
void applyFrameStart(FrameStartState& state, const scs_telemetry_frame_start_t& frame,
                     scs::TelemetryBlock* block);

// paused := 1 on the paused event, 0 on the started event.
void applyPausedOrStarted(scs_event_t event, scs::TelemetryBlock* block);

// Done at the end of every successful initialisation; the rest of the
// state lives as long as the module.
void resetPausedAccumulator(FrameStartState& state);

}  // namespace haulwyn

#endif
