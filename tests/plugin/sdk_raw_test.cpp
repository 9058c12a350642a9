// The game's records built as raw bytes at the offsets the game uses on
// x64, so that a wrong declaration in our SDK header, shared by the plug-in
// and the fake game, cannot pass unnoticed.
#include <gtest/gtest.h>

#include <cstring>

#include "block_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

namespace off = offsets;

// Writes and reads records at fixed byte offsets and compares results with plain numbers, so the
// struct declarations and constants of the SDK header are tested and not relied on. In one
// direction hand-built bytes go through initRaw and sendEvent, and the block shows what the
// plug-in understood. In the other, values and attribute lists built by the fake game are taken
// apart byte by byte. put and get copy with memcpy, which is valid for any alignment and type of
// the record.
template <class T>
void put(std::uint8_t* bytes, std::size_t at, T value) {
    std::memcpy(bytes + at, &value, sizeof value);
}

template <class T>
T get(const void* bytes, std::size_t at) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(bytes) + at, sizeof value);
    return value;
}

TEST(SdkRaw, InitParametersAtTheGamesOffsets) {
    FakeGame game;
    static const char gameName[] = "American Truck Simulator";
    static const char gameId[] = "ats";
    // Two pointers, a 4-byte version, 4 bytes of padding and five callbacks make 16 + 8 + 40 = 64
    // bytes. The padding is why the callbacks start at 24 and not at 20.
    alignas(8) std::uint8_t params[64] = {};
    // put takes its value by copy, so the array decays to a pointer: the 8 bytes of the address
    // are stored, not the text.
    put(params, 0, gameName);
    put(params, 8, static_cast<const char*>(gameId));
    put(params, 16, std::uint32_t{0x00010004});  // 1.4
    put(params, 24, &FakeGame::logCallback);
    put(params, 32, &FakeGame::registerForEvent);
    put(params, 40, &FakeGame::unregisterFromEvent);
    put(params, 48, &FakeGame::registerForChannel);
    put(params, 56, &FakeGame::unregisterFromChannel);
    ASSERT_EQ(game.initRaw(0x00010001, params), 0);

    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u32(off::kGame), 2u);
    EXPECT_EQ(view.u32(off::kGameVersionMajor), 1u);
    EXPECT_EQ(view.u32(off::kGameVersionMinor), 4u);
    // The supported version belongs to the plug-in and stays 1.5 although the game reports 1.4.
    EXPECT_EQ(view.u32(off::kSupportedVersionMinor), 5u);
    EXPECT_EQ(game.registeredEvents(), (std::vector<scs_event_t>{1, 3, 4, 5, 6}));
    EXPECT_TRUE(game.logLines().empty());
    game.shutdown();
}

// The game shows a message by its log type: 0 message, 1 warning, 2 error.
TEST(SdkRaw, LogTypesAreTheGamesNumbers) {
    EXPECT_EQ(SCS_LOG_TYPE_message, 0);
    EXPECT_EQ(SCS_LOG_TYPE_warning, 1);
    EXPECT_EQ(SCS_LOG_TYPE_error, 2);

    {
        FakeGame game;
        // Ids are compared with case, so "EUT2" is an unknown game that still initialises.
        ASSERT_EQ(game.init({.gameId = "EUT2"}), 0);
        ASSERT_EQ(game.logLines().size(), 1u);
        EXPECT_EQ(game.logLines()[0].type, 1) << game.logLines()[0].text;  // an unknown game: a warning
        game.shutdown();
    }
    FakeGame game;
    ASSERT_EQ(game.init(), 0);
    // An empty list, so the id "cabin" alone is what the plug-in objects to.
    AttributeList none;
    ASSERT_TRUE(game.sendConfiguration("cabin", none));
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_EQ(game.logLines()[0].type, 2) << game.logLines()[0].text;  // an unknown configuration: an error
    game.shutdown();
}

