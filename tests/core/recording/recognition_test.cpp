#include "core/recording/recognition.h"

#include <gtest/gtest.h>

#include <limits>

#include "tick_test_block.h"

namespace haulwyn {
namespace {

using testing::bodyOf;
using testing::eventOf;
using testing::eventTypes;
using testing::TestBlock;
using testing::TickHarness;
using Types = std::vector<std::string>;

TEST(RingRange, ReadsWhatTheCursorHasNotSeenAtMostTheLast32) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        std::uint32_t cursor, writeCount, first, count;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {7, 7, 0, 0},
        {0, 3, 1, 3},
        {5, 37, 6, 32},    // exactly 32 behind: nothing lost
        {5, 50, 19, 32},   // records 6..18 are gone
        {40, 3, 1, 3},     // block zero-filled again: from record 1
        {40, 0, 0, 0},
        {100, 40, 9, 32},  // below the cursor and more than 32
        {kMax - 5, kMax, kMax - 4, 5},
        {kMax - 100, kMax, kMax - 31, 32},
        {kMax, 0, 0, 0},
        {kMax, 2, 1, 2},
    };
    for (const Case& c : cases) {
        const RingRange r = ringRecordRange(c.cursor, c.writeCount);
        EXPECT_EQ(r.count, c.count) << c.cursor << " -> " << c.writeCount;
        if (c.count) {
            EXPECT_EQ(r.first, c.first) << c.cursor << " -> " << c.writeCount;
        }
    }
}

TEST(RingRecords, ComeFromTheirSlotsOldestFirstSkippingEmptyOnes) {
    TestBlock block;
    for (int i = 1; i <= 33; ++i) block.push(3, 0, i);  // the 33rd overwrites slot 0
    auto records = readRingRecords(block.bytes.data(), 0, block.writeCount());
    ASSERT_EQ(records.size(), 32u);
    EXPECT_EQ(records.front().amount, 2);
    EXPECT_EQ(records.back().amount, 33);

    // The record at the very end of the counter's range sits in slot 30.
    TestBlock wrapped;
    wrapped.set<std::uint32_t>(31748, std::numeric_limits<std::uint32_t>::max() - 1);
    wrapped.push(5, 0, 77);
    EXPECT_EQ(wrapped.writeCount(), std::numeric_limits<std::uint32_t>::max());
    records = readRingRecords(wrapped.bytes.data(), std::numeric_limits<std::uint32_t>::max() - 1,
                              wrapped.writeCount());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].amount, 77);

    TestBlock sparse;
    sparse.set<std::uint32_t>(31748, 3);  // counted, but slots never written
    EXPECT_TRUE(readRingRecords(sparse.bytes.data(), 0, 3).empty());
}

TEST(Recognition, FirstTickReportsTelemetryStartedThenTheTrailer) {
    TickHarness h;
    TestBlock block;
    block.trailer(true);
    block.job("berlin", "praha", "steel");
    const TickPlan plan = h.tick(block);
    EXPECT_EQ(eventTypes(plan), (Types{"telemetry_started", "job_started", "trailer_attached"}));
    const auto started = eventOf(plan, "job_started");
    EXPECT_TRUE(started["payload"]["job"]["attachedMidJob"].get<bool>());
    EXPECT_EQ(started["clientJobId"], h.state.checkpoint.job);
    EXPECT_FALSE(h.state.snapshot.job.recordedFromStart);
    EXPECT_TRUE(plan.write->sealed);
}

