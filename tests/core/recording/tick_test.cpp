#include "core/recording/tick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/json_checks.h"
#include "tick_test_block.h"

namespace haulwyn {
namespace {

using testing::bodyOf;
using testing::eventOf;
using testing::eventTypes;
using testing::TestBlock;
using testing::TickHarness;
using ui::CollectorStatus;
using Types = std::vector<std::string>;

std::int32_t code(CollectorStatus s) { return static_cast<std::int32_t>(s); }

TEST(TickStatus, ActiveTicks) {
    struct Case {
        bool uploadError, paused;
        std::uint64_t queued;
        bool onJob;
        CollectorStatus expected;
    };
    const Case cases[] = {
        {true, true, 5, true, CollectorStatus::Offline},
        {false, true, 5, true, CollectorStatus::Paused},
        {false, false, 2, true, CollectorStatus::Syncing},
        {false, false, 1, true, CollectorStatus::RecordingJob},  // one queued batch is normal
        {false, false, 1, false, CollectorStatus::Ready},
        {false, false, 0, false, CollectorStatus::Ready},
    };
    for (const Case& c : cases) {
        TickHarness h;
        TestBlock block;
        if (c.onJob) block.job("a", "b", "c");
        h.tick(block);  // a first tick, so the paused test has something to compare with
        h.view.uploadError = c.uploadError;
        h.view.queuedBatches = c.queued;
        if (!c.paused) block.advance();
        h.tick(block);
        EXPECT_EQ(h.state.snapshot.status, code(c.expected))
            << c.uploadError << c.paused << c.queued << c.onJob;
    }
}

TEST(TickStatus, InactiveTicks) {
    struct Case {
        bool uploadError;
        std::uint64_t queued;
        bool mapped, gameRunning;
        CollectorStatus expected;
    };
    const Case cases[] = {
        {true, 3, true, true, CollectorStatus::Offline},
        {false, 1, false, true, CollectorStatus::Syncing},
        {false, 0, true, true, CollectorStatus::Paused},  // block there, SDK inactive
        {false, 0, false, true, CollectorStatus::PluginMissing},
        {false, 0, false, false, CollectorStatus::WaitingForGame},
    };
    for (const Case& c : cases) {
        TickHarness h;
        h.view.uploadError = c.uploadError;
        h.view.queuedBatches = c.queued;
        h.view.gameRunning = c.gameRunning;
        TestBlock block;
        block.active(false);
        const TickPlan plan = c.mapped ? h.tick(block) : h.noBlock();
        EXPECT_FALSE(plan.write);
        EXPECT_EQ(h.state.snapshot.status, code(c.expected))
            << c.uploadError << c.queued << c.mapped << c.gameRunning;
        EXPECT_EQ(h.state.snapshot.telemetryFound, c.mapped);
        EXPECT_FALSE(h.state.snapshot.telemetryActive);
    }
}

TEST(TickSealing, TheTenthSampleSealsTheBatch) {
    TickHarness h;
    TestBlock block;
    const TickPlan first = h.tick(block);  // telemetry_started seals at once
    ASSERT_TRUE(first.write);
    EXPECT_TRUE(first.write->sealed);
    std::string batchId;
    for (int i = 1; i <= 10; ++i) {
        block.advance();
        const TickPlan plan = h.tick(block);
        ASSERT_TRUE(plan.write) << i;
        if (i == 1) batchId = plan.write->batchId;
        EXPECT_EQ(plan.write->batchId, batchId) << "the open batch is rewritten under its id";
        EXPECT_EQ(plan.write->sealed, i == 10) << i;
        EXPECT_EQ(bodyOf(plan)["samples"].size(), static_cast<std::size_t>(i));
        testing::expectValidJson(plan.write->body);
    }
    EXPECT_TRUE(h.state.openBatchId.empty());
    EXPECT_EQ(h.state.snapshot.batchSamples, 0);
    EXPECT_EQ(h.state.snapshot.recordedSamples, 11u);
    block.advance();
    EXPECT_NE(h.tick(block).write->batchId, batchId);
}

TEST(TickSealing, AQuietPauseSealsAndWritesNothing) {
    TickHarness h;
    TestBlock block;
    block.job("a", "b", "c");
    h.tick(block);
    block.advance();
    block.position(100, 0);
    EXPECT_FALSE(h.tick(block).write->sealed);

    // The paused flag is 0, but the simulation clock stood still.
    const double km = h.state.drivenKm;
    block.position(200, 0);
    const TickPlan paused = h.tick(block);
    EXPECT_TRUE(paused.sealOpenBatches);
    EXPECT_FALSE(paused.write);
    EXPECT_EQ(h.state.snapshot.status, code(CollectorStatus::Paused));
    EXPECT_EQ(h.state.drivenKm, km);
    EXPECT_EQ(h.state.snapshot.recordedSamples, 2u);

    // A second quiet pause has nothing left to seal.
    EXPECT_FALSE(h.tick(block).sealOpenBatches);

    // A pause with an event writes the event without a sample.
    block.paused(true);
    block.push(3, 0, 500);
    const TickPlan fined = h.tick(block);
    ASSERT_TRUE(fined.write);
    EXPECT_EQ(eventTypes(fined), (Types{"player_fined"}));
    EXPECT_TRUE(bodyOf(fined)["samples"].empty());
}

TEST(TickSealing, AGameChangeSealsAndStartsTheCheckpointAfresh) {
    TickHarness h;
    TestBlock block;
    block.push(3, 0, 1);
    block.job("a", "b", "c");
    h.tick(block);
    block.advance();
    h.tick(block);  // an open batch with one sample
    ASSERT_FALSE(h.state.openBatchId.empty());

    block.advance();
    block.game(2);
    const TickPlan plan = h.tick(block);
    EXPECT_TRUE(plan.sealOpenBatches);
    ASSERT_TRUE(plan.write);
    // The old job is dropped with the old game; the running one is found anew.
    EXPECT_EQ(eventTypes(plan), (Types{"job_started"}));
    EXPECT_EQ(plan.write->checkpoint.game, "ats");
    EXPECT_EQ(plan.write->checkpoint.cursor, 1u);
    EXPECT_TRUE(eventOf(plan, "job_started")["payload"]["job"]["attachedMidJob"].get<bool>());
    EXPECT_EQ(bodyOf(plan)["game"], "ats");
}

TEST(TickSealing, TelemetryStoppingWritesOneBatchWithTheLastReading) {
    TickHarness h;
    TestBlock block;
    block.job("a", "b", "c");
    block.position(1234.5, 0);
    h.tick(block);
    block.advance();
    h.tick(block);
    const std::string jobId = h.state.checkpoint.job;

    const TickPlan stopped = h.noBlock();
    EXPECT_TRUE(stopped.sealOpenBatches);
    ASSERT_TRUE(stopped.write);
    EXPECT_TRUE(stopped.write->sealed);
    EXPECT_FALSE(stopped.write->retry);
    EXPECT_EQ(eventTypes(stopped), (Types{"telemetry_stopped"}));
    const auto body = bodyOf(stopped);
    EXPECT_TRUE(body["samples"].empty());
    EXPECT_EQ(body["events"][0]["clientJobId"], jobId);
    EXPECT_EQ(body["events"][0]["payload"]["job"]["sourceCityId"], "a");
    EXPECT_EQ(body["game"], "ets2");
    EXPECT_EQ(h.state.snapshot.game, L"");
    EXPECT_FALSE(h.state.snapshot.job.onJob);

    // Only the first inactive tick writes.
    EXPECT_FALSE(h.noBlock().write);
    TestBlock inactive;
    inactive.active(false);
    EXPECT_FALSE(h.tick(inactive).write);

    // And no batch at all in a dry run.
    TickHarness dry;
    dry.config.dryRun = true;
    dry.tick(block);
    EXPECT_FALSE(dry.noBlock().write);
}

// The game pushes a delivery and closes before the next tick: the first
// inactive tick still reads the ring of the block it held, writes the job's
// end in the open batch and then the "telemetry_stopped" batch.
TEST(TickSealing, ADeliveryJustBeforeTheGameClosedIsReadWhenTelemetryStops) {
    struct Case {
        const char* name;
        bool claimed;     // another account's claim on the game
        bool zeroFilled;  // the block was started afresh (count below the cursor)
    };
    for (const Case c : {Case{"delivery", false, false}, Case{"claimed", true, false}, Case{"new block", false, true}}) {
        SCOPED_TRACE(c.name);
        TickHarness h;
        TestBlock block;
        block.push(3, 0, 100);
        block.push(3, 0, 100);
        h.tick(block);
        block.advance();
        block.job("berlin", "praha", "steel");
        h.tick(block);
        block.advance();
        h.tick(block);
        const std::string jobId = h.state.checkpoint.job;
        const std::string openBatch = h.state.openBatchId;
        ASSERT_FALSE(openBatch.empty());

        // Shut down as the plug-in does it: the job's end, then the block cleared.
        TestBlock closed = block;
        if (c.zeroFilled) closed = TestBlock();
        closed.clearJob();
        closed.push(1, 2, 12000);
        closed.active(false);
        closed.game(0);
        const TickPlan stop = h.tick(closed, c.claimed);
        ASSERT_TRUE(stop.write);
        EXPECT_EQ(eventTypes(stop), (Types{"telemetry_stopped"}));
        if (c.claimed || c.zeroFilled) {
            EXPECT_FALSE(stop.eventsBeforeStop);
            EXPECT_TRUE(stop.sealOpenBatches);
            EXPECT_EQ(h.state.checkpoint.job, jobId);
            EXPECT_EQ(h.state.checkpoint.cursor, c.zeroFilled ? 2u : 3u);
            continue;
        }
        ASSERT_TRUE(stop.eventsBeforeStop);
        const nlohmann::json events = nlohmann::json::parse(stop.eventsBeforeStop->body);
        EXPECT_EQ(stop.eventsBeforeStop->batchId, openBatch);  // the open batch, with its samples
        EXPECT_TRUE(stop.eventsBeforeStop->sealed);
        EXPECT_EQ(events["samples"].size(), 1u);
        ASSERT_EQ(events["events"].size(), 1u);
        const auto& delivered = events["events"][0];
        EXPECT_EQ(delivered["type"], "job_delivered");
        EXPECT_EQ(delivered["clientJobId"], jobId);
        EXPECT_EQ(delivered["payload"]["job"]["revenue"], 12000);
        EXPECT_TRUE(delivered["payload"]["job"]["autoloadUsed"].get<bool>());
        EXPECT_EQ(stop.eventsBeforeStop->checkpoint, (Checkpoint{"ets2", "", 3}));
        EXPECT_EQ(stop.write->checkpoint, (Checkpoint{"ets2", "", 3}));
        EXPECT_FALSE(stop.sealOpenBatches);
        EXPECT_EQ(h.state.snapshot.lastJob.destinationCityName, L"praha city");
        EXPECT_TRUE(h.state.openBatchId.empty());
    }
}

// The plug-in clears the active flag, then the game: a copy taken in between
// shows the SDK active with no game. It is the first inactive tick, not a
// change to an unknown game: the tracked job and the checkpoint's game stay.
TEST(TickSealing, AShutdownCaughtHalfwayIsNotAGameChange) {
    TickHarness h;
    TestBlock block;
    block.job("berlin", "praha", "steel");
    h.tick(block);
    block.advance();
    h.tick(block);
    const std::string jobId = h.state.checkpoint.job;

    TestBlock torn = block;
    torn.game(0);
    const TickPlan stop = h.tick(torn);
    EXPECT_EQ(eventTypes(stop), (Types{"telemetry_stopped"}));
    EXPECT_EQ(stop.write->checkpoint, (Checkpoint{"ets2", jobId, 0}));
    EXPECT_FALSE(h.state.snapshot.telemetryActive);
    TestBlock gone = torn;
    gone.active(false);
    EXPECT_FALSE(h.tick(gone).write);

    // The game comes back on the same job: it goes on under its id.
    block.advance();
    EXPECT_EQ(eventTypes(h.tick(block)), (Types{"telemetry_started"}));
    EXPECT_EQ(h.state.checkpoint.job, jobId);

    // A game the plug-in does not know, reading after reading, is taken as it is.
    TestBlock unknown = block;
    unknown.game(0);
    h.tick(unknown);
    unknown.advance();
    h.tick(unknown);
    EXPECT_EQ(h.state.checkpoint.game, "unknown");
}

TEST(TickDistance, StepsAreFilteredAndScaled) {
    struct Case {
        double dx, dz;
        float scale;
        double expectedKm;
    };
    const Case cases[] = {
        {0.005, 0, 19, 0},
        {0.01, 0, 19, 0},  // bounds are exclusive
        {3, 4, 19, 5 * 19 / 1000.0},
        {1999.9, 0, 1, 1.9999},
        {2000, 0, 19, 0},  // a ferry, train or teleport
        {5000, 0, 19, 0},
        {100, 0, 0, 100 * 19 / 1000.0},  // no scale in the block
        {100, 0, 0.0009f, 100 * 19 / 1000.0},
        {100, 0, 3, 0.3},
        {100, 0, std::numeric_limits<float>::quiet_NaN(), 100 * 19 / 1000.0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 19, 0},
    };
    for (const Case& c : cases) {
        scs::TelemetrySnapshot from, to;
        to.positionX = c.dx;
        to.positionZ = c.dz;
        to.positionY = 500;  // height does not count
        to.localScale = c.scale;
        EXPECT_NEAR(stepDistanceKm(from, to), c.expectedKm, 1e-9) << c.dx << "," << c.dz << " x" << c.scale;
    }
}

TEST(TickDistance, OnlyStepsDrivenOnAJobCount) {
    TickHarness h;
    TestBlock block;
    h.tick(block);
    block.advance();
    block.position(500, 0);  // off a job: no distance, but the origin moves
    h.tick(block);
    block.advance();
    block.job("a", "b", "c");
    block.position(600, 0);  // the job's first tick: the origin was not on the job
    h.tick(block);
    EXPECT_EQ(h.state.drivenKm, 0.0);
    block.advance();
    block.position(600, 100);
    h.tick(block);
    EXPECT_NEAR(h.state.drivenKm, 1.9, 1e-9);
    block.advance();
    block.position(9000, 100);  // a jump
    h.tick(block);
    block.advance();
    block.position(9000, 200);  // measured from the new place
    h.tick(block);
    EXPECT_NEAR(h.state.drivenKm, 3.8, 1e-9);
    EXPECT_NEAR(h.state.snapshot.job.drivenKm, 3.8, 1e-9);
    ASSERT_EQ(h.state.snapshot.speedTrace.size(), 4u);
    EXPECT_NEAR(h.state.snapshot.speedTrace.back().first, 3.8, 1e-9);
}

TEST(TickSample, AnyNonFiniteValueDropsTheSampleOnly) {
    using S = scs::TelemetrySnapshot;
    float S::*floats[] = {
        &S::speedMps,        &S::localScale,     &S::engineRpm,          &S::inputSteer,
        &S::inputThrottle,   &S::inputBrake,     &S::inputClutch,        &S::gameSteer,
        &S::gameThrottle,    &S::gameBrake,      &S::cruiseControlSpeed, &S::fuelLitres,
        &S::fuelAvgConsumption, &S::fuelRangeKm, &S::wearEngine,         &S::wearTransmission,
        &S::wearCabin,       &S::wearChassis,    &S::wearWheels,         &S::truckOdometerKm,
        &S::routeDistanceM,  &S::routeTimeS,     &S::speedLimitMps,      &S::accelerationX,
        &S::accelerationY,   &S::accelerationZ,  &S::cargoDamage,        &S::trailerCargoDamage,
    };
    double S::*doubles[] = {&S::positionX, &S::positionY, &S::positionZ,
                                  &S::rotationX, &S::rotationY, &S::rotationZ};
    EXPECT_EQ(std::size(floats) + std::size(doubles), 34u);
    EXPECT_TRUE(sampleValuesFinite(S{}));
    for (auto member : floats) {
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            S s;
            s.*member = bad;
            EXPECT_FALSE(sampleValuesFinite(s));
        }
    }
    for (auto member : doubles) {
        S s;
        s.*member = -std::numeric_limits<double>::infinity();
        EXPECT_FALSE(sampleValuesFinite(s));
    }