TEST(SdkRaw, FrameStartRecordAtTheGamesOffsets) {
    FakeGame game;
    ASSERT_EQ(game.init(), 0);
    auto frame = [&game](std::uint32_t flags, std::uint64_t render, std::uint64_t simulation,
                         std::uint64_t paused) {
        // The 4-byte flags word is followed by 4 bytes of padding, which puts the three 64-bit
        // times at 8, 16 and 24.
        alignas(8) std::uint8_t bytes[32];
        std::memset(bytes, 0xCC, sizeof bytes);  // padding holds junk in the game too
        put(bytes, 0, flags);
        put(bytes, 8, render);
        put(bytes, 16, simulation);
        put(bytes, 24, paused);
        return game.sendEvent(1, bytes);
    };
    ASSERT_TRUE(frame(0, 1000, 2000, 3000));
    // The first frame only supplies the last values; this one adds the differences 1100 - 1000,
    // 2300 - 2000 and 3700 - 3000.
    ASSERT_TRUE(frame(0, 1100, 2300, 3700));
    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u64(off::kRenderTimeUs), 100u);
    EXPECT_EQ(view.u64(off::kSimulationTimeUs), 300u);
    EXPECT_EQ(view.u64(off::kPausedSimulationTimeUs), 700u);
    // Bit 0 of the flags word is the timer restart: every last value becomes 0.
    ASSERT_TRUE(frame(1, 10, 20, 30));
    // With the last values at 0 the new times are added whole: 100 + 10, 300 + 20 and 700 + 30.
    // Without the restart, 10 - 1100 would wrap around in unsigned arithmetic.
    EXPECT_EQ(view.u64(off::kRenderTimeUs), 110u);
    EXPECT_EQ(view.u64(off::kSimulationTimeUs), 320u);
    EXPECT_EQ(view.u64(off::kPausedSimulationTimeUs), 730u);
    game.shutdown();
}

// The fake game's values and attribute arrays have the game's byte layout.
TEST(SdkRaw, ValuesAndAttributesHaveTheGamesLayout) {
    const scs_value_t placement = dplacementValue(1.5, -2.5, 3.5, 0.25f, 0.5f, 0.75f);
    // A 4-byte type, 4 bytes of padding and a 40-byte union. Three doubles and three floats take
    // 36 bytes, rounded up to 40 by the alignment of the doubles.
    EXPECT_EQ(sizeof placement, 48u);
    EXPECT_EQ(get<std::uint32_t>(&placement, 0), 11u);
    EXPECT_EQ(get<double>(&placement, 8), 1.5);
    EXPECT_EQ(get<double>(&placement, 16), -2.5);
    EXPECT_EQ(get<double>(&placement, 24), 3.5);
    EXPECT_EQ(get<float>(&placement, 32), 0.25f);
    EXPECT_EQ(get<float>(&placement, 36), 0.5f);
    EXPECT_EQ(get<float>(&placement, 40), 0.75f);

    const scs_value_t fplacement = fplacementValue(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(get<std::uint32_t>(&fplacement, 0), 10u);
    EXPECT_EQ(get<float>(&fplacement, 8), 1.0f);
    // Three position floats fill 8 to 19, so the orientation starts at 20, not at 32 as with
    // doubles.
    EXPECT_EQ(get<float>(&fplacement, 20), 4.0f);
    EXPECT_EQ(get<float>(&fplacement, 28), 6.0f);

    const scs_value_t flag = boolValue(true);
    EXPECT_EQ(get<std::uint32_t>(&flag, 0), 1u);
    // A bool occupies one byte of the union, so no more than that is read.
    EXPECT_EQ(get<std::uint8_t>(&flag, 8), 1u);
    const scs_value_t amount = s64Value(-5);
    EXPECT_EQ(get<std::uint32_t>(&amount, 0), 13u);
    EXPECT_EQ(get<std::int64_t>(&amount, 8), -5);

    AttributeList list;
    // One entry takes 64 bytes: the name pointer at 0, the index at 8, padding, and the 48-byte
    // value at 16, whose payload therefore begins at 24. The second entry starts at 64.
    list.add("wheel.radius", floatValue(0.5f), 3).text("name", "Tandem");
    ASSERT_EQ(list.size(), 2u);
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(list.data());
    EXPECT_STREQ(get<const char*>(bytes, 0), "wheel.radius");
    EXPECT_EQ(get<std::uint32_t>(bytes, 8), 3u);
    EXPECT_EQ(get<std::uint32_t>(bytes, 16), 5u);  // float
    EXPECT_EQ(get<float>(bytes, 24), 0.5f);
    EXPECT_STREQ(get<const char*>(bytes, 64), "name");
    // text() was given no index, and this is how the record says that there is none.
    EXPECT_EQ(get<std::uint32_t>(bytes, 64 + 8), 0xFFFFFFFFu);
    EXPECT_EQ(get<std::uint32_t>(bytes, 64 + 16), 12u);  // string
    EXPECT_STREQ(get<const char*>(bytes, 64 + 24), "Tandem");
    // The terminator lies behind the two entries that size() counts; a null name is what ends the
    // array for its reader.
    EXPECT_EQ(get<const char*>(bytes, 128), nullptr);  // the terminating entry
}

}  // namespace
}  // namespace haulwyn::test