TEST(Recognition, ADeliveryClosesTheJobWithTheRecordsValues) {
    TickHarness h;
    TestBlock block;
    h.tick(block);
    block.advance();
    block.job("berlin", "praha", "steel");
    const TickPlan start = h.tick(block);
    EXPECT_EQ(eventTypes(start), (Types{"job_started"}));
    const std::string jobId = h.state.checkpoint.job;
    ASSERT_FALSE(jobId.empty());
    EXPECT_FALSE(eventOf(start, "job_started")["payload"]["job"]["attachedMidJob"].get<bool>());
    EXPECT_TRUE(h.state.snapshot.job.recordedFromStart);

    // The plug-in clears the job, then pushes the record; two deliveries in
    // one tick close one job only.
    block.advance();
    block.clearJob();
    block.push(1, 1, 12000);
    block.push(1, 3, 999);
    const TickPlan end = h.tick(block);
    EXPECT_EQ(eventTypes(end), (Types{"job_delivered"}));
    const auto delivered = eventOf(end, "job_delivered");
    EXPECT_EQ(delivered["clientJobId"], jobId);
    EXPECT_EQ(delivered["payload"]["job"]["revenue"], 12000);
    EXPECT_TRUE(delivered["payload"]["job"]["autoparkUsed"].get<bool>());
    EXPECT_FALSE(delivered["payload"]["job"]["autoloadUsed"].get<bool>());
    EXPECT_TRUE(end.write->sealed);
    EXPECT_EQ(end.write->checkpoint.cursor, 2u);
    EXPECT_EQ(end.write->checkpoint.job, "");

    const ui::FinishedJob& last = h.state.snapshot.lastJob;
    EXPECT_EQ(last.sequence, 1u);
    EXPECT_EQ(last.result, L"delivered");
    EXPECT_EQ(last.sourceCityId, L"berlin");  // from the tick before: the block lost them
    EXPECT_EQ(last.destinationCityName, L"praha city");
    EXPECT_EQ(last.cargoName, L"steel name");
}

TEST(Recognition, GameplayRecordsBecomeEventsInRecordOrder) {
    TickHarness h;
    TestBlock block;
    h.tick(block);
    block.advance();
    block.push(4, 0, 10);
    block.push(7, 0, 0);  // unknown kind
    block.push(3, 0, 500);
    block.push(6, 0, 1);
    block.push(5, 0, 2);
    block.push(2, 0, 300);  // a cancellation without a tracked job
    const TickPlan plan = h.tick(block);
    EXPECT_EQ(eventTypes(plan), (Types{"tollgate_paid", "player_fined", "train_used", "ferry_used"}));
    EXPECT_EQ(h.state.snapshot.lastJob.sequence, 0u);
    EXPECT_EQ(h.state.checkpoint.cursor, 6u);
}

TEST(Recognition, RecordsOfAGameChangeTickAreConsumedWithoutEvents) {
    TickHarness h;
    TestBlock block;
    h.tick(block);
    block.advance();
    block.game(2);
    block.push(3, 0, 500);
    const TickPlan plan = h.tick(block);
    EXPECT_EQ(eventTypes(plan), Types{});
    EXPECT_EQ(h.state.checkpoint.game, "ats");
    EXPECT_EQ(h.state.checkpoint.cursor, 1u);
}

TEST(Recognition, OnlyRecordsTheAcquiredCountCoversAreRead) {
    // A delivery pushed after the tick loaded the count but before its copy
    // ended: the copy holds the record and the cleared job, the count does
    // not. The job must stay open this tick and close in the next one.
    TickHarness h;
    TestBlock block;
    block.job("berlin", "praha", "steel");
    h.tick(block);
    const std::string jobId = h.state.checkpoint.job;

    block.advance();
    BlockReading reading = block.reading();
    TestBlock landed = block;
    landed.clearJob();
    landed.push(1, 0, 5000);
    reading.bytes = landed.bytes;  // count stays at 0
    const TickPlan during = h.tickOn(reading);
    EXPECT_EQ(eventTypes(during), Types{});
    EXPECT_EQ(h.state.checkpoint.job, jobId);

    landed.advance();
    const TickPlan after = h.tick(landed);
    EXPECT_EQ(eventTypes(after), (Types{"job_delivered"}));
    EXPECT_EQ(eventOf(after, "job_delivered")["clientJobId"], jobId);
    EXPECT_TRUE(h.state.checkpoint.job.empty());
}

