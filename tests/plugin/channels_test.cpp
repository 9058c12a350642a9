// Channel registration as the game sees it, and what each channel's store
// does to the block, checked over all 32768 bytes against literal offsets.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "channel_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

struct GameVersion {
    const char* label;
    const char* gameId;
    // The major number is not kept here; setupFor uses 1 for every case.
    scs_u32_t minor;
};

struct RegistrationCase {
    GameVersion game;
    ChannelSets sets;
    // Kept as a literal so that a row lost from the tables is caught even if the plug-in lacks the
    // same channel.
    std::size_t count;  // worked out by hand from the sets
    // Whether event 6 is expected in addition to 1, 3, 4 and 5.
    bool gameplay;
};

// legacy trailer / ten trailers / switches / newest
const RegistrationCase kRegistrationCases[] = {
    {{"ets2_1_0", "eut2", 0}, {true, false, false, false}, 276, false},
    {{"ets2_1_13", "eut2", 13}, {true, false, false, false}, 276, false},
    {{"ets2_1_14", "eut2", 14}, {false, true, false, false}, 1396, true},
    {{"ets2_1_16", "eut2", 16}, {false, true, false, false}, 1396, true},
    {{"ets2_1_17", "eut2", 17}, {false, true, true, false}, 1402, true},
    {{"ets2_1_18", "eut2", 18}, {false, true, true, true}, 1413, true},
    {{"ets2_1_19", "eut2", 19}, {false, true, true, true}, 1413, true},
    {{"ats_1_0", "ats", 0}, {true, false, false, false}, 276, false},
    {{"ats_1_1", "ats", 1}, {false, true, false, false}, 1396, true},
    {{"ats_1_3", "ats", 3}, {false, true, false, false}, 1396, true},
    {{"ats_1_4", "ats", 4}, {false, true, true, false}, 1402, true},
    {{"ats_1_5", "ats", 5}, {false, true, true, true}, 1413, true},
    {{"unknown_game", "EUT2", 18}, {false, false, false, false}, 185, false},
    {{"unknown_empty_id", "", 5}, {false, false, false, false}, 185, false},
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// case.
void PrintTo(const RegistrationCase& c, std::ostream* os) { *os << c.game.label; }

GameSetup setupFor(const GameVersion& game) {
    GameSetup setup;
    setup.gameId = game.gameId;
    setup.gameVersion = SCS_MAKE_VERSION(1, game.minor);
    return setup;
}

// Holds no state: each test builds its own FakeGame, so one version's registrations do not carry
// over to the next.
class Registration : public testing::TestWithParam<RegistrationCase> {};

// Compares order as well as content, since entry i of the plug-in is checked against entry i of
// the expected sequence.
TEST_P(Registration, RegistersExactlyTheSetsOfTheVersion) {
    const RegistrationCase& c = GetParam();
    FakeGame game;
    ASSERT_TRUE(game.loaded());
    ASSERT_EQ(game.init(setupFor(c.game)), SCS_RESULT_ok);

    // The whole list is compared, so a missing, additional or reordered event fails.
    const std::vector<scs_event_t> events = c.gameplay ? std::vector<scs_event_t>{1, 3, 4, 5, 6}
                                                       : std::vector<scs_event_t>{1, 3, 4, 5};
    EXPECT_EQ(game.registeredEvents(), events);

    const std::vector<ExpectedChannel> expected = expectedChannels(c.sets);
    // Checks the tables before the plug-in, so a mistake in the expected data is reported as such.
    // Together with the next size check it also keeps the loop's index valid in both vectors.
    ASSERT_EQ(expected.size(), c.count) << "the literal table disagrees with the worked-out count";
    const std::vector<ChannelRegistration>& got = game.channelRegistrations();
    ASSERT_EQ(got.size(), c.count);
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Names the channel in each failure message. A channel without an index shows 4294967295
        // in the brackets.
        SCOPED_TRACE("registration " + std::to_string(i) + ": " + expected[i].name + " [" +
                     std::to_string(expected[i].index) + "]");
        EXPECT_EQ(got[i].name, expected[i].name);
        EXPECT_EQ(got[i].index, expected[i].index);
        EXPECT_EQ(got[i].type, static_cast<scs_value_type_t>(expected[i].type));
        EXPECT_EQ(got[i].flags, kFlagNoValue);
        // The fake game refuses a second registration of a name and index.
        EXPECT_EQ(got[i].result, SCS_RESULT_ok);
        EXPECT_NE(got[i].callback, nullptr);
        EXPECT_NE(got[i].context, nullptr);
    }
}

