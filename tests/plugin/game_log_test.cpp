// Messages to the game's log: bounded, always terminated, game text never
// taken as a format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_state.h"

namespace haulwyn {
namespace {

// Installs a recording callback as the game's log and checks what reaches it through logToGame and
// logWarning. The callback appends to one global list, which the fixture empties before each test,
// so a test sees only its own messages. The callback is removed again after each test.
struct Logged {
    scs_log_type_t type;
    std::string text;
};
std::vector<Logged> logged;

// The message is copied into a std::string, so the entry does not depend on the sender's buffer
// after the call.
void SCSAPI record(scs_log_type_t type, scs_string_t message) {
    logged.push_back({type, message});
}

class GameLogTest : public testing::Test {
protected:
    void SetUp() override {
        logged.clear();
        setGameLog(record);
    }
    // The logger outlives the fixture, so without this, record would stay installed for whatever
    // test runs next in the process.
    void TearDown() override { setGameLog(nullptr); }
};

struct LengthCase {
    const char* label;
    std::size_t length;
    std::size_t logged;
};

class Length : public GameLogTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(Length, IsCutAt999) {
    const std::string text(GetParam().length, 'x');
    logToGame(SCS_LOG_TYPE_error, "%s", text.c_str());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, SCS_LOG_TYPE_error);
    // The kept part is the start of the message: of 1000 characters the first 999 arrive and the
    // last is lost.
    EXPECT_EQ(logged[0].text, text.substr(0, GetParam().logged));
}

// The cases sit on both sides of the limit: 999 passes whole and 1000 is the first length to be
// cut.
INSTANTIATE_TEST_SUITE_P(GameLog, Length,
                         testing::Values(LengthCase{"short", 10, 10}, LengthCase{"fits", 999, 999},
                                         LengthCase{"one_over", 1000, 999},
                                         LengthCase{"long", 1500, 999}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(GameLogTest, FormatsArgumentsInOrder) {
    logWarning("attribute not handled id: %i attribute: %s", 4, "wheel.count");
    logToGame(SCS_LOG_TYPE_error, "Something went wrong with this configuration %s", "trailer.x");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].type, SCS_LOG_TYPE_warning);
    EXPECT_EQ(logged[0].text, "attribute not handled id: 4 attribute: wheel.count");
    EXPECT_EQ(logged[1].text, "Something went wrong with this configuration trailer.x");
}

TEST_F(GameLogTest, GameTextWithPlaceholdersIsLoggedLiterally) {
    // The placeholders travel as an argument. A second pass through a formatter would look for
    // arguments that do not exist, and %n would even write to memory.
    logToGame(SCS_LOG_TYPE_error, "id %s", "%s%n%x");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text, "id %s%n%x");
}

TEST_F(GameLogTest, WithoutLogCallbackNothingHappens) {
    // Takes away the callback SetUp installed, so both functions run with no receiver.
    setGameLog(nullptr);
    logToGame(SCS_LOG_TYPE_error, "%s", "dropped");
    logWarning("dropped too");
    EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace haulwyn