TEST(Recognition, WithoutTheRingTogglesAreCompared) {
    TickHarness h;
    TestBlock block;
    block.setRing(false);
    block.job("berlin", "praha", "steel");
    EXPECT_EQ(eventTypes(h.tick(block)), (Types{"telemetry_started", "job_started"}));

    block.advance();
    block.flipToggle(testing::kFinedToggle);
    block.flipToggle(testing::kTollToggle);
    block.flipToggle(testing::kFerryToggle);
    block.flipToggle(testing::kTrainToggle);
    block.flipToggle(testing::kTrainToggle);  // flipped twice between two ticks: nothing
    EXPECT_EQ(eventTypes(h.tick(block)), (Types{"player_fined", "tollgate_paid", "ferry_used"}));

    // An older plug-in flips the toggle before it clears the job: a reading
    // in between closes the job and must not open a phantom one.
    block.advance();
    block.flipToggle(testing::kDeliveredToggle);
    EXPECT_EQ(eventTypes(h.tick(block)), (Types{"job_delivered"}));
    EXPECT_TRUE(h.state.checkpoint.job.empty());
    block.advance();
    block.clearJob();
    EXPECT_EQ(eventTypes(h.tick(block)), Types{});
    EXPECT_TRUE(h.state.checkpoint.job.empty());
    EXPECT_EQ(h.state.checkpoint.cursor, 0u);
}

