// Frame start, pause and start through the loaded plug-in, read back from
// the block as the client sees it.
#include <gtest/gtest.h>

#include "block_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

namespace off = offsets;

// Drives the plug-in through a FakeGame and checks the outcome by reading the shared block at
// named offsets through a BlockView. A view is opened only after a successful init, and a shutdown
// closes the session. Times, cruise control and refuelling are worked out when a frame starts, so
// a channel value has to be sent before the frame whose result is read. The accumulated times are
// sums of differences between successive frames, not the raw times the game passes.
TEST(FrameStartGame, HeaderShowsAccumulatedTimes) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    // The first frame only sets the reference point, so its large absolute times add nothing and
    // render time still reads 0.
    ASSERT_TRUE(game.frameStart(1'000'000, 2'000'000, 3'000'000));
    EXPECT_EQ(view.u64(off::kRenderTimeUs), 0u);
    ASSERT_TRUE(game.frameStart(1'016'000, 2'016'000, 3'000'000));
    EXPECT_EQ(view.u64(off::kRenderTimeUs), 16'000u);
    EXPECT_EQ(view.u64(off::kSimulationTimeUs), 16'000u);
    EXPECT_EQ(view.u64(off::kPausedSimulationTimeUs), 0u);
    // With the restart flag the new values count from zero instead of from the previous frame:
    // render 16000 + 40 = 16040, simulation 16000 + 500000 = 516000, paused 0 + 60 = 60.
    ASSERT_TRUE(game.frameStart(40, 500'000, 60, SCS_TELEMETRY_FRAME_START_FLAG_timer_restart));
    EXPECT_EQ(view.u64(off::kRenderTimeUs), 16'040u);
    EXPECT_EQ(view.u64(off::kSimulationTimeUs), 516'000u);
    EXPECT_EQ(view.u64(off::kPausedSimulationTimeUs), 60u);
    game.shutdown();
}

TEST(FrameStartGame, PausedUntilStarted) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    // The block already reads as paused after init, before any pause or start event has been sent.
    EXPECT_EQ(view.u8(off::kPaused), 1);
    // The repeated pause shows that the flag is set, not toggled: a toggle would give 0 on the
    // third step.
    const std::pair<bool, std::uint8_t> steps[] = {{false, 0}, {true, 1}, {true, 1}, {false, 0}};
    for (const auto& [pause, expected] : steps) {
        ASSERT_TRUE(pause ? game.pause() : game.start());
        EXPECT_EQ(view.u8(off::kPaused), expected);
    }
    game.shutdown();
}

// Only the paused accumulator starts again with a new initialisation in the
// same load; the others go on from where they were.
TEST(FrameStartGame, ReinitResetsOnlyThePausedAccumulator) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    game.frameStart(1000, 1000, 1000);
    // Leaves 1000 for render, 2000 for simulation and 3000 for paused time behind at shutdown.
    game.frameStart(2000, 3000, 4000);
    game.shutdown();

    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u64(off::kSimulationTimeUs), 0u);  // zero-filled until the next frame
    // Render grows by 2500 - 2000 to 1500 and simulation by 3500 - 3000 to 2500. The paused time
    // takes 9000 as a new reference and stays at 0.
    game.frameStart(2500, 3500, 9000);
    EXPECT_EQ(view.u64(off::kRenderTimeUs), 1500u);
    EXPECT_EQ(view.u64(off::kSimulationTimeUs), 2500u);
    EXPECT_EQ(view.u64(off::kPausedSimulationTimeUs), 0u);
    game.shutdown();

    // A fresh load starts every accumulator afresh.
    ASSERT_TRUE(game.reload());
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView fresh;
    ASSERT_TRUE(fresh.open());
    // Had the totals survived the reload, they would now read 1600 and 2600. Both are 0 because
    // this frame is a first frame again.
    game.frameStart(2600, 3600, 9100);
    EXPECT_EQ(fresh.u64(off::kRenderTimeUs), 0u);
    EXPECT_EQ(fresh.u64(off::kSimulationTimeUs), 0u);
    game.shutdown();
}

TEST(FrameStartGame, NullFrameInfoIsIgnored) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    // The whole block is kept, so a write to any byte would show in the comparison.
    const std::vector<std::uint8_t> before = view.snapshot();
    ASSERT_TRUE(game.sendEvent(SCS_TELEMETRY_EVENT_frame_start, nullptr));
    EXPECT_EQ(view.snapshot(), before);
    game.shutdown();
}

// Cruise control and refuel from the channels the game reports.
TEST(FrameStartGame, CruiseControlAndRefuelFromChannels) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    // The sendChannel results below are not checked, so these lookups are what stops the test if a
    // channel is not there.
    ASSERT_NE(game.findChannel("truck.fuel.amount"), nullptr);
    ASSERT_NE(game.findChannel("truck.cruise_control"), nullptr);
    ASSERT_NE(game.findChannel("truck.engine.enabled"), nullptr);
    BlockView view;
    ASSERT_TRUE(view.open());
    std::uint64_t time = 0;
    auto frame = [&] {
        time += 16'000;
        game.frameStart(time, time, 0);
    };
    game.sendChannel("truck.cruise_control", floatValue(22.2f));
    frame();
    EXPECT_EQ(view.u8(off::kCruiseControl), 1);
    game.sendChannel("truck.cruise_control", floatValue(0.0f));
    frame();
    EXPECT_EQ(view.u8(off::kCruiseControl), 0);

    game.sendChannel("truck.engine.enabled", boolValue(false));
    // Sets the level the refuel is measured from; the rise from 0 to 100 is not itself counted.
    game.sendChannel("truck.fuel.amount", floatValue(100.0f));
    frame();
    frame();
    for (float litres : {120.0f, 140.0f, 150.0f}) {
        game.sendChannel("truck.fuel.amount", floatValue(litres));
        frame();
        EXPECT_EQ(view.u8(off::kRefuelling), 1);
    }
    // Starting the engine books the refuel as the current level minus the level before the first
    // rise: 150 - 100 = 50.
    game.sendChannel("truck.engine.enabled", boolValue(true));
    frame();
    EXPECT_FLOAT_EQ(view.f32(off::kRefuelLitres), 50.0f);
    EXPECT_EQ(view.u8(off::kRefuelDone), 1);
    game.shutdown();
}

}  // namespace
}  // namespace haulwyn::test
