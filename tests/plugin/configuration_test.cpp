// Configuration events through the fake game: every attribute of every
// configuration at its literal offset, the configuration ids, trailer
// records, the job's life and the bounds of indexes and texts.
#include <gtest/gtest.h>

#include <bit>
#include <span>
#include <string>
#include <vector>

#include "attribute_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

constexpr std::size_t kGameTime = 64;
// Game time in minutes at which the running job began. A later configuration of the same job
// leaves it alone, and it keeps its value after the job has ended.
constexpr std::size_t kJobStart = 444;
constexpr std::size_t kOnJob = 4300;
// Flips between 0 and 1 each time a job ends, so a reader watches for a change and not for a
// value: after two ends the byte is back at 0.
constexpr std::size_t kJobEndToggle = 4301;
// Trailer records lie back to back from here. Record 9, the highest one used below, starts at 6000
// + 9 * 1560 = 20040 and ends at 21600, well inside the 32768-byte block.
constexpr std::size_t kTrailerBase = 6000;
constexpr std::size_t kTrailerSize = 1560;

// The major version is fixed at 1; the minor one decides whether the plugin expects a plain
// trailer id or numbered ones. Fields not set here keep the defaults of GameSetup.
GameSetup gameSetup(const char* gameId, scs_u32_t minor) {
    GameSetup setup;
    setup.gameId = gameId;
    setup.gameVersion = SCS_MAKE_VERSION(1, minor);
    return setup;
}

// Start of record n in the block: record 7 begins at 6000 + 7 * 1560 = 16920.
std::size_t trailerBase(std::size_t n) { return kTrailerBase + n * kTrailerSize; }

class ConfigurationTest : public testing::Test {
protected:
    // Each test calls this before it sends anything. A failed ASSERT returns from this helper
    // alone, so the calling test is marked as failed but still runs on.
    void start(const char* gameId = "eut2", scs_u32_t minor = 18) {
        ASSERT_TRUE(game.loaded());
        ASSERT_EQ(game.init(gameSetup(gameId, minor)), SCS_RESULT_ok);
        // Opening finds the shared memory by name, so this has to come after init, when the plugin
        // has it in place.
        ASSERT_TRUE(view.open());
        // Drops the lines logged during start-up, so that a test can demand an exact number of
        // lines for what it sends itself.
        game.clearLog();
    }
    // The plugin stamps a new job with the last time sent here, so a test sets the time before it
    // sends the job.
    void setGameTime(std::uint32_t minutes) { ASSERT_TRUE(game.sendChannel("game.time", u32Value(minutes))); }

    // Declared before view and therefore destroyed after it: the test lets go of the shared memory
    // before the plugin is unloaded.
    FakeGame game;
    BlockView view;
};

