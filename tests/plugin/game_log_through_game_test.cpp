// Messages that carry the game's own text, as the game's log receives them.
#include <gtest/gtest.h>

#include <string>

#include "fake_game.h"

namespace haulwyn::test {
namespace {

// Sends a configuration with an unknown, overlong id through the FakeGame and checks the single
// error line that comes back, or that nothing comes back when the game offers no log.
constexpr char kPrefix[] = "Something went wrong with this configuration ";

std::string longId() {
    std::string id = "%s%n%x";
    // The placeholders stand at the front, so they survive the cut and would show any use of the
    // id as a format.
    id.resize(1500, 'q');
    return id;
}

TEST(GameLogThroughGame, LongGameTextIsCutAndNeverAFormat) {
    FakeGame game;
    ASSERT_EQ(game.init(), SCS_RESULT_ok);
    const std::string id = longId();
    AttributeList none;
    ASSERT_TRUE(game.sendConfiguration(id.c_str(), none));
    // Must stop the test on failure, because back() on an empty list below is undefined.
    ASSERT_EQ(game.logCount(SCS_LOG_TYPE_error), 1u);
    const std::string& text = game.logLines().back().text;
    EXPECT_EQ(text.size(), 999u);
    // The prefix takes 45 characters, which leaves room for the first 954 of the id.
    EXPECT_EQ(text, (kPrefix + id).substr(0, 999));
    game.shutdown();
}

TEST(GameLogThroughGame, WithoutLogCallbackNothingBreaks) {
    FakeGame game;
    ASSERT_EQ(game.init({.withLog = false}), SCS_RESULT_ok);
    const std::string id = longId();
    AttributeList none;
    ASSERT_TRUE(game.sendConfiguration(id.c_str(), none));
    EXPECT_TRUE(game.logLines().empty());
    game.shutdown();
}

}  // namespace
}  // namespace haulwyn::test