// The label becomes part of the test name, so it must be unique within the suite and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Versions, Registration, testing::ValuesIn(kRegistrationCases),
                         [](const auto& info) { return std::string(info.param.game.label); });

// A bit pattern with no zero byte, different for every registration and
// component, that is a normal float: a store that lands one byte off, or
// copies a component twice, changes a byte it must not.
std::uint32_t pattern32(std::size_t registration, std::uint32_t component) {
    const std::uint32_t mixed = static_cast<std::uint32_t>(registration * 2654435761u + component * 40503u);
    // The mask clears the lowest bit of each of the three lower bytes and the constant sets it
    // again, so none of them can be zero; the top byte is fixed at 0x3F. Registration 0, component
    // 0 mixes to 0 and gives 0x3F010101, about 0.504. The results lie between 0.5 and 2, so none
    // is a NaN or a denormal.
    return 0x3F010101u | (mixed & 0x00FEFEFEu);
}

std::uint64_t pattern64(std::size_t registration, std::uint32_t component) {
    const std::uint64_t mixed = (registration + 1) * 0x9E3779B97F4A7C15ull + component * 0xBF58476D1CE4E5B9ull;
    // Same scheme in 64 bits. The mask leaves the exponent alone, so the values lie between 2 and
    // 4. The lowest bit is set in each one, so a store that went through float32 would lose it and
    // be noticed.
    return 0x4001010101010101ull | (mixed & 0x000EFEFEFEFEFEFEull);
}

float patternFloat(std::size_t registration, std::uint32_t component) {
    // Reinterprets the bits rather than converting the number, so the bytes expected in the block
    // are simply those of pattern32.
    return std::bit_cast<float>(pattern32(registration, component));
}

// The value the game sends, and the bytes the store must leave at the field.
struct ChannelSample {
    scs_value_t value;
    // Holds only the field's own bytes, in block order; its length must equal storedSize for the
    // type.
    std::vector<std::uint8_t> bytes;
};

// Copies the value in the machine's own byte order, which is how a plain store leaves it in
// memory. T must be trivially copyable.
template <class T>
void appendBytes(std::vector<std::uint8_t>& out, T value) {
    std::uint8_t raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    out.insert(out.end(), raw, raw + sizeof value);
}

// n is the registration number and seeds the patterns, so neighbouring fields receive different
// bytes and a store into the wrong one shows up. Bools are the exception, as they can only be sent
// as true.
ChannelSample sampleFor(ChannelType type, std::size_t n) {
    ChannelSample s{};
    switch (type) {
    case ChannelType::Bool:
        s.value = boolValue(true);
        s.bytes = {1};
        break;
    case ChannelType::S32:
        s.value = s32Value(static_cast<std::int32_t>(pattern32(n, 0)));
        appendBytes(s.bytes, pattern32(n, 0));
        break;
    case ChannelType::U32:
        s.value = u32Value(pattern32(n, 0));
        appendBytes(s.bytes, pattern32(n, 0));
        break;
    case ChannelType::Float:
        s.value = floatValue(patternFloat(n, 0));
        appendBytes(s.bytes, pattern32(n, 0));
        break;
    case ChannelType::FVector:
        s.value = fvectorValue(patternFloat(n, 0), patternFloat(n, 1), patternFloat(n, 2));
        // Each component has its own pattern, so swapped or repeated components change the
        // expected bytes.
        for (std::uint32_t k = 0; k < 3; ++k) appendBytes(s.bytes, pattern32(n, k));
        break;
    case ChannelType::FPlacement:
        s.value = fplacementValue(patternFloat(n, 0), patternFloat(n, 1), patternFloat(n, 2), patternFloat(n, 3),
                                  patternFloat(n, 4), patternFloat(n, 5));
        for (std::uint32_t k = 0; k < 6; ++k) appendBytes(s.bytes, pattern32(n, k));
        break;
    case ChannelType::DPlacement: {
        double position[3];
        for (std::uint32_t k = 0; k < 3; ++k) position[k] = std::bit_cast<double>(pattern64(n, k));
        // The angles use components 3 to 5, continuing after the positions.
        s.value = dplacementValue(position[0], position[1], position[2], patternFloat(n, 3), patternFloat(n, 4),
                                  patternFloat(n, 5));
        for (std::uint32_t k = 0; k < 3; ++k) appendBytes(s.bytes, pattern64(n, k));
        // The angles arrive as float32 and are stored widened.
        for (std::uint32_t k = 3; k < 6; ++k) appendBytes(s.bytes, static_cast<double>(patternFloat(n, k)));
        break;
    }
    }
    // Checks the bytes built here against the size table, so the two descriptions of a type cannot
    // drift apart. A failure is reported in the test that called this helper.
    EXPECT_EQ(s.bytes.size(), storedSize(type));
    return s;
}

