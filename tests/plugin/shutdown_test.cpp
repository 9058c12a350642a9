// Shutdown and process detach clear exactly the listed fields for a reader
// that keeps the block open, and nothing is written once the block is gone.
#include <gtest/gtest.h>

#include "block_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

namespace off = offsets;

// Runs a game to a state with nonzero fields, ends it by shutdown or by unloading the module, and
// compares the block before and after byte by byte. An open BlockView or ForeignSection keeps the
// section alive past the plug-in's own end, which is what makes the later state readable. This
// helper decides for each offset whether the byte must have become 0 or kept its value, using the
// half-open range of each listed field.
bool clearedAtShutdown(std::size_t at) {
    for (const offsets::Field& field : offsets::kClearedAtShutdown)
        if (at >= field.offset && at < field.offset + field.size) return true;
    return false;
}

// A running game: times accumulated, unpaused, and whatever channels the
// plug-in registers fed with values.
void play(FakeGame& game) {
    // The first frame only sets the starting values; the second accumulates 50000, 60000 and
    // 70000, so all three times are nonzero and their clearing can be seen.
    game.frameStart(1000, 2000, 3000);
    game.frameStart(51000, 62000, 73000);
    // Ends the paused state that init stamps, so the paused flag is 0 before the game ends.
    game.start();
    game.sendChannel("game.time", u32Value(4321));
    game.sendChannel("local.scale", floatValue(19.5f));
    game.sendChannel("truck.speed", floatValue(22.5f));
    game.sendChannel("truck.fuel.amount", floatValue(300.0f));
    AttributeList truck;
    truck.text("name", "Streamline");
    game.sendConfiguration("truck", truck);
}

// Detach unloads the module without a shutdown call, so the plug-in has to clean up while it is
// being unloaded.
enum class Ending { Shutdown, Detach };

struct EndingCase {
    const char* label;
    Ending ending;
};

class EndOfGame : public testing::TestWithParam<EndingCase> {};

TEST_P(EndOfGame, ClearsExactlyTheListedFields) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    play(game);
    BlockView view;
    ASSERT_TRUE(view.open());
    const std::vector<std::uint8_t> before = view.snapshot();
    // Checked first because a field that was already 0 would pass the comparison below without
    // having been cleared.
    ASSERT_EQ(before[off::kSdkActive], 1);
    ASSERT_NE(view.u64(off::kSimulationTimeUs), 0u);
    ASSERT_NE(view.u64(off::kRenderTimeUs), 0u);
    ASSERT_NE(view.u64(off::kPausedSimulationTimeUs), 0u);

    if (GetParam().ending == Ending::Shutdown)
        game.shutdown();
    else
        game.unload();

    // The view belongs to the reader, so it stays readable even after the module has been
    // unloaded.
    const std::vector<std::uint8_t> after = view.snapshot();
    for (std::size_t at = 0; at < after.size(); ++at) {
        if (clearedAtShutdown(at)) {
            ASSERT_EQ(after[at], 0) << "byte " << at;
        } else {
            // The fields not listed must survive unchanged, so wiping the whole block would fail
            // here.
            ASSERT_EQ(after[at], before[at]) << "byte " << at;
        }
    }
    // What the client still sees: the ring's magic, the build id, the paused flag.
    EXPECT_EQ(0, std::memcmp(view.data() + off::kRingMagic, "HWTL", 4));
    EXPECT_EQ(view.text(off::kPluginBuildId, 64), "haulwyn-20261217-2358-999dc929");
    EXPECT_EQ(view.u8(off::kPaused), 0);
}

TEST_P(EndOfGame, WithoutAReaderTheBlockIsGone) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    // No view is opened in this test: the plug-in holds the last handle, and the name disappears
    // only if it closes it on both paths.
    ASSERT_TRUE(BlockView::exists());
    if (GetParam().ending == Ending::Shutdown)
        game.shutdown();
    else
        game.unload();
    EXPECT_FALSE(BlockView::exists());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndOfGame,
                         testing::Values(EndingCase{"shutdown", Ending::Shutdown},
                                         EndingCase{"process_detach", Ending::Detach}),
                         [](const testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(EndOfGame, DetachAfterShutdownWritesNothing) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    play(game);
    BlockView view;
    ASSERT_TRUE(view.open());
    // Shutdown comes first here, so the unload that follows finds the plug-in already finished.
    // The open view would show any byte that changed in between.
    game.shutdown();
    const std::vector<std::uint8_t> afterShutdown = view.snapshot();
    game.unload();
    EXPECT_EQ(view.snapshot(), afterShutdown);
}

TEST(EndOfGame, SecondShutdownWritesNothing) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    game.shutdown();
    const std::vector<std::uint8_t> afterShutdown = view.snapshot();
    game.shutdown();
    EXPECT_EQ(view.snapshot(), afterShutdown);
}

// Detach of a module whose initialisation never mapped anything leaves a
// foreign object of that name untouched.
TEST(EndOfGame, DetachWithoutBlockWritesNothing) {
    ForeignSection client;
    ASSERT_TRUE(client.create(L"Local\\SCSTelemetry", off::kBlockSize, 0xA5));
    FakeGame game;
    // The rejected API version makes init return before it touches the name, so the unload has no
    // block of its own to clear.
    ASSERT_EQ(game.init({.apiVersion = 0x00010002}), SCS_RESULT_unsupported);
    game.unload();
    BlockView view;
    ASSERT_TRUE(view.open());
    const std::vector<std::uint8_t> bytes = view.snapshot();
    // The whole section is checked against its fill value, since clearing even one listed field
    // would replace 0xA5 with 0.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        ASSERT_EQ(bytes[at], 0xA5) << "byte " << at;
    }
}

}  // namespace
}  // namespace haulwyn::test
