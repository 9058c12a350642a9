// Frame-start bookkeeping on a block of our own: accumulated times, cruise
// control and refuel detection.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "frame_start.h"

namespace haulwyn {
namespace {

// Calls applyFrameStart and applyPausedOrStarted directly, without a game, on a block the fixture
// owns. Successive frames share one FrameStartState, which carries the previous times, the totals
// and the refuel progress from call to call, while the block holds both inputs and results. Fuel,
// engine and cruise speed must therefore be written to the block before the frame that is to see
// them. Parameterised tables cover times and cruise control; the refuel tests play out sequences
// of frames.
struct Frame {
    std::uint64_t render;
    std::uint64_t simulation;
    std::uint64_t paused;
    std::uint32_t flags = 0;
};

// Value initialisation zeroes whatever is not assigned here, so a frame carries nothing but the
// flags and times of the case.
scs_telemetry_frame_start_t info(const Frame& frame) {
    scs_telemetry_frame_start_t value{};
    value.flags = frame.flags;
    value.render_time = frame.render;
    value.simulation_time = frame.simulation;
    value.paused_simulation_time = frame.paused;
    return value;
}

// GoogleTest builds a new fixture for each test and each table row, so no totals or refuel
// progress pass between them.
class FrameStartTest : public testing::Test {
protected:
    // The state is kept between calls, so a row of calls acts as a run of consecutive game frames.
    void frame(const Frame& f) { applyFrameStart(state, info(f), block.get()); }
    // One frame with the given fuel level; times do not matter here.
    void fuelFrame(float litres, bool engine = false) {
        // Fuel and engine go into the block first because applyFrameStart reads them from there.
        block->fuelLitres = litres;
        block->engineEnabled = engine ? 1 : 0;
        frame({0, 0, 0});
    }