// Names the first differing byte, so that a failure says where a store went.
testing::AssertionResult sameBlock(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
    // Must come first, because the loop reads want at got's positions.
    if (got.size() != want.size()) return testing::AssertionFailure() << "size " << got.size();
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return testing::AssertionFailure()
                   << "first difference at byte " << i << ": got " << int(got[i]) << ", want " << int(want[i]);
    return testing::AssertionSuccess();
}

class ChannelStores : public testing::TestWithParam<RegistrationCase> {};

// Every registered channel, called through the game's own callback and
// context, writes exactly its field; reported without a value, a bool
// field becomes 0 and every other field keeps its value.
TEST_P(ChannelStores, EachChannelWritesItsOwnFieldAndNothingElse) {
    const RegistrationCase& c = GetParam();
    FakeGame game;
    ASSERT_TRUE(game.loaded());
    ASSERT_EQ(game.init(setupFor(c.game)), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());

    const std::vector<ExpectedChannel> expected = expectedChannels(c.sets);
    const std::vector<ChannelRegistration>& got = game.channelRegistrations();
    ASSERT_EQ(got.size(), expected.size());

    for (std::size_t i = 0; i < got.size(); ++i) {
        const ExpectedChannel& want = expected[i];
        SCOPED_TRACE(want.name + " [" + std::to_string(want.index) + "] at " + std::to_string(want.offset));
        // The offset and type come from the expected entry, so if the names differ the checks
        // below would be about another channel. The test stops instead.
        ASSERT_EQ(got[i].name, want.name);
        const ChannelSample sample = sampleFor(want.type, i);

        // The snapshot serves as a model: the expected bytes are laid over it and the whole block
        // is compared with the result, so a stray write anywhere is found, not just a wrong field.
        std::vector<std::uint8_t> block = view.snapshot();
        got[i].callback(got[i].name.c_str(), got[i].index, &sample.value, got[i].context);
        std::copy(sample.bytes.begin(), sample.bytes.end(), block.begin() + want.offset);
        ASSERT_TRUE(sameBlock(view.snapshot(), block));

        // Follows directly on the store of a value, so the field is known to be non-zero: a
        // cleared bool and a kept number can both be told from a field that was never written.
        got[i].callback(got[i].name.c_str(), got[i].index, nullptr, got[i].context);
        if (want.type == ChannelType::Bool) block[want.offset] = 0;
        ASSERT_TRUE(sameBlock(view.snapshot(), block));
    }
}

// Fewer versions than for registration, since each channel costs full block comparisons. Together
// the cases still turn on each of the four sets at least once. The count and gameplay members are
// not read by this test.
const RegistrationCase kStoreCases[] = {
    {{"ets2_1_13", "eut2", 13}, {true, false, false, false}, 276, false},
    {{"ets2_1_18", "eut2", 18}, {false, true, true, true}, 1413, true},
    {{"unknown_game", "EUT2", 18}, {false, false, false, false}, 185, false},
};

INSTANTIATE_TEST_SUITE_P(Versions, ChannelStores, testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.game.label); });

// A few offsets worked out independently of the tables above.
struct SpotCase {
    const char* label;
    GameVersion game;
    const char* channel;
    scs_u32_t index;
    std::size_t offset;
};

// Worked examples: 20204 is 6000 + 9 * 1560 + 164, and 11112 is 6000 + 3 * 1560 + 424 + 2 * 4.
// Adding a channel of a type other than bool or float also means extending the choice of value in
// the test.
const SpotCase kSpotCases[] = {
    {"legacy_trailer_connected", {"", "eut2", 13}, "trailer.connected", SCS_U32_NIL, 6080},
    {"trailer_9_wear_body", {"", "eut2", 18}, "trailer.9.wear.body", SCS_U32_NIL, 20204},
    {"trailer_3_wheel_lift_2", {"", "eut2", 18}, "trailer.3.wheel.lift", 2, 11112},
    {"ats_trailer_0_connected", {"", "ats", 5}, "trailer.0.connected", SCS_U32_NIL, 6080},
    {"hshifter_select_1", {"", "eut2", 18}, "truck.hshifter.select", 1, 1607},
    {"truck_wheel_13_lift_offset", {"", "ats", 1}, "truck.wheel.lift.offset", 13, 1392 + 13 * 4},
};

