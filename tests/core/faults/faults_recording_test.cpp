// The moments around a job's end and the game's comings and goings where a
// delivery could slip away, land under the wrong job or be shown blank: the
// game closing right after a delivery, the engine going down between two
// writes, the game coming back onto another job, the plug-in clearing the
// job before its end is read, and its shutdown caught halfway.

#include <gtest/gtest.h>

#include "faults_foreign_block.h"
#include "support/engine_harness.h"

namespace haulwyn::testing {
namespace {

using ui::CollectorStatus;

const std::wstring kSaveFailed = L"Could not save telemetry";
const std::wstring kStorageFailed = L"Could not open offline storage.";

class RecordingFaultTest : public EngineTest {
public:
    // Waits until the engine has published `ticks` more times.
    void waitTicks(int ticks) {
        const std::uint64_t target = publishes() + static_cast<std::uint64_t>(ticks);
        ASSERT_TRUE(driveUntil([&](const auto&) { return publishes() >= target; }, 10s));
    }
    // The service's jobs, newest first.
    nlohmann::json jobs() const { return nlohmann::json::parse(service.jobsJson())["jobs"]; }
    // The job events the service received, with the client job id they carry.
    std::vector<std::pair<std::string, std::string>> jobEvents() const {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& b : service.batches()) {
            const nlohmann::json doc = nlohmann::json::parse(b.body);
            for (const auto& e : doc["events"]) {
                const std::string type = e["type"];
                if (type == "job_started" || type == "job_delivered" || type == "job_cancelled")
                    found.emplace_back(type, e["clientJobId"].get<std::string>());
            }
        }
        return found;
    }
};

// The driver delivers and closes the game at once, well within one poll
// interval: the ring record is read from the block the engine still holds,
// and the delivery reaches the service before "telemetry_stopped".
TEST_F(RecordingFaultTest, ADeliveryFollowedAtOnceByTheGamesExitArrives) {
    startRecordingAJob();
    drive.deliver();
    drive.stopGame();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("telemetry_stopped") && snapshot().queuedBatches == 0; },
                                 30s));
    collector.stop();

    EXPECT_EQ(countOf("job_delivered"), 1u);
    EXPECT_EQ(countOf("telemetry_stopped"), 1u);
    const auto types = eventTypes();
    const auto delivered = std::find(types.begin(), types.end(), "job_delivered");
    const auto stopped = std::find(types.begin(), types.end(), "telemetry_stopped");
    EXPECT_LT(delivered, stopped);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
    EXPECT_EQ(jobs()[0]["destinationCityName"], "Brno");
}

// The batch that starts a job cannot be written together with the job's
// identity (here: the identity table refuses writes, as a crash between two
// writes would leave it). It is one write: retried as a whole, never a job id
// stored without its identity. The engine then goes down, the game comes back
// to its menu and loads the job again: one job at the service.
TEST_F(RecordingFaultTest, AJobNeverLosesItsIdentityBetweenTwoWrites) {
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.telemetryActive && s.signedIn; }, 10s));
    {
        Outbox outbox(outboxFile());
        outbox.exec("CREATE TRIGGER refuse_identity BEFORE INSERT ON job_identities "
                    "BEGIN SELECT RAISE(ABORT,'identity refused'); END;");
    }
    drive.offerJob();
    ASSERT_TRUE(driveUntil([&](const auto& s) { return s.message == kSaveFailed; }, 15s));
    driveFor(500ms);
    EXPECT_EQ(messages.count(kStorageFailed), 0u) << "the run was ended by a storage failure";
    collector.stop();
    drive.stopGame();
    {
        Outbox outbox(outboxFile());
        outbox.exec("DROP TRIGGER refuse_identity;");
    }

    drive.startGame();
    collector.start(options);
    waitTicks(10);  // the game's menu: active, no job
    drive.offerJob();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_started"); }, 15s));
    deliverAndSync();
    finishAndSync();
    collector.stop();

    expectOneJobDeliveredOnce();
}