// One configuration kind and where its table lands.
struct ConfigSweepCase {
    // Becomes the suffix of the test name, so it must be unique within its table and hold just
    // letters, digits and underscores.
    const char* label;
    const char* gameId;
    scs_u32_t minor;
    const char* configId;
    std::span<const AttributeOffsetRow> rows;
    // Added to the row offsets. Trailer rows count from the start of their record and need its
    // position; the other tables count from the start of the block and use 0.
    std::size_t base;
    bool trailer;  // the record at `base` is zeroed first
    bool job;  // the first attribute starts a job
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// dump the bytes of the struct.
void PrintTo(const ConfigSweepCase& c, std::ostream* os) { *os << c.label; }

// Trailer rows run three times: at a high record to prove the stride, and at record 0 through both
// the numbered id and the plain id of minor version 13.
const ConfigSweepCase kSweepCases[] = {
    {"substances", "eut2", 18, "substances", kSubstanceAttributes, 0, false, false},
    {"controls", "eut2", 18, "controls", kControlsAttributes, 0, false, false},
    {"hshifter", "eut2", 18, "hshifter", kHShifterAttributes, 0, false, false},
    {"truck", "eut2", 18, "truck", kTruckAttributes, 0, false, false},
    {"trailer_7", "eut2", 18, "trailer.7", kTrailerAttributes, trailerBase(7), true, false},
    {"trailer_0_ats", "ats", 5, "trailer.0", kTrailerAttributes, trailerBase(0), true, false},
    {"legacy_trailer", "eut2", 13, "trailer", kTrailerAttributes, trailerBase(0), true, false},
    {"job", "eut2", 18, "job", kJobAttributes, 0, false, true},
};

class ConfigurationSweep : public ConfigurationTest, public testing::WithParamInterface<ConfigSweepCase> {};

// Each attribute alone, at the last index its field holds: exactly its
// bytes change. At the bound, with a value of another type or with a null
// text, nothing is stored and nothing is logged.
TEST_P(ConfigurationSweep, EveryAttributeWritesItsOwnFieldAndNothingElse) {
    const ConfigSweepCase& c = GetParam();
    start(c.gameId, c.minor);
    // The expected image of the whole block. It is carried from attribute to attribute, so a stray
    // write anywhere shows up at the next comparison and stays visible.
    std::vector<std::uint8_t> want = view.snapshot();

    // Sends a configuration with one attribute and applies to want the side effects that come with
    // the configuration itself, whether or not the attribute is accepted.
    auto send = [&](const char* name, const scs_value_t& value, scs_u32_t index) {
        AttributeList attributes;
        attributes.add(name, value, index);
        ASSERT_TRUE(game.sendConfiguration(c.configId, attributes));
        // A trailer configuration clears its record before it stores anything. The attribute of
        // the previous step is therefore gone, and a refused attribute leaves an all-zero record.
        if (c.trailer) std::fill_n(want.begin() + static_cast<std::ptrdiff_t>(c.base), kTrailerSize, 0);
        // Even a refused attribute makes the job configuration non-empty and so starts the job.
        // The start time needs no entry here: no game time was sent, so the stamp is 0.
        if (c.job) want[kOnJob] = 1;
    };

    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const AttributeOffsetRow& row = c.rows[i];
        SCOPED_TRACE(row.name);
        // A bound of 14 gives index 13, the last element. Fields that are not arrays have bound 0
        // and are sent with SCS_U32_NIL, the index the SDK uses for them.
        const scs_u32_t last = row.bound != 0 ? row.bound - 1 : SCS_U32_NIL;
        const AttributeSample sample = attributeSample(row, i);

        send(row.name, sample.value(), last);
        // A field without an index counts as element 0 when the expected bytes are placed;
        // SCS_U32_NIL would point far outside the block.
        applySample(want, row, c.base, row.bound != 0 ? last : 0, sample);
        ASSERT_TRUE(sameBytes(view.snapshot(), want));

        if (row.bound != 0) {
            // The sample is built from i + 100, not from the i of the value just stored. Outside
            // the trailer cases the earlier value must survive; in a trailer case the record ends
            // up empty.
            send(row.name, attributeSample(row, i + 100).value(), row.bound);
            ASSERT_TRUE(sameBytes(view.snapshot(), want)) << "index at the bound";
        }
        // The index is a valid one here, so the type is the one reason left for the plugin to
        // refuse the value.
        send(row.name, wrongTypeValue(row), last);
        ASSERT_TRUE(sameBytes(view.snapshot(), want)) << "value of another type";
        if (row.kind == AttrKind::Text) {
            send(row.name, stringValue(nullptr), last);
            ASSERT_TRUE(sameBytes(view.snapshot(), want)) << "null text";
        }
    }
    // Covers all sends of the loop: refused values are dropped silently. The streamed operand is
    // evaluated on failure alone, so front() is not called on an empty log.
    EXPECT_TRUE(game.logLines().empty()) << game.logLines().front().text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConfigurationSweep, testing::ValuesIn(kSweepCases),
                         [](const auto& info) { return std::string(info.param.label); });

// How the configuration id is read, per game version.
enum class Outcome { Stored, Ignored, UnknownId, BadTrailerNumber };

struct IdCase {
    const char* label;
    const char* gameId;
    scs_u32_t minor;
    const char* configId;
    Outcome outcome;
    std::size_t record;  // for Stored
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.label; }

