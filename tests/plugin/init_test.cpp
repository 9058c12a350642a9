// Initialisation as the game performs it: version gate, header stamp, game
// identification and the events registered.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "block_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

namespace off = offsets;

// Drives the plug-in's initialisation through a fake game and checks what it leaves in three
// places: the shared block, the fake game's lists of registrations and its log. One table covers
// accepted API versions with known and unknown games, a second the API versions that are turned
// away, and the single tests drop a parameter or callback or repeat the initialisation. A
// BlockView reads the block as a client would, and while one is open the block outlives shutdown.
constexpr char kBuildId[] = "haulwyn-20261217-2358-999dc929";
constexpr char kUnknownGameWarning[] = "Unknown Game SDK will not work correctly";

// The first five fields are what the game passes in, the rest what must come out. An unrecognised
// id gives game 0 and supported version 0.0, yet `result` stays 0: an unknown game is no failure.
struct InitCase {
    const char* label;
    scs_u32_t apiVersion;
    const char* gameId;
    scs_u32_t major;
    scs_u32_t minor;
    scs_result_t result;
    std::uint32_t game;
    std::uint32_t supportedMajor;
    std::uint32_t supportedMinor;
    bool gameplay;
};

// Rows sit on both sides of each limit: gameplay starts at 1.14 for "eut2" (1.13 is without it)
// and at 1.1 for "ats" (1.0 is without it). The last four rows show that an id must match in full
// and in case, so neither "eut" nor "ats2" counts as a known game.
const InitCase kInitCases[] = {
    {"ets2_current", 0x00010001, "eut2", 1, 18, 0, 1, 1, 18, true},
    {"ets2_api_1_00", 0x00010000, "eut2", 1, 18, 0, 1, 1, 18, true},
    {"ets2_old", 0x00010000, "eut2", 1, 13, 0, 1, 1, 18, false},
    {"ets2_first_gameplay", 0x00010001, "eut2", 1, 14, 0, 1, 1, 18, true},
    {"ats_1_00", 0x00010000, "ats", 1, 0, 0, 2, 1, 5, false},
    {"ats_first_gameplay", 0x00010001, "ats", 1, 1, 0, 2, 1, 5, true},
    {"ats_current", 0x00010001, "ats", 1, 5, 0, 2, 1, 5, true},
    {"upper_case_id", 0x00010001, "EUT2", 1, 18, 0, 0, 0, 0, false},
    {"prefix_id", 0x00010001, "eut", 1, 18, 0, 0, 0, 0, false},
    {"longer_id", 0x00010001, "ats2", 1, 5, 0, 0, 0, 0, false},
    {"empty_id", 0x00010001, "", 1, 18, 0, 0, 0, 0, false},
};

class InitMatrix : public testing::TestWithParam<InitCase> {};

