// Initialisation when the game refuses registrations or the block cannot
// be mapped.
#include <gtest/gtest.h>

#include "block_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

namespace off = offsets;

// Makes the fake game refuse single events or channels, or occupies the block's name beforehand,
// and checks which failures end initialisation and what remains afterwards. The fake game records
// each attempt as well as its outcome: this helper lists the events tried, registeredEvents()
// those accepted, and comparing the two shows where the plug-in stopped trying. A failed init must
// leave no block of its own, and callbacks that were already accepted may still be called.
std::vector<scs_event_t> attempted(const FakeGame& game) {
    std::vector<scs_event_t> events;
    for (const EventRegistration& event : game.eventRegistrations()) events.push_back(event.event);
    return events;
}

struct EventFailureCase {
    const char* label;
    scs_event_t failing;
    scs_result_t result;
    std::vector<scs_event_t> attempted;
    std::vector<scs_event_t> registered;
};

// Events 1, 3 and 4 are required and form a chain that stops at the first refusal; 5 and 6 are
// tried in any case and may fail. With 3 refused, 1 is accepted, 4 is never tried, and 5 and 6
// follow: attempted {1, 3, 5, 6}, registered {1, 5, 6}.
const EventFailureCase kEventFailures[] = {
    {"frame_start", 1, SCS_RESULT_generic_error, {1, 5, 6}, {5, 6}},
    {"paused", 3, SCS_RESULT_generic_error, {1, 3, 5, 6}, {1, 5, 6}},
    {"started", 4, SCS_RESULT_generic_error, {1, 3, 4, 5, 6}, {1, 3, 5, 6}},
    {"configuration", 5, SCS_RESULT_ok, {1, 3, 4, 5, 6}, {1, 3, 4, 6}},
    {"gameplay", 6, SCS_RESULT_ok, {1, 3, 4, 5, 6}, {1, 3, 4, 5}},
};

class EventRegistrationFailure : public testing::TestWithParam<EventFailureCase> {};

TEST_P(EventRegistrationFailure, DecidesTheResult) {
    const EventFailureCase& c = GetParam();
    FakeGame game;
    // The refusal code differs from both expected results, so a plug-in that merely passed it on
    // would fail here.
    game.failEvent(c.failing, SCS_RESULT_not_now);
    ASSERT_EQ(game.init(), c.result);
    EXPECT_EQ(attempted(game), c.attempted);
    EXPECT_EQ(game.registeredEvents(), c.registered);
    EXPECT_TRUE(game.logLines().empty());
    if (c.result == SCS_RESULT_ok) {
        BlockView view;
        ASSERT_TRUE(view.open());
        EXPECT_EQ(view.u8(off::kSdkActive), 1);
        // Stays 10 even when the gameplay event itself is refused: the count does not depend on
        // that registration.
        EXPECT_EQ(view.u32(off::kIndexedTrailerCount), 10u);
        game.shutdown();
    } else {
        // No channels, and no block left behind for the client to mistake
        // for a running game.
        EXPECT_TRUE(game.channelRegistrations().empty());
        EXPECT_FALSE(BlockView::exists());
        // Callbacks the game still holds find no block and do nothing.
        AttributeList job;
        job.text("cargo", "Apples");
        // Configuration is among the events accepted in all three failing cases, so this one does
        // reach a plug-in callback although init failed.
        game.sendConfiguration("job", job);
        game.frameStart(100, 100, 0);
        game.start();
        EXPECT_FALSE(BlockView::exists());
        game.shutdown();
    }
}

INSTANTIATE_TEST_SUITE_P(Events, EventRegistrationFailure, testing::ValuesIn(kEventFailures),
                         [](const testing::TestParamInfo<EventFailureCase>& info) {
                             return std::string(info.param.label);
                         });

// A reader that already holds the block sees it taken down again.
TEST(RegistrationFailure, ReaderHoldingTheBlockSeesItInactive) {
    ForeignSection client;
    // The client's own handle keeps the section alive, so a failed init cannot make it vanish and
    // has to clear it instead. The section starts as zeros, so a nonzero byte in these fields
    // could only come from the stamp.
    ASSERT_TRUE(client.create(L"Local\\SCSTelemetry", off::kBlockSize, 0));
    FakeGame game;
    game.failEvent(SCS_TELEMETRY_EVENT_frame_start);
    ASSERT_EQ(game.init(), SCS_RESULT_generic_error);
    BlockView view;
    ASSERT_TRUE(view.open());
    for (const offsets::Field& field : offsets::kClearedAtShutdown) {
        for (std::size_t at = field.offset; at < field.offset + field.size; ++at) {
            EXPECT_EQ(view.u8(at), 0) << field.name;
        }
    }
    game.shutdown();
}

TEST(RegistrationFailure, FailedChannelsAreIgnored) {
    FakeGame game;
    // Refuses each channel whatever its name or index; unlike a refused required event, this
    // changes neither the result nor the events.
    game.setChannelResult([](std::string_view, scs_u32_t) { return SCS_RESULT_unsupported_type; });
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    EXPECT_EQ(game.registeredChannelCount(), 0u);
    EXPECT_EQ(game.registeredEvents(), (std::vector<scs_event_t>{1, 3, 4, 5, 6}));
    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u8(off::kSdkActive), 1);
    game.shutdown();
}

// Both ways of making the mapping impossible: another kind of object holds
// the name, or a section too small for the block does.
struct MappingFailureCase {
    const char* label;
    bool mutex;
};

class MappingFailure : public testing::TestWithParam<MappingFailureCase> {};

TEST_P(MappingFailure, IsAGenericErrorWithNothingRegisteredOrLogged) {
    ForeignSection squatter;
    if (GetParam().mutex) {
        // Named mutexes and sections share one namespace in Windows, so a mutex of this name
        // prevents a section from being created under it. In the other case the section can be
        // opened, but its 4096 bytes are too few for a view of the whole block.
        ASSERT_TRUE(squatter.createMutex(L"Local\\SCSTelemetry"));
    } else {
        ASSERT_TRUE(squatter.create(L"Local\\SCSTelemetry", 4096, 0x5A));
    }
    FakeGame game;
    // An unknown game would normally cause a warning, so the empty log also shows that the mapping
    // is made before anything is logged.
    EXPECT_EQ(game.init({.gameId = "unknown"}), SCS_RESULT_generic_error);
    EXPECT_TRUE(game.eventRegistrations().empty());
    EXPECT_TRUE(game.channelRegistrations().empty());
    EXPECT_TRUE(game.logLines().empty());
    game.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Objects, MappingFailure,
                         testing::Values(MappingFailureCase{"mutex_of_that_name", true},
                                         MappingFailureCase{"section_too_small", false}),
                         [](const testing::TestParamInfo<MappingFailureCase>& info) {
                             return std::string(info.param.label);
                         });

// After a failed mapping the plug-in can still initialise once the name is free.
TEST(RegistrationFailure, InitSucceedsOnceTheNameIsFree) {
    FakeGame game;
    {
        // Leaving the inner scope destroys the squatter and frees the name; the same loaded module
        // must then succeed, with nothing left over from the failed attempt.
        ForeignSection squatter;
        ASSERT_TRUE(squatter.createMutex(L"Local\\SCSTelemetry"));
        ASSERT_EQ(game.init(), SCS_RESULT_generic_error);
    }
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());
    EXPECT_EQ(view.u8(off::kSdkActive), 1);
    game.shutdown();
}

}  // namespace
}  // namespace haulwyn::test
