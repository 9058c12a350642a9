/*
 * Turns each frame start into running time totals, a cruise control flag and a refuel state. The
 * caller's FrameStartState carries what must outlast a frame, such as the last timestamps and fuel
 * level, while the results go to the block. The totals advance first, with or without a block;
 * refuel detection needs the block and compares its fuel level with that of the call before.
 */
#include "frame_start.h"

namespace haulwyn {
namespace {

// Checks of the fuel level run this many frames apart...
constexpr std::int32_t kFramesBetweenStabilityChecks = 10;
// ...and this many unchanged checks in a row end a refuel in progress.
constexpr std::int32_t kStableChecksToSettle = 5;

// Adds the distance from the last timestamp: 1000 and then 1500 add 500.
void advance(std::uint64_t& last, std::uint64_t current, std::uint64_t& total) {
    total += current - last;
    last = current;
}

void detectRefuel(FrameStartState& state, scs::TelemetryBlock& block) {
    const float fuel = block.fuelLitres;
    const float previous = state.lastFuel;

    // While no refuel is open, the start level trails the baseline by one step, so the first rise
    // still finds the level before it. With 100 litres steady and then 101, the start is 100; if
    // the engine runs again at 300, refuelLitres becomes 200.
    if (!state.refuelActive) {
        state.refuelStartFuel = state.fuelBaseline;
        state.fuelBaseline = fuel;
    }
    // lastFuel starts at 0, so the first real reading is not taken for a refuel.
    if (fuel > previous && previous > 0.0f) {
        block.refuelling = 1;
        state.stableChecks = 0;
        state.refuelActive = true;
    } else if (fuel < previous) {
        state.stableChecks = 0;
        block.refuelling = 0;
    }
    // The amount is booked once the engine runs again.
    if (state.refuelActive && block.engineEnabled == 1) {
        block.refuelLitres = fuel - state.refuelStartFuel;
        state.refuelActive = false;
        block.refuelDone = 1;
    }
    // The counter is raised below even after its reset, so the checks fall on calls 12, 22, 32 and
    // so on.
    if (state.frameCounter > kFramesBetweenStabilityChecks) {
        if (fuel == previous) {
            ++state.stableChecks;
            if (state.stableChecks >= kStableChecksToSettle) {
                block.refuelling = 0;
                state.stableChecks = 0;
            }
        } else {
            state.stableChecks = 0;
        }
        state.frameCounter = 0;
    }
    ++state.frameCounter;
    state.lastFuel = fuel;
}

}  // namespace

void applyFrameStart(FrameStartState& state, const scs_telemetry_frame_start_t& frame,
                     scs::TelemetryBlock* block) {
    // The first timestamp becomes the starting point and adds 0 to the total.
    if (state.lastPausedSimulation == FrameStartState::kNone)
        state.lastPausedSimulation = frame.paused_simulation_time;
    if (state.lastSimulation == FrameStartState::kNone) state.lastSimulation = frame.simulation_time;
    if (state.lastRender == FrameStartState::kNone) state.lastRender = frame.render_time;
    // After a restart the game's timestamps begin again near 0; the totals
    // keep growing.
    if ((frame.flags & SCS_TELEMETRY_FRAME_START_FLAG_timer_restart) != 0) {
        state.lastPausedSimulation = 0;
        state.lastSimulation = 0;
        state.lastRender = 0;
    }
    advance(state.lastPausedSimulation, frame.paused_simulation_time, state.pausedSimulationTotal);
    advance(state.lastSimulation, frame.simulation_time, state.simulationTotal);
    advance(state.lastRender, frame.render_time, state.renderTotal);

    if (block == nullptr) return;
    block->header.pausedSimulationTimeUs = state.pausedSimulationTotal;
    block->header.simulationTimeUs = state.simulationTotal;
    block->header.renderTimeUs = state.renderTotal;
    // A NaN speed compares false and so counts as off.
    block->cruiseControl = block->cruiseControlSpeed > 0.0f ? 1 : 0;
    detectRefuel(state, *block);
}

void applyPausedOrStarted(scs_event_t event, scs::TelemetryBlock* block) {
    if (block == nullptr) return;
    if (event == SCS_TELEMETRY_EVENT_paused) block->header.paused = 1;
    if (event == SCS_TELEMETRY_EVENT_started) block->header.paused = 0;
}

void resetPausedAccumulator(FrameStartState& state) {
    state.pausedSimulationTotal = 0;
    state.lastPausedSimulation = FrameStartState::kNone;
}

}  // namespace haulwyn