TEST(Recognition, JobStartRules) {
    struct Case {
        const char* name;
        bool restoredJob;      // the checkpoint holds a job id at run start
        bool previousOnJob;    // an active tick came before, on this job identity
        const char* previous;  // its cargo
        const char* current;   // cargo now; nullptr: not on a job
        bool expectStart;
        bool expectMidJob;
    };
    const Case cases[] = {
        {"found running, nothing tracked", false, false, nullptr, "steel", true, true},
        {"found running, id restored", true, false, nullptr, "steel", false, false},
        {"same job goes on", false, true, "steel", "steel", false, false},
        {"cargo changed", false, true, "steel", "wood", true, false},
        {"appeared between ticks", false, false, "", "steel", true, false},
        {"no job at all", false, false, nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickHarness h;
        if (c.restoredJob) {
            h.state.checkpoint = Checkpoint{"ets2", "restored-id", 0};
        }
        TestBlock block;
        if (c.previous) {
            if (*c.previous) block.job("berlin", "praha", c.previous);
            h.tick(block);
            if (c.previousOnJob) {
                EXPECT_FALSE(h.state.checkpoint.job.empty());
            }
            block.advance();
        }
        if (c.current) {
            block.job("berlin", "praha", c.current);
        } else {
            block.clearJob();
        }
        const std::string before = h.state.checkpoint.job;
        const TickPlan plan = h.tick(block);
        const auto started = eventOf(plan, "job_started");
        EXPECT_EQ(!started.is_null(), c.expectStart);
        if (c.expectStart) {
            EXPECT_EQ(started["payload"]["job"]["attachedMidJob"].get<bool>(), c.expectMidJob);
            EXPECT_NE(h.state.checkpoint.job, before);
        } else {
            EXPECT_EQ(h.state.checkpoint.job, before);
        }
    }
}

TEST(Recognition, AJobTheGameResumesKeepsItsClientJobId) {
    TickHarness h;
    TestBlock block;
    block.job("berlin", "praha", "steel");
    h.tick(block);
    const std::string jobId = h.state.checkpoint.job;
    ASSERT_FALSE(jobId.empty());

    // The game closes, restarts to its menu (active, no job), then loads the save.
    h.noBlock();
    TestBlock restarted;
    EXPECT_EQ(eventTypes(h.tick(restarted)), (Types{"telemetry_started"}));
    restarted.advance();
    restarted.job("berlin", "praha", "steel");
    EXPECT_EQ(eventTypes(h.tick(restarted)), Types{});
    EXPECT_EQ(h.state.checkpoint.job, jobId);

    // Another job after the next restart is a new job.
    h.noBlock();
    TestBlock other;
    h.tick(other);
    other.advance();
    other.job("berlin", "wien", "steel");
    EXPECT_EQ(eventTypes(h.tick(other)), (Types{"job_started"}));
    EXPECT_NE(h.state.checkpoint.job, jobId);
}

// A job id restored from the checkpoint, or kept while the game was away,
// goes on only with the job it was given to: a running job whose cities or
// cargo differ from the stored identity is a new job, attached mid-job, and
// its delivery is recorded under its own id.
TEST(Recognition, AKeptJobIdIsNotGivenToADifferentJob) {
    struct Case {
        const char* name;
        const char* storedCargo;  // nullptr: no stored identity
        const char* runningCargo;
        bool expectStart;
    };
    const Case cases[] = {
        {"same job", "steel", "steel", false},
        {"other cargo", "steel", "wood", true},
        {"identity unknown", nullptr, "wood", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickHarness h;
        h.state.checkpoint = Checkpoint{"ets2", "restored-id", 0};
        if (c.storedCargo) h.state.trackedJob = JobIdentity{"berlin", "praha", c.storedCargo};
        TestBlock block;
        block.job("berlin", "praha", c.runningCargo);
        const TickPlan plan = h.tick(block);
        const auto started = eventOf(plan, "job_started");
        ASSERT_EQ(!started.is_null(), c.expectStart);
        if (!c.expectStart) {
            EXPECT_EQ(h.state.checkpoint.job, "restored-id");
            continue;
        }
        EXPECT_TRUE(started["payload"]["job"]["attachedMidJob"].get<bool>());
        EXPECT_NE(h.state.checkpoint.job, "restored-id");
        EXPECT_EQ(started["clientJobId"], h.state.checkpoint.job);
        block.advance();
        block.clearJob();
        block.push(1, 0, 5000);
        EXPECT_EQ(eventOf(h.tick(block), "job_delivered")["clientJobId"], started["clientJobId"]);
    }

    // The game closes and comes back straight onto another job.
    TickHarness h;
    TestBlock block;
    block.job("berlin", "praha", "steel");
    h.tick(block);
    const std::string first = h.state.checkpoint.job;
    h.noBlock();
    TestBlock other;
    other.job("berlin", "wien", "steel");
    EXPECT_EQ(eventTypes(h.tick(other)), (Types{"telemetry_started", "job_started"}));
    EXPECT_NE(h.state.checkpoint.job, first);
}

// The plug-in clears the job texts a tick or more before the job's end is
// read: the summary still names the job's cities and cargo.
TEST(Recognition, TheSummaryComesFromTheLastReadingOnTheJob) {
    TickHarness h;
    TestBlock block;
    h.tick(block);
    block.advance();
    block.job("berlin", "praha", "steel");
    h.tick(block);
    for (int i = 0; i < 2; ++i) {
        block.advance();
        block.clearJob();
        EXPECT_EQ(eventTypes(h.tick(block)), Types{});
    }
    block.advance();
    block.push(1, 0, 12000);
    EXPECT_EQ(eventTypes(h.tick(block)), (Types{"job_delivered"}));
    const ui::FinishedJob& last = h.state.snapshot.lastJob;
    EXPECT_EQ(last.sequence, 1u);
    EXPECT_EQ(last.sourceCityName, L"berlin city");
    EXPECT_EQ(last.destinationCityName, L"praha city");
    EXPECT_EQ(last.cargoName, L"steel name");
}

TEST(Recognition, TrailerChangesAreReported) {
    TickHarness h;
    TestBlock block;
    h.tick(block);
    block.advance();
    block.trailer(true);
    EXPECT_EQ(eventTypes(h.tick(block)), (Types{"trailer_attached"}));
    block.advance();
    EXPECT_EQ(eventTypes(h.tick(block)), Types{});
    block.advance();
    block.trailer(false);
    EXPECT_EQ(eventTypes(h.tick(block)), (Types{"trailer_detached"}));
}

}  // namespace
}  // namespace haulwyn