TEST_P(InitMatrix, StampsHeaderAndRegistersEvents) {
    const InitCase& c = GetParam();
    FakeGame game;
    ASSERT_TRUE(game.loaded());
    GameSetup setup;
    setup.apiVersion = c.apiVersion;
    setup.gameId = c.gameId;
    // The major number goes into the high 16 bits and the minor into the low 16, so 1.18 becomes
    // 0x00010012. The plug-in has to split it again for the two header fields compared below.
    setup.gameVersion = SCS_MAKE_VERSION(c.major, c.minor);
    ASSERT_EQ(game.init(setup), c.result);

    BlockView view;
    ASSERT_TRUE(view.open());

    // The whole header, byte by byte.
    std::array<std::uint8_t, 64> header{};
    // Bytes not set here stay 0 in the expected header, so gaps between the fields are compared
    // too. The block starts out paused because no started event has arrived yet.
    header[off::kSdkActive] = 1;
    header[off::kPaused] = 1;
    auto put32 = [&header](std::size_t at, std::uint32_t value) {
        std::memcpy(header.data() + at, &value, 4);
    };
    put32(off::kLayoutRevision, 12);
    put32(off::kGameVersionMajor, c.major);
    put32(off::kGameVersionMinor, c.minor);
    put32(off::kGame, c.game);
    put32(off::kSupportedVersionMajor, c.supportedMajor);
    put32(off::kSupportedVersionMinor, c.supportedMinor);
    EXPECT_EQ(0, std::memcmp(view.data(), header.data(), header.size()));

    // Build id: the text, then NUL bytes to the end of its 64 bytes.
    char buildId[64] = {};
    // The terminating NUL is left out of the copy; the zero-initialised array supplies it together
    // with the rest of the padding.
    std::memcpy(buildId, kBuildId, sizeof kBuildId - 1);
    EXPECT_EQ(0, std::memcmp(view.data() + off::kPluginBuildId, buildId, sizeof buildId));
    EXPECT_EQ(0, std::memcmp(view.data() + off::kRingMagic, "HWTL", 4));
    // The same four bytes read as one little-endian number: 48 57 54 4C in memory, 'H' first, give
    // 0x4C545748.
    EXPECT_EQ(view.u32(off::kRingMagic), 0x4C545748u);
    EXPECT_EQ(view.u32(off::kRingWriteCount), 0u);
    EXPECT_EQ(view.u32(off::kIndexedTrailerCount), c.gameplay ? 10u : 0u);

    // The comparison covers order as well as content, so the gameplay event has to be registered
    // last.
    std::vector<scs_event_t> expected = {1, 3, 4, 5};
    if (c.gameplay) expected.push_back(6);
    EXPECT_EQ(game.registeredEvents(), expected);
    for (const EventRegistration& event : game.eventRegistrations())
        EXPECT_EQ(event.context, nullptr);

    const bool unknown = c.game == 0;
    ASSERT_EQ(game.logLines().size(), unknown ? 1u : 0u);
    if (unknown) {
        EXPECT_EQ(game.logLines()[0].type, SCS_LOG_TYPE_warning);
        EXPECT_EQ(game.logLines()[0].text, kUnknownGameWarning);
    }
    game.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Games, InitMatrix, testing::ValuesIn(kInitCases),
                         [](const testing::TestParamInfo<InitCase>& info) {
                             // GoogleTest builds test names from these labels, so each must be
                             // unique in its table and consist of letters, digits and underscores.
                             return std::string(info.param.label);
                         });

// Nothing is written at initialisation except the stamped bytes.
TEST(Init, WritesNothingButTheStamp) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    const std::vector<std::uint8_t> bytes = view.snapshot();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Only the first byte of the trailer count is exempt: its value 10 fits there, so its
        // upper three bytes must still be 0. The first 64 bytes are skipped because InitMatrix
        // compares them exactly.
        const bool stamped = at < 64 || at == off::kIndexedTrailerCount ||
                             (at >= off::kPluginBuildId && at < off::kPluginBuildId + 64) ||
                             (at >= off::kRingMagic && at < off::kRingMagic + 4);
        if (!stamped) {
            ASSERT_EQ(bytes[at], 0) << "byte " << at;
        }
    }
    game.shutdown();
}

struct RejectedVersion {
    const char* label;
    scs_u32_t apiVersion;
};

class UnsupportedVersion : public testing::TestWithParam<RejectedVersion> {};