    TickHarness h;
    TestBlock block;
    h.tick(block);
    block.advance();
    block.speed(std::numeric_limits<float>::quiet_NaN());
    const TickPlan plan = h.tick(block);
    ASSERT_TRUE(plan.write);
    EXPECT_TRUE(bodyOf(plan)["samples"].empty());
    EXPECT_EQ(h.state.snapshot.recordedSamples, 1u);
    testing::expectValidJson(plan.write->body);
}

TEST(TickClaim, AnotherAccountsJobStopsRecording) {
    TickHarness h;
    TestBlock block;
    h.tick(block);
    const std::uint32_t cursor = h.state.checkpoint.cursor;
    block.advance();
    block.job("a", "b", "c");
    block.push(3, 0, 100);
    h.view.history.resize(2);
    const TickPlan plan = h.tick(block, true);
    EXPECT_TRUE(plan.claimed);
    EXPECT_FALSE(plan.write);
    EXPECT_EQ(h.state.snapshot.status, code(CollectorStatus::Paused));
    EXPECT_EQ(h.state.snapshot.message, L"Another account started this job.");
    EXPECT_TRUE(h.state.snapshot.history.empty());
    EXPECT_FALSE(h.state.snapshot.job.onJob);
    EXPECT_EQ(h.state.checkpoint.cursor, cursor);
    EXPECT_TRUE(h.state.checkpoint.job.empty());

    // Once the other account's job is over, this account's write takes the claim.
    block.advance();
    block.clearJob();
    const TickPlan takeover = h.tick(block, true);
    ASSERT_TRUE(takeover.write);
    EXPECT_EQ(eventTypes(takeover), Types{});  // the fine was the other account's
    EXPECT_EQ(takeover.write->checkpoint.cursor, 1u);
    EXPECT_EQ(takeover.write->checkpoint.job, "");
}

TEST(TickSnapshot, JobFieldsAndTraceCap) {
    TickHarness h;
    h.config.samplesPerBatch = 3;
    TestBlock block;
    block.job("berlin", "\xc5\x81\xc3\xb3\x64\xc5\xba", "steel");
    block.set<float>(748, 21000.0f);  // cargo mass
    block.set<std::uint64_t>(4000, 4200);
    block.speed(25.0f);
    h.tick(block);
    for (int i = 0; i < 700; ++i) {
        block.advance();
        h.tick(block);
    }
    const ui::StateSnapshot& s = h.state.snapshot;
    EXPECT_EQ(s.game, L"ets2");
    EXPECT_TRUE(s.job.onJob);
    EXPECT_EQ(s.job.destinationCityId, L"\u0141\u00f3d\u017a");
    EXPECT_DOUBLE_EQ(s.job.cargoMassTonnes, 21.0);
    EXPECT_DOUBLE_EQ(s.job.speedKmh, 90.0);
    EXPECT_EQ(s.job.income, 4200);
    EXPECT_EQ(s.samplesPerBatch, 3);
    EXPECT_EQ(s.speedTrace.size(), ui::kMaxSpeedTracePoints);

    // Off the job the trace is gone.
    block.advance();
    block.clearJob();
    h.tick(block);
    EXPECT_TRUE(h.state.snapshot.speedTrace.empty());
}

TEST(TickRunView, UploadsAndAccountValuesReachTheSnapshot) {
    TickHarness h;
    h.view.uploadedCount = 3;
    h.view.steadyNowNs = 777;
    h.view.profileLoaded = true;
    h.view.username = L"\u0158idi\u010d";
    h.view.rejectedBatches = 2;
    h.noBlock();
    const ui::StateSnapshot& s = h.state.snapshot;
    EXPECT_TRUE(s.signedIn);
    EXPECT_TRUE(s.online);
    EXPECT_TRUE(s.hasUploaded);
    EXPECT_EQ(s.uploadedBatches, 3u);
    EXPECT_EQ(s.lastUploadAt, 777);
    EXPECT_EQ(s.username, L"\u0158idi\u010d");
    EXPECT_EQ(s.rejectedBatches, 2u);
    EXPECT_EQ(s.owner, testing::kTestOwner);

    h.view.steadyNowNs = 999;
    h.view.uploadError = true;
    h.noBlock();
    EXPECT_EQ(h.state.snapshot.lastUploadAt, 777);  // no new upload
    EXPECT_FALSE(h.state.snapshot.online);
}

}  // namespace
}  // namespace haulwyn