// The pairs around the switch matter most: minor 13 of eut2 and minor 0 of ats take the plain id,
// minor 14 and minor 1 take numbered ones. A game id that matches neither, such as the capitalised
// EUT2, is treated like a new version.
const IdCase kIdCases[] = {
    {"new_trailer_0", "eut2", 18, "trailer.0", Outcome::Stored, 0},
    {"new_trailer_9", "eut2", 14, "trailer.9", Outcome::Stored, 9},
    {"ats_trailer_4", "ats", 1, "trailer.4", Outcome::Stored, 4},
    {"new_plain_trailer", "eut2", 18, "trailer", Outcome::Ignored, 0},
    {"ats_plain_trailer", "ats", 5, "trailer", Outcome::Ignored, 0},
    {"old_plain_trailer", "eut2", 13, "trailer", Outcome::Stored, 0},
    {"ats_1_0_plain_trailer", "ats", 0, "trailer", Outcome::Stored, 0},
    {"old_numbered_trailer", "eut2", 13, "trailer.3", Outcome::UnknownId, 0},
    {"unknown_game_trailer_5", "EUT2", 18, "trailer.5", Outcome::Stored, 5},
    {"unknown_game_plain_trailer", "EUT2", 18, "trailer", Outcome::Ignored, 0},
    {"letter_after_trailer", "eut2", 18, "trailer.x", Outcome::BadTrailerNumber, 0},
    {"char_below_zero", "eut2", 18, "trailer./", Outcome::BadTrailerNumber, 0},
    {"char_above_nine", "eut2", 18, "trailer.:", Outcome::BadTrailerNumber, 0},
    // The last byte of "é" is 0xA9: negative as a signed char.
    {"utf8_last_byte", "eut2", 18, "trailer.\xC3\xA9", Outcome::BadTrailerNumber, 0},
    {"truck_in_capitals", "eut2", 18, "Truck", Outcome::UnknownId, 0},
    {"unknown_id", "eut2", 18, "cabin", Outcome::UnknownId, 0},
    {"empty_id", "eut2", 18, "", Outcome::UnknownId, 0},
    {"format_in_id", "eut2", 18, "%s%n%x", Outcome::UnknownId, 0},
};

class ConfigurationIds : public ConfigurationTest, public testing::WithParamInterface<IdCase> {};

TEST_P(ConfigurationIds, PicksTheRecordOrReportsTheId) {
    const IdCase& c = GetParam();
    start(c.gameId, c.minor);
    // Mark every record the version has channels for, so that a clear shows.
    (void)game.sendChannel("trailer.connected", boolValue(true));
    // Which names are registered depends on the game version, and sendChannel returns false for
    // the others. That is expected here, so the results are discarded.
    for (std::size_t n = 0; n < 10; ++n)
        (void)game.sendChannel("trailer." + std::to_string(n) + ".connected", boolValue(true));
    // Taken after the marks, so that the image holds a non-zero byte in each record the version
    // can reach.
    const std::vector<std::uint8_t> before = view.snapshot();

    AttributeList attributes;
    attributes.text("name", "Krone Cool Liner");
    ASSERT_TRUE(game.sendConfiguration(c.configId, attributes));
    std::vector<std::uint8_t> want = before;

    switch (c.outcome) {
    case Outcome::Stored: {
        const std::size_t base = trailerBase(c.record);
        // The clear also removes the connected mark set above. Without that mark, a plugin that
        // skipped the clear would pass unnoticed.
        std::fill_n(want.begin() + static_cast<std::ptrdiff_t>(base), kTrailerSize, 0);
        const std::string name = "Krone Cool Liner";
        // The name field starts 1240 bytes into the record: for record 9 that is 20040 + 1240 =
        // 21280.
        std::copy(name.begin(), name.end(), want.begin() + static_cast<std::ptrdiff_t>(base + 1240));
        EXPECT_TRUE(game.logLines().empty());
        break;
    }
    // A plain trailer id in a version with numbered trailers is known but has no record of its
    // own, so it is skipped without a log line.
    case Outcome::Ignored: EXPECT_TRUE(game.logLines().empty()); break;
    case Outcome::UnknownId:
        ASSERT_EQ(game.logLines().size(), 1u);
        EXPECT_EQ(game.logLines()[0].type, SCS_LOG_TYPE_error);
        // The id must appear exactly as sent. The case with percent signs would come out changed,
        // or crash, if the id were used as a format string.
        EXPECT_EQ(game.logLines()[0].text, std::string("Something went wrong with this configuration ") + c.configId);
        break;
    case Outcome::BadTrailerNumber:
        ASSERT_EQ(game.logLines().size(), 1u);
        EXPECT_EQ(game.logLines()[0].type, SCS_LOG_TYPE_error);
        // The number is a single digit. The cases use the characters right below '0' and right
        // above '9', and the message does not repeat the id.
        EXPECT_EQ(game.logLines()[0].text, "Something went wrong while parsing trailer id");
        break;
    }
    // Except for Stored, want still equals before, so a clear of the wrong record or a stored name
    // fails here.
    EXPECT_TRUE(sameBytes(view.snapshot(), want));
}