void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.label; }

class ChannelSpots : public testing::TestWithParam<SpotCase> {};

TEST_P(ChannelSpots, LandsAtTheWorkedOutOffset) {
    const SpotCase& c = GetParam();
    FakeGame game;
    ASSERT_EQ(game.init(setupFor(c.game)), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    // Looks up by name and index together, as the wheel and selector channels share one name
    // across indices.
    const ChannelRegistration* channel = game.findChannel(c.channel, c.index);
    ASSERT_NE(channel, nullptr);

    const std::vector<std::uint8_t> before = view.snapshot();
    // The float pattern has no zero byte, so over a zeroed field even its first byte changes, and
    // the first difference marks the start of the field.
    const scs_value_t value =
        channel->type == SCS_VALUE_TYPE_bool ? boolValue(true) : floatValue(std::bit_cast<float>(0x3F112233u));
    ASSERT_TRUE(game.sendChannel(c.channel, c.index, value));
    const std::vector<std::uint8_t> after = view.snapshot();

    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(i);
    // Must stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(changed.empty());
    // Only the start is checked here; ChannelStores covers how far a store reaches.
    EXPECT_EQ(changed.front(), c.offset);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ChannelSpots, testing::ValuesIn(kSpotCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ChannelValues, WorldPlacementWidensTheAnglesToDoubles) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(game.sendChannel("truck.world.placement",
                                 dplacementValue(1000.5, 20.25, -300.125, 0.25f, -0.1f, 0.75f)));
    EXPECT_EQ(view.f64(2200), 1000.5);
    EXPECT_EQ(view.f64(2208), 20.25);
    EXPECT_EQ(view.f64(2216), -300.125);
    EXPECT_EQ(view.f64(2224), 0.25);
    // -0.1 has no exact binary form, so the stored double equals the widened float and not the
    // literal -0.1. The other values are exact in both types.
    EXPECT_EQ(view.f64(2232), static_cast<double>(-0.1f));
    EXPECT_EQ(view.f64(2240), 0.75);
    // The float32 padding of the game's value is not copied: the next field starts clean.
    EXPECT_EQ(view.u32(2248), 0u);
}

TEST(ChannelValues, BoolWithoutValueClearsAndFloatWithoutValueKeeps) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    ASSERT_TRUE(game.sendChannel("truck.engine.enabled", boolValue(true)));
    ASSERT_TRUE(game.sendChannel("truck.speed", floatValue(22.5f)));
    // Confirms the field was set, so the 0 read later proves that it was cleared.
    EXPECT_EQ(view.u8(1576), 1);
    ASSERT_TRUE(game.sendChannel("truck.engine.enabled", SCS_U32_NIL, nullptr));
    ASSERT_TRUE(game.sendChannel("truck.speed", SCS_U32_NIL, nullptr));
    EXPECT_EQ(view.u8(1576), 0);
    EXPECT_EQ(view.f32(948), 22.5f);
    // A boolean value other than 1 is stored as 1.
    scs_value_t odd = boolValue(true);
    // The field was cleared just before, so the 1 read back must come from this call.
    odd.value_bool.value = 7;
    ASSERT_TRUE(game.sendChannel("truck.engine.enabled", odd));
    EXPECT_EQ(view.u8(1576), 1);
}

TEST(ChannelNames, StayValidAfterInitialisation) {
    // The game may keep the name pointers it was handed; after init each one
    // must still read as the name registered with it.
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    const std::vector<ChannelRegistration>& got = game.channelRegistrations();
    // Without this an empty list would pass the loop unnoticed. It also shows that the default
    // setup registers the largest set of channels.
    ASSERT_EQ(got.size(), 1413u);
    for (const ChannelRegistration& channel : got) {
        ASSERT_NE(channel.pluginName, nullptr);
        // name is a string with its own storage, while pluginName is the pointer the plug-in
        // passed in. If the plug-in built its names in a buffer that it reused, the two would
        // differ here.
        ASSERT_EQ(std::string(channel.pluginName), channel.name);
    }
}

}  // namespace
}  // namespace haulwyn::test