// The gate looks at the whole version: 1.02 is refused although its major number is accepted
// elsewhere. It also comes before any other work, since a refused call must leave no block, no
// registrations and no log line behind.
TEST_P(UnsupportedVersion, ReturnsUnsupportedWithoutSideEffects) {
    FakeGame game;
    ASSERT_EQ(game.init({.apiVersion = GetParam().apiVersion}), SCS_RESULT_unsupported);
    EXPECT_FALSE(BlockView::exists());
    EXPECT_TRUE(game.eventRegistrations().empty());
    EXPECT_TRUE(game.channelRegistrations().empty());
    EXPECT_TRUE(game.logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, UnsupportedVersion,
                         testing::Values(RejectedVersion{"api_1_02", 0x00010002},
                                         RejectedVersion{"api_2_00", 0x00020000},
                                         RejectedVersion{"api_0_99", 0x00000063},
                                         RejectedVersion{"zero", 0}),
                         [](const testing::TestParamInfo<RejectedVersion>& info) {
                             return std::string(info.param.label);
                         });

// The API version is a valid one, so the call gets past the gate and the missing parameters alone
// decide the result.
TEST(Init, NullParametersAreAGenericError) {
    FakeGame game;
    EXPECT_EQ(game.initRaw(SCS_TELEMETRY_VERSION_1_01, nullptr), SCS_RESULT_generic_error);
    EXPECT_FALSE(BlockView::exists());
}

// Everything but the id is filled in by makeParams, so a null id must take the same path as an
// unrecognised one: success, game 0 and one warning.
TEST(Init, NullGameIdIsAnUnknownGame) {
    FakeGame game;
    GameSetup setup;
    scs_telemetry_init_params_t params = game.makeParams(setup);
    params.game_id = nullptr;
    ASSERT_EQ(game.initRaw(SCS_TELEMETRY_VERSION_1_01, &params), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u32(off::kGame), 0u);
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_EQ(game.logLines()[0].text, kUnknownGameWarning);
    game.shutdown();
}

// An unknown game would be logged, but here there is no callback to log through. The warning is
// dropped and the result stays ok.
TEST(Init, WithoutLogCallbackAnUnknownGameStillInitialises) {
    FakeGame game;
    EXPECT_EQ(game.init({.gameId = "unknown", .withLog = false}), SCS_RESULT_ok);
    EXPECT_TRUE(game.logLines().empty());
    game.shutdown();
}

// Events are required, unlike channels and the log: without the callback initialisation fails, and
// the name must be free afterwards.
TEST(Init, WithoutEventRegistrationFailsAndLeavesNoBlock) {
    FakeGame game;
    EXPECT_EQ(game.init({.withEventRegistration = false}), SCS_RESULT_generic_error);
    EXPECT_FALSE(BlockView::exists());
}

TEST(Init, WithoutChannelRegistrationSucceedsWithEventsOnly) {
    FakeGame game;
    EXPECT_EQ(game.init({.withChannelRegistration = false}), SCS_RESULT_ok);
    EXPECT_EQ(game.registeredEvents(), (std::vector<scs_event_t>{1, 3, 4, 5, 6}));
    EXPECT_TRUE(game.channelRegistrations().empty());
    game.shutdown();
}

// The client may hold the block from an earlier run (or anything else may
// have left bytes there): initialisation zero-fills it all.
TEST(Init, ZeroFillsAnExistingObject) {
    // Filled with 0xFF, so a byte that initialisation skips cannot pass for a cleared one. The
    // client holds the section throughout, which makes the plug-in work on the existing object.
    // The reads below sample it up to its very last byte.
    ForeignSection client;
    ASSERT_TRUE(client.create(L"Local\\SCSTelemetry", off::kBlockSize, 0xFF));
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u32(off::kRingWriteCount), 0u);
    EXPECT_EQ(view.u8(1), 0);
    EXPECT_EQ(view.u32(off::kGameTimeMinutes), 0u);
    EXPECT_EQ(view.u8(off::kPluginBuildId + 63), 0);
    EXPECT_EQ(view.u8(off::kBlockSize - 1), 0);
    game.shutdown();
}

// A second initialisation without shutdown reuses the name; once shut down
// and with no reader left, no handle of the first one keeps the object alive.
TEST(Init, SecondInitWithoutShutdownLeaksNothing) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    // The first frame only sets the starting point; the second adds 1000 to the simulation time,
    // so the 0 expected after the second init proves a fresh zero-fill.
    game.frameStart(1000, 1000, 1000);
    game.frameStart(2000, 2000, 2000);
    ASSERT_EQ(game.init({.gameId = "ats", .gameVersion = SCS_MAKE_VERSION(1, 5)}), SCS_RESULT_ok);
    {
        // The view lives in its own scope because an open view keeps the named object alive, and
        // the exists() check after shutdown would then fail for the wrong reason.
        BlockView view;
        ASSERT_TRUE(view.open());
        EXPECT_EQ(view.u64(off::kSimulationTimeUs), 0u);  // zero-filled again
        EXPECT_EQ(view.u32(off::kGame), 2u);
        EXPECT_EQ(view.u8(off::kSdkActive), 1);
    }
    game.shutdown();
    EXPECT_FALSE(BlockView::exists());
}

// Channels the first initialisation registered keep pointing into the
// block after a second one: the game may still call them.
TEST(Init, SecondInitKeepsEarlierChannelContextsValid) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    const ChannelRegistration* speed = game.findChannel("truck.speed");
    ASSERT_NE(speed, nullptr);
    // A copy, so the call below uses the callback and context exactly as the first init handed
    // them over, whatever the second init does to the fake game's list.
    const ChannelRegistration first = *speed;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    const scs_value_t value = floatValue(27.5f);
    first.callback(first.name.c_str(), first.index, &value, first.context);
    EXPECT_EQ(view.f32(off::kSpeedMps), 27.5f);
    game.shutdown();
}

TEST(Init, InitAgainAfterShutdownInTheSameLoad) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    // The module stays loaded, so shutdown itself must bring its state back to where a new init
    // can start.
    game.shutdown();
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u8(off::kSdkActive), 1);
    EXPECT_EQ(view.u32(off::kLayoutRevision), 12u);
    game.shutdown();
}

}  // namespace
}  // namespace haulwyn::test