    FrameStartState state;
    std::unique_ptr<scs::TelemetryBlock> block = std::make_unique<scs::TelemetryBlock>();
};

struct TimesCase {
    const char* label;
    std::vector<Frame> frames;
    std::uint64_t render;
    std::uint64_t simulation;
    std::uint64_t paused;
};

// Expected totals are sums of differences. In deltas_add_up render is 100 + 300 = 400, simulation
// 200 + 400 = 600 and paused 300 + 0 = 300. In growth_continues_after_restart the restart frame
// adds its full values and the next frame its differences: render 500 + 100 + 50 = 650. A restart
// on the very first frame also adds its full values, since it needs no earlier frame.
const TimesCase kTimesCases[] = {
    {"first_frame_adds_nothing", {{5000, 6000, 7000}}, 0, 0, 0},
    {"deltas_add_up", {{5000, 6000, 7000}, {5100, 6200, 7300}, {5400, 6600, 7300}}, 400, 600, 300},
    {"timer_restart_counts_from_zero",
     {{5000, 6000, 7000}, {100, 500000, 0, SCS_TELEMETRY_FRAME_START_FLAG_timer_restart}},
     100, 500000, 0},
    {"restart_on_first_frame", {{10, 20, 30, SCS_TELEMETRY_FRAME_START_FLAG_timer_restart}}, 10, 20, 30},
    {"growth_continues_after_restart",
     {{5000, 6000, 7000},
      {5500, 6500, 7500},
      {100, 200, 300, SCS_TELEMETRY_FRAME_START_FLAG_timer_restart},
      {150, 250, 300}},
     650, 750, 800},
    {"other_flag_bits_are_not_a_restart", {{5000, 6000, 7000}, {5100, 6100, 7100, 0x2}}, 100, 100, 100},
};

class Times : public FrameStartTest, public testing::WithParamInterface<TimesCase> {};

TEST_P(Times, Accumulate) {
    // The frames must run in table order, since each one is measured against the one before; only
    // the final totals are compared.
    for (const Frame& f : GetParam().frames) frame(f);
    EXPECT_EQ(block->header.renderTimeUs, GetParam().render);
    EXPECT_EQ(block->header.simulationTimeUs, GetParam().simulation);
    EXPECT_EQ(block->header.pausedSimulationTimeUs, GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(FrameStart, Times, testing::ValuesIn(kTimesCases),
                         [](const testing::TestParamInfo<TimesCase>& info) {
                             // The label becomes part of the test name, so it must be unique in
                             // the table and use only letters, digits and underscores.
                             return std::string(info.param.label);
                         });

TEST_F(FrameStartTest, AccumulatorsAdvanceWithoutABlock) {
    applyFrameStart(state, info({1000, 1000, 1000}), nullptr);
    // The totals grow to 500, 600 and 700 with nowhere to write them. The next frame adds 100 to
    // each and is the first to publish, giving 600, 700 and 800.
    applyFrameStart(state, info({1500, 1600, 1700}), nullptr);
    frame({1600, 1700, 1800});
    EXPECT_EQ(block->header.renderTimeUs, 600u);
    EXPECT_EQ(block->header.simulationTimeUs, 700u);
    EXPECT_EQ(block->header.pausedSimulationTimeUs, 800u);
}

TEST_F(FrameStartTest, ResetPausedAccumulatorKeepsTheOthers) {
    frame({1000, 1000, 1000});
    frame({2000, 2000, 2000});
    resetPausedAccumulator(state);
    // Render goes from 1000 to 89000 and simulation from 1000 to 2000, while paused time drops to
    // 0 and keeps 90000 as its reference. The next frame then adds 1000, 1000 and 500.
    frame({90000, 3000, 90000});  // paused timeline taken afresh
    frame({91000, 4000, 90500});
    EXPECT_EQ(block->header.pausedSimulationTimeUs, 500u);
    EXPECT_EQ(block->header.simulationTimeUs, 3000u);
    EXPECT_EQ(block->header.renderTimeUs, 90000u);
}

struct CruiseCase {
    const char* label;
    float speed;
    std::uint8_t expected;
};

class Cruise : public FrameStartTest, public testing::WithParamInterface<CruiseCase> {};

TEST_P(Cruise, FollowsTheCruiseSpeed) {
    // Starts from the opposite of the expected value, so the test fails if the frame leaves the
    // flag alone.
    block->cruiseControl = 1 - GetParam().expected;
    block->cruiseControlSpeed = GetParam().speed;
    frame({0, 0, 0});
    EXPECT_EQ(block->cruiseControl, GetParam().expected);
}

// Any speed above zero counts as on, even 1e-6. NaN compares false with everything, so it ends up
// as off.
INSTANTIATE_TEST_SUITE_P(
    FrameStart, Cruise,
    testing::Values(CruiseCase{"set", 22.2f, 1}, CruiseCase{"off", 0.0f, 0},
                    CruiseCase{"negative", -1.0f, 0}, CruiseCase{"tiny", 1e-6f, 1},
                    CruiseCase{"nan", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const testing::TestParamInfo<CruiseCase>& info) { return std::string(info.param.label); });

// Fuel 100, engine off, then up to 150 over a few frames, then steady: the
// refuel shows while fuel rises, settles after five quiet checks, and is
// booked against the level before the first rise once the engine runs.
TEST_F(FrameStartTest, RefuelScenario) {
    // The first frame goes from 0 to 100, which is not taken for a refuel; the second shows a
    // steady level before the rise.
    fuelFrame(100.0f);
    fuelFrame(100.0f);
    EXPECT_EQ(block->refuelling, 0);
    fuelFrame(110.0f);
    EXPECT_EQ(block->refuelling, 1);
    // Further rises keep the refuel showing and do not move its starting level, which stays at
    // 100.
    for (float litres : {120.0f, 135.0f, 150.0f}) fuelFrame(litres);
    EXPECT_EQ(block->refuelling, 1);

    int steadyFrames = 0;
    // The limit of 200 ends the loop if the refuel never settles, so the test fails instead of
    // hanging.
    while (block->refuelling == 1 && steadyFrames < 200) {
        fuelFrame(150.0f);
        ++steadyFrames;
    }
    EXPECT_EQ(block->refuelling, 0);
    // The last rise was on frame 6; checks run on frames 12, 23, 34, 45, 56
    // (the counter passes 10 every eleventh frame), the fifth settles it.
    EXPECT_EQ(steadyFrames, 56 - 6);
    // Settling ends the display only. Nothing is booked while the engine is off.
    EXPECT_EQ(block->refuelDone, 0);
    EXPECT_EQ(block->refuelLitres, 0.0f);

    fuelFrame(150.0f, true);
    EXPECT_FLOAT_EQ(block->refuelLitres, 50.0f);
    EXPECT_EQ(block->refuelDone, 1);

    // Booked once; the engine running on books nothing more.
    fuelFrame(149.0f, true);
    EXPECT_FLOAT_EQ(block->refuelLitres, 50.0f);
    EXPECT_EQ(block->refuelDone, 1);
}

// A rise from a level of 0 is left out, so neither the display nor the booking reacts, even once
// the engine runs.
TEST_F(FrameStartTest, FuelFromEmptyIsNoRefuel) {
    fuelFrame(0.0f);
    fuelFrame(40.0f);
    fuelFrame(40.0f, true);
    EXPECT_EQ(block->refuelling, 0);
    EXPECT_EQ(block->refuelDone, 0);
    EXPECT_EQ(block->refuelLitres, 0.0f);
}

TEST_F(FrameStartTest, FallingFuelEndsTheRefuelShowButNotTheRefuel) {
    fuelFrame(100.0f);
    fuelFrame(100.0f);
    fuelFrame(130.0f);
    EXPECT_EQ(block->refuelling, 1);
    // A fall clears the display in the same frame, without waiting for the five quiet checks.
    fuelFrame(129.5f);
    EXPECT_EQ(block->refuelling, 0);
    fuelFrame(129.5f, true);
    // The booking uses the level at engine start, not the peak: 129.5 - 100 = 29.5, not 30.
    EXPECT_FLOAT_EQ(block->refuelLitres, 29.5f);
    EXPECT_EQ(block->refuelDone, 1);
}

TEST_F(FrameStartTest, RefuelWithEngineRunningBooksThatFrame) {
    fuelFrame(100.0f, true);
    fuelFrame(100.0f, true);
    // With the engine already on, the rise is booked and shown in one frame, so both flags are 1
    // together.
    fuelFrame(104.0f, true);
    EXPECT_FLOAT_EQ(block->refuelLitres, 4.0f);
    EXPECT_EQ(block->refuelDone, 1);
    EXPECT_EQ(block->refuelling, 1);
}

TEST_F(FrameStartTest, FuelRisingAgainRestartsTheStabilityChecks) {
    fuelFrame(100.0f);
    fuelFrame(100.0f);
    fuelFrame(120.0f);
    for (int i = 0; i < 40; ++i) fuelFrame(120.0f);  // three or four quiet checks
    fuelFrame(125.0f);
    for (int i = 0; i < 40; ++i) fuelFrame(125.0f);
    // Counting frames as in RefuelScenario, checks fall on 12, 23 and 34 before the rise on frame
    // 44, and on 45, 56, 67 and 78 after it. That makes seven in all but only four since the rise,
    // so the refuel still shows.
    EXPECT_EQ(block->refuelling, 1);
}

TEST_F(FrameStartTest, PausedAndStarted) {
    applyPausedOrStarted(SCS_TELEMETRY_EVENT_paused, block.get());
    EXPECT_EQ(block->header.paused, 1);
    applyPausedOrStarted(SCS_TELEMETRY_EVENT_started, block.get());
    EXPECT_EQ(block->header.paused, 0);
    // An event that is neither paused nor started must leave the flag as it is.
    applyPausedOrStarted(SCS_TELEMETRY_EVENT_frame_start, block.get());
    EXPECT_EQ(block->header.paused, 0);
    applyPausedOrStarted(SCS_TELEMETRY_EVENT_paused, nullptr);  // no block: nothing to do
}

}  // namespace
}  // namespace haulwyn
