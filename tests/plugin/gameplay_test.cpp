// Gameplay events through the fake game: toggles, the end of the job, the
// attributes at their literal offsets and the ring record, in that order,
// checked over the whole block against a model of what each event does.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "attribute_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

// Sends gameplay events through a FakeGame and compares the block with a model built from a
// snapshot taken just before the event. The model flips the toggles and ends the job, then writes
// the attributes, then appends the ring record; the record copies its amount and flags from the
// block, so it has to come last. Positions are plain byte numbers, which keeps the checks
// independent of the plug-in's own structure. The fixture's start must run before anything is sent
// or read.
constexpr std::size_t kGameTime = 64;
constexpr std::size_t kJobStart = 444;
constexpr std::size_t kJobEnd = 448;
constexpr std::size_t kSpecialJob = 1565;
constexpr std::size_t kOnJob = 4300;
constexpr std::size_t kJobEndToggle = 4301;
// Counts all records pushed and is not capped at 32; the slot comes from the remainder. The
// records begin right after these four bytes.
constexpr std::size_t kRingCount = 31748;
constexpr std::size_t kRingRecords = 31752;
constexpr std::size_t kRecordSize = 24;

// What one event does to the block. The warning number and the ring kind are separate numberings:
// a cancellation has number 0 but kind 2.
struct EventModel {
    const char* id;
    int number;  // in the warning message
    std::size_t toggle;
    std::uint8_t kind;  // of the ring record
    // This is an offset in the block, not a value. An event that does not bring the attribute
    // therefore records whatever amount is already there.
    std::size_t amount;  // int64 the record copies
    bool endsJob;
    std::span<const AttributeOffsetRow> rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the id in failure messages instead
// of raw bytes.
void PrintTo(const EventModel& e, std::ostream* os) { *os << e.id; }

// The order follows the warning numbers, and a later test picks the fine by its index 2.
const EventModel kEvents[] = {
    {"job.cancelled", 0, 4302, 2, 4200, true, kCancelledAttributes},
    {"job.delivered", 1, 4303, 1, 4208, true, kDeliveredAttributes},
    {"player.fined", 2, 4304, 3, 4216, false, kFinedAttributes},
    {"player.tollgate.paid", 3, 4305, 4, 4224, false, kTollgateAttributes},
    {"player.use.ferry", 4, 4306, 5, 4232, false, kFerryAttributes},
    {"player.use.train", 5, 4307, 6, 4240, false, kTrainAttributes},
};

// The job fields a delivery or cancellation with attributes zeroes: income,
// delivery time, cargo mass, unit count, unit mass, cargo damage, cargo
// loaded, planned distance, the ten job texts (one run of 640 bytes) and the
// whole 32-byte market id.
struct ByteSpan {
    std::size_t offset;
    std::size_t size;
};

const ByteSpan kJobFields[] = {
    {4000, 8}, {88, 4}, {748, 4}, {96, 4}, {944, 4}, {1468, 4}, {1564, 1}, {100, 4}, {2556, 640}, {3404, 32},
};

// Copying the bytes avoids a misaligned or wrongly typed access into the byte vector. T must be
// trivially copyable.
template <class T>
T readAt(const std::vector<std::uint8_t>& block, std::size_t offset) {
    T value;
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

template <class T>
void writeAt(std::vector<std::uint8_t>& block, std::size_t offset, T value) {
    std::memcpy(block.data() + offset, &value, sizeof value);
}

// Step 1 and the clearing of step 2, on the expected block.
void modelEventStart(std::vector<std::uint8_t>& want, const EventModel& event, bool hasAttributes) {
    // XOR flips the byte between 0 and 1, so a reader notices an event by the change, not by the
    // value.
    want[event.toggle] ^= 1;
    if (!event.endsJob) return;
    // The end time is the game time already in the block, so game.time has to arrive before the
    // event.
    writeAt(want, kJobEnd, readAt<std::uint32_t>(want, kGameTime));
    want[kOnJob] = 0;
    // Flips even if no job was running; the on-job byte is not consulted.
    want[kJobEndToggle] ^= 1;
    // Without attributes the job still ends, but its fields keep their values.
    if (hasAttributes)
        for (const ByteSpan& field : kJobFields)
            std::fill_n(want.begin() + static_cast<std::ptrdiff_t>(field.offset), field.size, 0);
}

// Step 3: the ring record, from the block as the attributes left it.
void modelRingPush(std::vector<std::uint8_t>& want, const EventModel& event) {
    const std::uint32_t count = readAt<std::uint32_t>(want, kRingCount);
    // With a count of 1 the record goes to 31752 + 24 = 31776. With a count of 32 the remainder is
    // 0 and the oldest record is overwritten.
    const std::size_t slot = kRingRecords + kRecordSize * (count % 32);
    std::uint8_t flags = 0;
    // Only deliveries carry flags: 1 for auto park, 2 for auto load, 3 for both. They are read
    // from the block, so a delivery without these attributes repeats the earlier ones.
    if (event.kind == 1) flags = static_cast<std::uint8_t>((want[1613] != 0 ? 1 : 0) | (want[1614] != 0 ? 2 : 0));
    want[slot] = event.kind;
    want[slot + 1] = flags;
    // Bytes 2 to 7 are cleared as well, so nothing from an overwritten record remains between the
    // flags and the time.
    std::fill_n(want.begin() + static_cast<std::ptrdiff_t>(slot + 2), 6, 0);
    // The block holds the game time in 32 bits and the record in 64, so it is widened here;
    // writing four bytes would leave the upper half unset.
    writeAt(want, slot + 8, std::uint64_t{readAt<std::uint32_t>(want, kGameTime)});
    writeAt(want, slot + 16, readAt<std::int64_t>(want, event.amount));
    writeAt(want, kRingCount, count + 1);
}

struct RingRecord {
    std::uint8_t kind;
    std::uint8_t flags;
    std::uint64_t gameTime;
    std::int64_t amount;
};

// Uses the same layout as modelRingPush: kind at 0, flags at 1, time at 8, amount at 16. The slot
// must be below 32.
RingRecord ringRecord(const BlockView& view, std::size_t slot) {
    const std::size_t at = kRingRecords + kRecordSize * slot;
    return {view.u8(at), view.u8(at + 1), view.u64(at + 8), view.i64(at + 16)};
}

class GameplayTest : public testing::Test {
protected:
    // The ASSERT macros require a void function, and a failure leaves only this helper, not the
    // calling test.
    void start(scs_u32_t minor = 18) {
        ASSERT_TRUE(game.loaded());
        GameSetup setup;
        setup.gameVersion = SCS_MAKE_VERSION(1, minor);
        ASSERT_EQ(game.init(setup), SCS_RESULT_ok);
        // The view is opened after init has succeeded, as the other tests do.
        ASSERT_TRUE(view.open());
    }
    // Job start, job end and ring times are all taken from this channel's value.
    void setGameTime(std::uint32_t minutes) { ASSERT_TRUE(game.sendChannel("game.time", u32Value(minutes))); }

    // A running job with every job field set, and cargo damage from its channel.
    void startJob() {
        AttributeList job;
        job.text("cargo.id", "apples")
            .text("cargo", "Apples")
            .add("cargo.mass", floatValue(18000.0f))
            .text("destination.city.id", "berlin")
            .text("destination.city", "Berlin")
            .text("source.city.id", "praha")
            .text("source.city", "Praha")
            .text("destination.company.id", "posped")
            .text("destination.company", "Posped")
            .text("source.company.id", "tradeaux")
            .text("source.company", "Tradeaux")
            .add("income", u64Value(12500))
            .add("delivery.time", u32Value(1440))
            .add("cargo.loaded", boolValue(true))
            .text("job.market", "freight_market")
            .add("is.special.job", boolValue(true))
            .add("cargo.unit.count", u32Value(18))
            .add("cargo.unit.mass", floatValue(1000.0f))
            .add("planned_distance.km", u32Value(350));
        ASSERT_TRUE(game.sendConfiguration("job", job));
        // The damage is not part of the job configuration. It is set to a non-zero value here so
        // that its clearing at the end of the job can be seen.
        ASSERT_TRUE(game.sendChannel("job.cargo.damage", floatValue(0.125f)));
        ASSERT_EQ(view.u8(kOnJob), 1);
    }

    // Members are destroyed in reverse order, so the view goes before the game it looks into.
    FakeGame game;
    BlockView view;
};

class GameplayEvents : public GameplayTest, public testing::WithParamInterface<EventModel> {};

// Each attribute alone, then the same attribute with a value of another
// type (treated as absent): the whole block must match the model of the
// event, byte for byte.
TEST_P(GameplayEvents, EachAttributeAndTheRecordMatchTheModel) {
    const EventModel& event = GetParam();
    start();
    setGameTime(777);
    startJob();

    // For a delivery or cancellation only the first event meets a running job. Later ones find it
    // ended, yet still flip the end toggle, which the model covers.
    for (std::size_t i = 0; i < event.rows.size(); ++i) {
        const AttributeOffsetRow& row = event.rows[i];
        SCOPED_TRACE(row.name);
        // A different time for each row makes the time in each new record differ from the previous
        // row's.
        setGameTime(static_cast<std::uint32_t>(800 + i));

        const AttributeSample sample = attributeSample(row, i);
        // Taken afresh from the live block, so the model predicts the effect of this one event and
        // not the whole history.
        std::vector<std::uint8_t> want = view.snapshot();
        modelEventStart(want, event, true);
        applySample(want, row, 0, 0, sample);
        // Must follow applySample: if the row is the amount, the record has to hold the new value.
        modelRingPush(want, event);
        AttributeList attributes;
        attributes.add(row.name, sample.value());
        ASSERT_TRUE(game.sendGameplayEvent(event.id, attributes));
        ASSERT_TRUE(sameBytes(view.snapshot(), want));

        want = view.snapshot();
        // An attribute of the wrong type is not applied, but the list is not empty, so the job
        // fields are still cleared. The record repeats the amount left by the event before.
        modelEventStart(want, event, true);
        modelRingPush(want, event);
        AttributeList wrong;
        wrong.add(row.name, wrongTypeValue(row));
        ASSERT_TRUE(game.sendGameplayEvent(event.id, wrong));
        ASSERT_TRUE(sameBytes(view.snapshot(), want)) << "value of another type";
    }
    // A value of the wrong type is dropped silently; it does not cause the warning that an unknown
    // name does.
    EXPECT_TRUE(game.logLines().empty());
}

TEST_P(GameplayEvents, WithoutAttributesKeepTheFieldsAndRepeatThePreviousAmount) {
    const EventModel& event = GetParam();
    start();
    setGameTime(100);
    // Finds the name of the attribute stored at the record's amount offset, so one test body
    // serves all six events.
    const auto amountRow = std::find_if(event.rows.begin(), event.rows.end(),
                                        [&](const AttributeOffsetRow& row) { return row.offset == event.amount; });
    // Guards the dereference below; an end iterator must not be read.
    ASSERT_NE(amountRow, event.rows.end());
    AttributeList first;
    first.add(amountRow->name, s64Value(4321));
    ASSERT_TRUE(game.sendGameplayEvent(event.id, first));
    // Started after the first event, because a delivery or cancellation there would have ended the
    // job and cleared its fields.
    startJob();
    setGameTime(160);

    std::vector<std::uint8_t> want = view.snapshot();
    modelEventStart(want, event, false);
    modelRingPush(want, event);
    const AttributeList none;
    ASSERT_TRUE(game.sendGameplayEvent(event.id, none));
    ASSERT_TRUE(sameBytes(view.snapshot(), want));
    // The second record sits in slot 1 and holds the amount the first event left in the block.
    EXPECT_EQ(ringRecord(view, 1).amount, 4321);
    // A delivery or cancellation ends the job all the same, but the job's
    // fields stay as they were.
    if (event.endsJob) {
        EXPECT_EQ(view.u8(kOnJob), 0);
        // The texts start at 2556 and take 64 bytes each, so 2620 is the second of them.
        EXPECT_EQ(view.text(2620, 64), "Apples");
    }
}

INSTANTIATE_TEST_SUITE_P(Events, GameplayEvents, testing::ValuesIn(kEvents),
                         [](const auto& info) {
                             std::string name = info.param.id;
                             // Test names may not contain dots, so job.cancelled becomes
                             // job_cancelled.
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

TEST_F(GameplayTest, DeliveryWithAutoParkEndsTheJobAndPushesKindOne) {
    start();
    setGameTime(480);
    startJob();
    // Moves the clock from 480 to 1000 between start and delivery, so the two stored times cannot
    // be confused.
    setGameTime(1000);
    AttributeList delivered;
    delivered.add("revenue", s64Value(12000))
        .add("earned.xp", s32Value(350))
        .add("cargo.damage", floatValue(0.02f))
        .add("distance.km", floatValue(351.5f))
        .add("delivery.time", u32Value(1200))
        .add("auto.park.used", boolValue(true))
        .add("auto.load.used", boolValue(false));
    ASSERT_TRUE(game.sendGameplayEvent("job.delivered", delivered));

    EXPECT_EQ(view.u8(4303), 1);  // jobDeliveredToggle
    EXPECT_EQ(view.u8(kJobEndToggle), 1);
    EXPECT_EQ(view.u8(kOnJob), 0);
    EXPECT_EQ(view.u32(kJobEnd), 1000u);
    EXPECT_EQ(view.u32(kJobStart), 480u);
    for (const ByteSpan& field : kJobFields)
        for (std::size_t i = 0; i < field.size; ++i) ASSERT_EQ(view.u8(field.offset + i), 0) << field.offset + i;
    // This byte comes directly after the cargo-loaded byte at 1564, so clearing one byte too many
    // would show here.
    EXPECT_EQ(view.u8(kSpecialJob), 1) << "not a job field";
    EXPECT_EQ(view.i64(4208), 12000);
    EXPECT_EQ(view.i32(640), 350);
    // Exact comparison is right for these floats, because the value is stored as sent, with no
    // arithmetic on it.
    EXPECT_EQ(view.f32(1456), 0.02f);
    EXPECT_EQ(view.f32(1460), 351.5f);
    // The delivery's own time at 440 is separate from the job's at 88, which was just cleared.
    EXPECT_EQ(view.u32(440), 1200u);
    EXPECT_EQ(view.u8(1613), 1);
    EXPECT_EQ(view.u8(1614), 0);

    EXPECT_EQ(view.u32(kRingCount), 1u);
    const RingRecord record = ringRecord(view, 0);
    EXPECT_EQ(record.kind, 1);
    // Auto park was used and auto load was not, so only bit 1 is set.
    EXPECT_EQ(record.flags, 1);
    EXPECT_EQ(record.gameTime, 1000u);
    EXPECT_EQ(record.amount, 12000);
    EXPECT_EQ(view.read<std::uint16_t>(kRingRecords + 2), 0);
    EXPECT_EQ(view.u32(kRingRecords + 4), 0u);

    // Both helpers used: flags 3.
    AttributeList both;
    // No job is running any more, yet the delivery is recorded all the same, in slot 1.
    both.add("revenue", s64Value(9000)).add("auto.park.used", boolValue(true)).add("auto.load.used", boolValue(true));
    ASSERT_TRUE(game.sendGameplayEvent("job.delivered", both));
    EXPECT_EQ(ringRecord(view, 1).flags, 3);
    EXPECT_EQ(ringRecord(view, 1).amount, 9000);
    EXPECT_TRUE(game.logLines().empty());
}

TEST_F(GameplayTest, CancellationWhileNotOnAJobStillFlipsTheEndToggle) {
    start();
    setGameTime(50);
    ASSERT_EQ(view.u8(kOnJob), 0);
    AttributeList cancelled;
    cancelled.add("cancel.penalty", s64Value(1500));
    ASSERT_TRUE(game.sendGameplayEvent("job.cancelled", cancelled));
    EXPECT_EQ(view.u8(4302), 1);
    // The end toggle and end time change even though the on-job byte was 0 before and stays 0.
    EXPECT_EQ(view.u8(kJobEndToggle), 1);
    EXPECT_EQ(view.u8(kOnJob), 0);
    EXPECT_EQ(view.u32(kJobEnd), 50u);
    EXPECT_EQ(view.i64(4200), 1500);
    const RingRecord record = ringRecord(view, 0);
    EXPECT_EQ(record.kind, 2);
    EXPECT_EQ(record.flags, 0);
    EXPECT_EQ(record.amount, 1500);
}

TEST_F(GameplayTest, FortyCharacterOffenceKeepsItsFirstThirtyTwoBytes) {
    start();
    setGameTime(300);
    const std::string offence = "speeding_in_a_residential_area_at_night";
    ASSERT_EQ(offence.size(), 39u);
    // The field holds 32 bytes, so the last 8 of these 40 characters have to be dropped.
    const std::string forty = offence + "!";
    AttributeList fined;
    fined.text("fine.offence", forty).add("fine.amount", s64Value(500));
    ASSERT_TRUE(game.sendGameplayEvent("player.fined", fined));
    // Compared byte by byte because the text fills the field completely and leaves no terminating
    // zero.
    for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(view.u8(3436 + i), static_cast<std::uint8_t>(forty[i])) << i;
    // The field runs from 3436 to 3467, so a terminator written after the text would land on 3468.
    EXPECT_EQ(view.u8(3468), 0) << "the next field is untouched";
    EXPECT_EQ(view.u8(4304), 1);
    const RingRecord record = ringRecord(view, 0);
    EXPECT_EQ(record.kind, 3);
    EXPECT_EQ(record.flags, 0);
    EXPECT_EQ(record.gameTime, 300u);
    EXPECT_EQ(record.amount, 500);
}

TEST_F(GameplayTest, UnknownAttributeIsReportedAndTheEventStillRecorded) {
    start();
    AttributeList fined;
    // One known attribute and two unknown ones. The last name checks that game text in a warning
    // is not used as a format.
    fined.add("fine.amount", s64Value(80)).text("fine.colour", "red").text("%s%n", "x");
    ASSERT_TRUE(game.sendGameplayEvent("player.fined", fined));
    ASSERT_EQ(game.logLines().size(), 2u);
    EXPECT_EQ(game.logLines()[0].type, SCS_LOG_TYPE_warning);
    EXPECT_EQ(game.logLines()[0].text, "attribute not handled id: 2 attribute: fine.colour");
    EXPECT_EQ(game.logLines()[1].text, "attribute not handled id: 2 attribute: %s%n");
    EXPECT_EQ(view.u32(kRingCount), 1u);
    // The known attribute is applied despite the unknown ones beside it, and the event gives a
    // single record.
    EXPECT_EQ(ringRecord(view, 0).amount, 80);
}

struct UnknownEventCase {
    const char* label;
    const char* id;  // null: no id at all
    const char* logged;
};

// Prints the label and not the id, because the id may be null or empty.
void PrintTo(const UnknownEventCase& c, std::ostream* os) { *os << c.label; }

// Ids are matched with case, and a null id is logged just like an empty one.
const UnknownEventCase kUnknownEvents[] = {
    {"other_event", "player.sleep", "Something went wrong with this gameplay event player.sleep"},
    {"capitals", "Job.Delivered", "Something went wrong with this gameplay event Job.Delivered"},
    {"format_text", "%s%n%p", "Something went wrong with this gameplay event %s%n%p"},
    {"empty", "", "Something went wrong with this gameplay event "},
    {"null", nullptr, "Something went wrong with this gameplay event "},
};

class UnknownGameplayEvents : public GameplayTest, public testing::WithParamInterface<UnknownEventCase> {};

TEST_P(UnknownGameplayEvents, ChangeNoByteAndAreLoggedOnce) {
    const UnknownEventCase& c = GetParam();
    start();
    startJob();
    // Messages from starting the job must not be counted with those of the event.
    game.clearLog();
    const std::vector<std::uint8_t> before = view.snapshot();
    AttributeList attributes;
    // Both names belong to real events, so the block would change if an unknown event were handled
    // as one of them.
    attributes.add("revenue", s64Value(99)).add("pay.amount", s64Value(99));
    ASSERT_TRUE(game.sendGameplayEvent(c.id, attributes));
    EXPECT_TRUE(sameBytes(view.snapshot(), before));
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_EQ(game.logLines()[0].type, SCS_LOG_TYPE_error);
    EXPECT_EQ(game.logLines()[0].text, c.logged);
}

INSTANTIATE_TEST_SUITE_P(Ids, UnknownGameplayEvents, testing::ValuesIn(kUnknownEvents),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameplayTest, MissingEventInformationChangesNothing) {
    start();
    const std::vector<std::uint8_t> before = view.snapshot();
    ASSERT_TRUE(game.sendEvent(SCS_TELEMETRY_EVENT_gameplay, nullptr));
    // The cast gives the null the type of an attribute array, which selects the overload that
    // takes a raw pointer.
    ASSERT_TRUE(game.sendGameplayEvent("player.fined", static_cast<const scs_named_value_t*>(nullptr)));
    // A fine without any attribute array is still a fine.
    std::vector<std::uint8_t> want = before;
    modelEventStart(want, kEvents[2], false);
    modelRingPush(want, kEvents[2]);
    // The model holds just one fine on top of the earlier snapshot, so this also shows that the
    // null event changed nothing.
    EXPECT_TRUE(sameBytes(view.snapshot(), want));
}

TEST_F(GameplayTest, ThirtyThreeEventsWrapTheRing) {
    start();
    for (std::int64_t n = 1; n <= 33; ++n) {
        setGameTime(static_cast<std::uint32_t>(1000 + n));
        AttributeList toll;
        // Amounts of n * 10 identify the event a slot came from: 10 for the first, 330 for the
        // last.
        toll.add("pay.amount", s64Value(n * 10));
        ASSERT_TRUE(game.sendGameplayEvent("player.tollgate.paid", toll));
    }
    EXPECT_EQ(view.u32(kRingCount), 33u);
    // Record 33 took slot 0; records 2..32 are still in slots 1..31.
    EXPECT_EQ(ringRecord(view, 0).amount, 330);
    EXPECT_EQ(ringRecord(view, 0).gameTime, 1033u);
    // Slot s holds event s + 1, so slot 1 has 20 and slot 31 has 320.
    for (std::size_t slot = 1; slot < 32; ++slot) {
        EXPECT_EQ(ringRecord(view, slot).kind, 4);
        EXPECT_EQ(ringRecord(view, slot).amount, static_cast<std::int64_t>(slot + 1) * 10);
    }
    // 33 flips of the toggle leave it at 1.
    EXPECT_EQ(view.u8(4305), 1);
}

// A short drive as the game plays it: job offered, driving, a fine on the
// way, the delivery; then the block as a reader finds it.
TEST_F(GameplayTest, ScriptedDriveLeavesTheBlockAsAReaderExpects) {
    start();
    AttributeList truck;
    truck.text("brand", "Scania").text("name", "S").add("fuel.capacity", floatValue(800.0f));
    ASSERT_TRUE(game.sendConfiguration("truck", truck));
    AttributeList trailer;
    trailer.text("id", "scs.box").text("name", "Box trailer").add("wheels.count", u32Value(6));
    ASSERT_TRUE(game.sendConfiguration("trailer.0", trailer));
    ASSERT_TRUE(game.sendChannel("trailer.0.connected", boolValue(true)));

    setGameTime(480);
    startJob();
    // Without this event the block would still show the paused state it has after init.
    ASSERT_TRUE(game.start());
    std::uint64_t now = 1'000'000;
    float speed = 0.0f;
    std::uint32_t minutes = 480;
    auto drive = [&](int frames, float accel) {
        for (int i = 0; i < frames; ++i) {
            now += 16'666;
            // Speed is held between 0 and 25. At 0.5 a frame it reaches 25 after 50 of the 60
            // frames, and the braking run reaches 0 after 50 as well. Halves are exact in a float,
            // so the later check against 0.0f can be exact.
            speed = std::max(0.0f, std::min(25.0f, speed + accel));
            // The clock moves on every third frame, 20 times in a run of 60, so the fine falls at
            // minute 500 and the delivery at 520.
            if (i % 3 == 0) setGameTime(++minutes);
            ASSERT_TRUE(game.sendChannel("truck.speed", floatValue(speed)));
            // Sent again each frame, so the damage is non-zero until the delivery clears it;
            // nothing sends it afterwards.
            ASSERT_TRUE(game.sendChannel("job.cargo.damage", floatValue(0.01f)));
            ASSERT_TRUE(game.frameStart(now, now, 0));
        }
    };
    drive(60, 0.5f);
    AttributeList fined;
    fined.text("fine.offence", "speeding").add("fine.amount", s64Value(250));
    ASSERT_TRUE(game.sendGameplayEvent("player.fined", fined));
    // Saved now because the next drive moves minutes on.
    const std::uint32_t fineTime = minutes;
    drive(60, -0.5f);
    AttributeList delivered;
    delivered.add("revenue", s64Value(12000))
        .add("earned.xp", s32Value(420))
        .add("auto.park.used", boolValue(true))
        .add("auto.load.used", boolValue(false));
    ASSERT_TRUE(game.sendGameplayEvent("job.delivered", delivered));
    const std::uint32_t deliveryTime = minutes;
    // The record checks below can only tell the two events apart by time if these differ.
    ASSERT_GT(deliveryTime, fineTime);

    // Header: running, not paused.
    EXPECT_EQ(view.u8(0), 1);
    EXPECT_EQ(view.u8(4), 0);
    EXPECT_EQ(view.u32(kGameTime), deliveryTime);
    EXPECT_EQ(view.f32(948), 0.0f);
    EXPECT_EQ(view.text(2364, 64), "Scania");
    // The first trailer begins at 6000; the second number is the field's position within it.
    EXPECT_EQ(view.text(6000 + 1240, 64), "Box trailer");
    EXPECT_EQ(view.u8(6000 + 80), 1);
    // The job: started at 480, ended at the delivery, its fields cleared.
    EXPECT_EQ(view.u8(kOnJob), 0);
    EXPECT_EQ(view.u32(kJobStart), 480u);
    EXPECT_EQ(view.u32(kJobEnd), deliveryTime);
    EXPECT_EQ(view.text(2620, 64), "");
    EXPECT_EQ(view.u64(4000), 0u);
    EXPECT_EQ(view.f32(1468), 0.0f);
    EXPECT_EQ(view.i64(4208), 12000);
    // Clearing the job does not touch the fine's data, so it can still be read after the delivery.
    EXPECT_EQ(view.text(3436, 32), "speeding");
    EXPECT_EQ(view.i64(4216), 250);
    // Toggles once each.
    EXPECT_EQ(view.u8(kJobEndToggle), 1);
    EXPECT_EQ(view.u8(4303), 1);
    EXPECT_EQ(view.u8(4304), 1);
    // A delivery leaves the cancellation toggle alone, although both events end the job.
    EXPECT_EQ(view.u8(4302), 0);
    // The ring: the fine, then the delivery.
    ASSERT_EQ(view.u32(kRingCount), 2u);
    // Slots follow the order of events while the ring has not wrapped, so the fine is in slot 0.
    const RingRecord fine = ringRecord(view, 0);
    EXPECT_EQ(fine.kind, 3);
    EXPECT_EQ(fine.amount, 250);
    EXPECT_EQ(fine.gameTime, fineTime);
    const RingRecord delivery = ringRecord(view, 1);
    EXPECT_EQ(delivery.kind, 1);
    EXPECT_EQ(delivery.flags, 1);
    EXPECT_EQ(delivery.amount, 12000);
    EXPECT_EQ(delivery.gameTime, deliveryTime);
    // Nothing in the whole drive was reported as unknown or unhandled.
    EXPECT_TRUE(game.logLines().empty());
}

}  // namespace
}  // namespace haulwyn::test