INSTANTIATE_TEST_SUITE_P(Ids, ConfigurationIds, testing::ValuesIn(kIdCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConfigurationTest, MissingIdOrInformationChangesNothing) {
    start();
    const std::vector<std::uint8_t> before = view.snapshot();
    // An event without any information is dropped silently, while one whose id is null is reported
    // below like an unknown id.
    ASSERT_TRUE(game.sendEvent(SCS_TELEMETRY_EVENT_configuration, nullptr));
    EXPECT_TRUE(game.logLines().empty());
    AttributeList job;
    job.text("cargo", "Apples");
    ASSERT_TRUE(game.sendConfiguration(nullptr, job));
    EXPECT_TRUE(sameBytes(view.snapshot(), before));
    ASSERT_EQ(game.logLines().size(), 1u);
    // A null id is logged as empty text, so the message ends right after its trailing space.
    EXPECT_EQ(game.logLines()[0].text, "Something went wrong with this configuration ");
}

TEST_F(ConfigurationTest, TrailerConfigurationZeroesItsRecordThenRefillsIt) {
    start();
    // These channel values and the first configuration put non-zero bytes into record 7, which the
    // second configuration has to wipe. Record 6 is marked to catch a clear that reaches too low.
    ASSERT_TRUE(game.sendChannel("trailer.7.connected", boolValue(true)));
    ASSERT_TRUE(game.sendChannel("trailer.7.wear.chassis", floatValue(0.25f)));
    ASSERT_TRUE(game.sendChannel("trailer.6.connected", boolValue(true)));
    AttributeList first;
    first.text("chain.type", "single").text("license.plate", "SK 1234");
    ASSERT_TRUE(game.sendConfiguration("trailer.7", first));

    AttributeList attributes;
    attributes.text("id", "scs_box.krone")
        .text("brand", "Krone")
        .text("name", "Cool Liner")
        .add("wheels.count", u32Value(6))
        .add("wheel.position", fvectorValue(1.5f, 0.4f, -2.0f), 3)
        .add("wheel.steerable", boolValue(true), 5)
        .text("cabin.position", "not a trailer attribute");
    // Leaves out the chain type and the plate sent before. They must not survive from the first
    // configuration, because a configuration describes the trailer as a whole.
    ASSERT_TRUE(game.sendConfiguration("trailer.7", attributes));

    const std::size_t base = trailerBase(7);
    EXPECT_EQ(view.text(base + 920, 64), "scs_box.krone");
    EXPECT_EQ(view.text(base + 1176, 64), "Krone");
    EXPECT_EQ(view.text(base + 1240, 64), "Cool Liner");
    EXPECT_EQ(view.u32(base + 148), 6u);
    // The vector is split over three float arrays, one per axis, 64 bytes apart. Index 3 lies 3 *
    // 4 = 12 bytes into each of them.
    EXPECT_EQ(view.f32(base + 676 + 12), 1.5f);
    EXPECT_EQ(view.f32(base + 740 + 12), 0.4f);
    EXPECT_EQ(view.f32(base + 804 + 12), -2.0f);
    // Steerable flags take one byte per wheel from the very start of the record, so wheel 5 is at
    // base + 5.
    EXPECT_EQ(view.u8(base + 5), 1);
    // What the first configuration and the channels put there is gone.
    EXPECT_EQ(view.u8(base + 80), 0);
    EXPECT_EQ(view.f32(base + 156), 0.0f);
    EXPECT_EQ(view.text(base + 1304, 64), "");
    EXPECT_EQ(view.text(base + 1368, 64), "");
    // Trailer 6 is not touched.
    EXPECT_EQ(view.u8(trailerBase(6) + 80), 1);

    // Just one line is expected: the unknown attribute is reported and the six around it are
    // stored without comment.
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_EQ(game.logLines()[0].type, SCS_LOG_TYPE_warning);
    EXPECT_EQ(game.logLines()[0].text, "attribute not handled id: 4 attribute: cabin.position");

    // The channels bring their values back.
    ASSERT_TRUE(game.sendChannel("trailer.7.connected", boolValue(true)));
    EXPECT_EQ(view.u8(base + 80), 1);
}

// The nineteen job attributes with values a reader would recognise.
void fillJob(AttributeList& job, const char* cargo) {
    // Appends to the list and does not clear it first, so each caller passes a fresh one. The
    // value types matter as well: the plugin drops a value of another type without a message.
    job.text("cargo.id", "apples")
        .text("cargo", cargo)
        .add("cargo.mass", floatValue(18000.0f))
        .text("destination.city.id", "berlin")
        .text("destination.city", "Berlin")
        .text("source.city.id", "praha")
        .text("source.city", "Praha")
        .text("destination.company.id", "tesco")
        .text("destination.company", "Tesco")
        .text("source.company.id", "farm")
        .text("source.company", "Farm")
        .add("income", u64Value(12500))
        .add("delivery.time", u32Value(1440))
        .add("cargo.loaded", boolValue(true))
        .text("job.market", "freight_market")
        .add("is.special.job", boolValue(false))
        .add("cargo.unit.count", u32Value(18))
        .add("cargo.unit.mass", floatValue(1000.0f))
        .add("planned_distance.km", u32Value(350));
}

TEST_F(ConfigurationTest, JobStartsOnceAndEndsWithAnEmptyJobConfiguration) {
    start();
    setGameTime(600);
    AttributeList job;
    fillJob(job, "Apples");
    // Guards the helper: if an attribute is added to or lost from fillJob, this fails before the
    // checks on the block do.
    ASSERT_EQ(job.size(), 19u);
    ASSERT_TRUE(game.sendConfiguration("job", job));
    EXPECT_EQ(view.u8(kOnJob), 1);
    EXPECT_EQ(view.u32(kJobStart), 600u);
    EXPECT_EQ(view.u8(kJobEndToggle), 0);
    EXPECT_EQ(view.text(2620, 64), "Apples");
    EXPECT_EQ(view.text(2748, 64), "Berlin");
    EXPECT_EQ(view.u64(4000), 12500u);
    EXPECT_EQ(view.u32(88), 1440u);
    EXPECT_EQ(view.f32(748), 18000.0f);
    EXPECT_EQ(view.text(3404, 32), "freight_market");
    EXPECT_EQ(view.u32(100), 350u);
    EXPECT_TRUE(game.logLines().empty());

    // The same job sent again later: stored again, start time kept.
    setGameTime(700);
    AttributeList again;
    fillJob(again, "Pears");
    // The job is already running, so the 700 set above must not replace the start time of 600,
    // while the changed cargo text is taken over.
    ASSERT_TRUE(game.sendConfiguration("job", again));
    EXPECT_EQ(view.u8(kOnJob), 1);
    EXPECT_EQ(view.u32(kJobStart), 600u);
    EXPECT_EQ(view.text(2620, 64), "Pears");

    // Empty: the job ends and the end toggle flips.
    const AttributeList empty;
    ASSERT_TRUE(game.sendConfiguration("job", empty));
    EXPECT_EQ(view.u8(kOnJob), 0);
    EXPECT_EQ(view.u8(kJobEndToggle), 1);
    // Ending a job does not clear its start time; a reader has to look at the on-job byte to know
    // whether it still applies.
    EXPECT_EQ(view.u32(kJobStart), 600u);

    // Empty again while no job runs: no byte changes.
    const std::vector<std::uint8_t> ended = view.snapshot();
    // The end toggle must not flip a second time, or a reader would count a delivery that did not
    // happen.
    ASSERT_TRUE(game.sendConfiguration("job", empty));
    EXPECT_TRUE(sameBytes(view.snapshot(), ended));

    // A new job stamps the new time; a null attribute array is empty too.
    setGameTime(800);
    // Sending does not use up the list, so the first job can be sent again. It counts as new
    // because no job is running, and therefore gets the time 800.
    ASSERT_TRUE(game.sendConfiguration("job", job));
    EXPECT_EQ(view.u8(kOnJob), 1);
    EXPECT_EQ(view.u32(kJobStart), 800u);
    ASSERT_TRUE(game.sendConfiguration("job", static_cast<const scs_named_value_t*>(nullptr)));
    EXPECT_EQ(view.u8(kOnJob), 0);
    // Second end of a job in this test: the toggle went from 0 to 1 and now returns to 0.
    EXPECT_EQ(view.u8(kJobEndToggle), 0);
}

TEST_F(ConfigurationTest, OnlyTheJobConfigurationMovesTheJobState) {
    start();
    // Any time other than 0 will do: if one of the other configurations started a job, the start
    // time would become 90 and be noticed.
    setGameTime(90);
    const AttributeList empty;
    AttributeList truck;
    truck.text("name", "Scania S");
    // A truck configuration with an attribute comes first, so that both the filled and the empty
    // form are shown to leave the job alone.
    ASSERT_TRUE(game.sendConfiguration("truck", truck));
    for (const char* id : {"truck", "trailer.0", "substances", "controls", "hshifter"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(game.sendConfiguration(id, empty));
        EXPECT_EQ(view.u8(kOnJob), 0);
        EXPECT_EQ(view.u32(kJobStart), 0u);
    }
    // A job configuration whose attributes are all unknown is not empty.
    AttributeList unknown;
    unknown.add("cargo.colour", u32Value(3));
    // The job starts because the list has an entry, not because one was stored: the on-job byte
    // and the time are set although the attribute is only logged.
    ASSERT_TRUE(game.sendConfiguration("job", unknown));
    EXPECT_EQ(view.u8(kOnJob), 1);
    EXPECT_EQ(view.u32(kJobStart), 90u);
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_EQ(game.logLines()[0].text, "attribute not handled id: 5 attribute: cargo.colour");
}

TEST_F(ConfigurationTest, UnknownAttributeNameIsLoggedAsTextAndTheRestIsStored) {
    start();
    AttributeList truck;
    // The unknown name sits between two known ones, which shows that the plugin goes on after it.
    // Its percent signs must reach the log unchanged.
    truck.text("brand", "Volvo").add("%s%n%s", u32Value(1)).text("name", "FH16");
    ASSERT_TRUE(game.sendConfiguration("truck", truck));
    EXPECT_EQ(view.text(2364, 64), "Volvo");
    EXPECT_EQ(view.text(2492, 64), "FH16");
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_EQ(game.logLines()[0].type, SCS_LOG_TYPE_warning);
    EXPECT_EQ(game.logLines()[0].text, "attribute not handled id: 3 attribute: %s%n%s");
}

// Text bounds: the field width, no terminator at full width; the market
// id gets 20 of its 32 bytes.
struct TextCase {
    const char* label;
    const char* configId;
    const char* attribute;
    std::size_t offset;
    std::size_t field;  // bytes of the whole field
    std::size_t length;  // characters sent
    // The smaller of length and the limit of the attribute. The limit is the field width, except
    // for job.market, where it is 20.
    std::size_t stored;  // characters kept
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

// Around each limit the table has a text that fits and one that is cut. For job.market with 25
// characters, 20 are kept and bytes 20 to 31 of the field must be 0.
const TextCase kTextCases[] = {
    {"truck_name_63", "truck", "name", 2492, 64, 63, 63},
    {"truck_name_64", "truck", "name", 2492, 64, 64, 64},
    {"truck_name_70", "truck", "name", 2492, 64, 70, 64},
    {"truck_name_empty", "truck", "name", 2492, 64, 0, 0},
    {"job_market_18", "job", "job.market", 3404, 32, 18, 18},
    {"job_market_20", "job", "job.market", 3404, 32, 20, 20},
    {"job_market_25", "job", "job.market", 3404, 32, 25, 20},
    {"shifter_type_16", "controls", "shifter.type", 3196, 16, 16, 16},
    {"shifter_type_30", "controls", "shifter.type", 3196, 16, 30, 16},
    {"trailer_plate_70", "trailer.2", "license.plate", 6000 + 2 * 1560 + 1368, 64, 70, 64},
};

class ConfigurationTexts : public ConfigurationTest, public testing::WithParamInterface<TextCase> {};

TEST_P(ConfigurationTexts, AreCutAtTheirBound) {
    const TextCase& c = GetParam();
    start();
    // Fill the field first so that the padding shows.
    AttributeList full;
    // Ten characters more than the field holds, so each byte the plugin may write is a '#' before
    // the real text arrives.
    full.text(c.attribute, std::string(c.field + 10, '#'));
    ASSERT_TRUE(game.sendConfiguration(c.configId, full));

    std::string text;
    // A running alphabet makes each byte differ from its neighbours, so a text stored one position
    // off is caught, not just a wrong length.
    for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    AttributeList attributes;
    attributes.text(c.attribute, text);
    ASSERT_TRUE(game.sendConfiguration(c.configId, attributes));

    const std::vector<std::uint8_t> block = view.snapshot();
    for (std::size_t i = 0; i < c.field; ++i) {
        // Everything after the kept characters must be 0, which catches leftovers of the longer
        // text before it.
        const std::uint8_t want = i < c.stored ? static_cast<std::uint8_t>(text[i]) : 0;
        ASSERT_EQ(block[c.offset + i], want) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, ConfigurationTexts, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Index bounds, each with the last element kept and the next dropped.
struct IndexCase {
    const char* label;
    const char* configId;
    const char* attribute;
    scs_u32_t index;
    // Zero can serve as the mark for a dropped element because none of the kept elements in the
    // table starts at the beginning of the block.
    std::size_t offset;  // of the element, or 0 when it must be dropped
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.label; }

// Some arrays touch the next field: forward ratio 24 would land at 816 + 24 * 4 = 912, the first
// reverse ratio, and substance 24 at 5936 starts 64 bytes below trailer record 0.
const IndexCase kIndexCases[] = {
    {"substance_24", "substances", "id", 24, 5936},
    {"substance_25", "substances", "id", 25, 0},
    {"forward_ratio_23", "truck", "forward.ratio", 23, 816 + 23 * 4},
    {"forward_ratio_24", "truck", "forward.ratio", 24, 0},
    {"reverse_ratio_7", "truck", "reverse.ratio", 7, 912 + 7 * 4},
    {"reverse_ratio_8", "truck", "reverse.ratio", 8, 0},
    {"wheel_radius_13", "truck", "wheel.radius", 13, 752 + 13 * 4},
    {"wheel_radius_14", "truck", "wheel.radius", 14, 0},
    {"slot_gear_31", "hshifter", "slot.gear", 31, 512 + 31 * 4},
    {"slot_gear_32", "hshifter", "slot.gear", 32, 0},
    {"slot_gear_nil", "hshifter", "slot.gear", SCS_U32_NIL, 0},
    {"trailer_wheel_radius_13", "trailer.1", "wheel.radius", 13, 6000 + 1560 + 552 + 13 * 4},
    {"trailer_wheel_radius_14", "trailer.1", "wheel.radius", 14, 0},
};

class ConfigurationIndexes : public ConfigurationTest, public testing::WithParamInterface<IndexCase> {};

TEST_P(ConfigurationIndexes, KeepTheLastElementAndDropTheNext) {
    const IndexCase& c = GetParam();
    start();
    const std::vector<std::uint8_t> before = view.snapshot();
    AttributeList attributes;
    // The value must have the type the attribute expects. With a wrong type the plugin would drop
    // it anyway, and the cases past the bound would pass for the wrong reason.
    if (std::string(c.attribute) == "id")
        attributes.text(c.attribute, "gravel", c.index);
    else if (std::string(c.attribute) == "slot.gear")
        attributes.add(c.attribute, s32Value(-1), c.index);
    else
        attributes.add(c.attribute, floatValue(std::bit_cast<float>(0x40511223u)), c.index);  // no zero byte
    ASSERT_TRUE(game.sendConfiguration(c.configId, attributes));
    const std::vector<std::uint8_t> after = view.snapshot();
    EXPECT_TRUE(game.logLines().empty());

    // Positions of all bytes that differ, in rising order, so front() is the lowest and back() the
    // highest.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(i);
    if (c.offset == 0) {
        EXPECT_TRUE(changed.empty()) << "first changed byte " << changed.front();
    } else {
        ASSERT_FALSE(changed.empty());
        // Works because the first byte of each value is not zero and the element was zero before;
        // a zero byte there would shift the first change upwards.
        EXPECT_EQ(changed.front(), c.offset);
        // 64 bytes is the width of a substance text, the widest element in the table; for the
        // four-byte elements the limit is a loose one.
        EXPECT_LT(changed.back(), c.offset + 64);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, ConfigurationIndexes, testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace haulwyn::test