// The game is closed mid-job and comes back straight onto a different job,
// with the engine restarted meanwhile (the old job's id restored from the
// checkpoint) or running on. The new job gets its own id and its own
// "job_started"; its delivery is not recorded under the old job's id.
class GameBackOnAnotherJob : public RecordingFaultTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameBackOnAnotherJob, IsANewJob) {
    const bool engineRestarted = GetParam();
    startRecordingAJob();
    if (engineRestarted) collector.stop();
    drive.stopGame();
    if (!engineRestarted) waitTicks(3);
    drive.startGame();
    drive.offerJob("wien", "Wien");
    if (engineRestarted) collector.start(options);
    ASSERT_TRUE(driveUntilSynced([&] { return countOf("job_started") == 2; }, 15s));
    deliverAndSync();
    finishAndSync();
    collector.stop();

    const auto events = jobEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "job_started");
    EXPECT_EQ(events[1].first, "job_started");
    EXPECT_NE(events[1].second, events[0].second);
    EXPECT_EQ(events[2], std::make_pair(std::string("job_delivered"), events[1].second));
    const auto list = jobs();
    ASSERT_EQ(list.size(), 2u) << list.dump();
    EXPECT_EQ(list[0]["destinationCityName"], "Wien");
    EXPECT_EQ(list[0]["lifecycleStatus"], "delivered");
    EXPECT_EQ(list[1]["destinationCityName"], "Brno");
    EXPECT_EQ(list[1]["lifecycleStatus"], "active");
    expectEachBatchAndEventOnce();
}

INSTANTIATE_TEST_SUITE_P(Faults, GameBackOnAnotherJob, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "EngineRestarted" : "EngineRunning"); });

// The plug-in clears the job's texts and its on-job flag while it handles
// the delivery, before it pushes the ring record. A reading taken in between
// is put in place here (written into the plug-in's block) and left for a few
// ticks before the delivery itself: the summary still names both cities.
TEST_F(RecordingFaultTest, TheSummaryOfAJobClearedBeforeItsDeliveryNamesBothCities) {
    startRecordingAJob();
    {
        ForeignBlock block;  // the plug-in's own block, opened by name
        ASSERT_TRUE(block.ok());
        for (std::size_t text : {2556u, 2620u, 2684u, 2748u, 2940u, 3004u}) std::memset(block.bytes() + text, 0, 64);
        block.put<std::uint8_t>(4300, 0);
    }
    waitTicks(4);
    EXPECT_FALSE(snapshot().job.onJob);
    test::AttributeList delivered;
    delivered.add("revenue", test::s64Value(12000)).add("earned.xp", test::s32Value(420));
    delivered.add("auto.park.used", test::boolValue(false)).add("auto.load.used", test::boolValue(false));
    drive.game.sendGameplayEvent("job.delivered", delivered);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.lastJob.sequence == 1; }, 10s));
    const ui::FinishedJob last = snapshot().lastJob;
    EXPECT_EQ(last.result, L"delivered");
    EXPECT_EQ(last.sourceCityName, L"Plzen");
    EXPECT_EQ(last.destinationCityName, L"Brno");
    EXPECT_EQ(last.cargoName, L"Apples");
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_delivered"); }, 15s));
    finishAndSync();
    collector.stop();
    expectOneDeliveredJob();
}

// The plug-in's shutdown caught halfway: a reading with the SDK still active
// and the game already cleared. It is the game going away, not a change to an
// unknown game: the tracked job and its claim stay, and when the game loads
// the job again it goes on under its id.
TEST_F(RecordingFaultTest, AShutdownCaughtHalfwayKeepsTheJob) {
    startRecordingAJob();
    {
        ForeignBlock block;  // the plug-in's own block, opened by name
        ASSERT_TRUE(block.ok());
        block.put<std::uint32_t>(52, 0);  // game 0, SDK still active
    }
    waitTicks(1);
    drive.stopGame();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("telemetry_stopped"); }, 15s));
    {
        Outbox outbox(outboxFile());
        const Checkpoint checkpoint = outbox.loadCheckpoint(session.scope());
        EXPECT_EQ(checkpoint.game, "ets2");
        EXPECT_FALSE(checkpoint.job.empty());
        Outbox::Statement claims(outbox.db.get(), "SELECT count(*) FROM game_claims WHERE game<>'ets2' AND job<>''");
        ASSERT_TRUE(claims.next());
        EXPECT_EQ(claims.int64(0), 0);
    }

    drive.startGame();
    waitTicks(5);
    drive.offerJob();
    waitTicks(5);
    deliverAndSync();
    finishAndSync();
    collector.stop();
    expectOneJobDeliveredOnce();
}

}  // namespace
}  // namespace haulwyn::testing
