// The recording engine end to end: the fake game drives the real plug-in,
// the collector reads the block, and the stand-in service receives the
// batches. Uses the fixed names of the block and of the recording mutex.

#include "core/recording/collector.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "core/outbox/outbox.h"
#include "core/service/collector_session.h"
#include "core/service/session.h"
#include "support/engine_harness.h"

namespace haulwyn {
namespace {

using namespace std::chrono_literals;
using fakes::StandinService;
using nlohmann::json;
using testing::code;
using testing::kBound;
using ui::CollectorStatus;

// The engine's own drive: a trailer stays hitched, the source city has a
// letter outside ASCII, and the delivery used auto-park.
class CollectorTest : public testing::EngineTest {
protected:
    void SetUp() override {
        drive.settings = testing::DriveSettings{true, "Plze\xc5\x88", true};
        EngineTest::SetUp();
    }
    // Every accepted batch's events, in the order the service received them.
    std::vector<json> events() const {
        std::vector<json> all;
        for (const auto& b : service.batches()) {
            const json doc = json::parse(b.body);
            for (const auto& e : doc["events"]) all.push_back(e);
        }
        return all;
    }
};

TEST_F(CollectorTest, ADeliveryReachesTheServiceExactlyOnce) {
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status == code(CollectorStatus::Ready) && s.online; }, kBound));

    drive.offerJob("brno", "Brno");
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.job.onJob && s.job.drivenKm > 0.0; }, kBound));
    // Recording, or syncing while more than one batch waits.
    EXPECT_TRUE(snapshot().status == code(CollectorStatus::RecordingJob) ||
                snapshot().status == code(CollectorStatus::Syncing));
    EXPECT_EQ(snapshot().job.sourceCityName, L"Plze\u0148");
    EXPECT_TRUE(snapshot().job.recordedFromStart);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.recordedSamples >= 8; }, kBound));

    drive.fine();
    ASSERT_TRUE(driveUntil([&](const auto&) { return serviceHas("player_fined"); }, kBound));

    drive.setPaused(true);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status == code(CollectorStatus::Paused); }, kBound));
    const std::uint64_t samplesAtPause = snapshot().recordedSamples;
    const double kmAtPause = snapshot().job.drivenKm;
    driveFor(400ms);
    EXPECT_EQ(snapshot().recordedSamples, samplesAtPause);
    EXPECT_EQ(snapshot().job.drivenKm, kmAtPause);
    drive.setPaused(false);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status != code(CollectorStatus::Paused); }, kBound));
    driveFor(300ms);

    drive.deliver();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.lastJob.sequence == 1; }, kBound));
    const ui::FinishedJob last = snapshot().lastJob;
    EXPECT_EQ(last.result, L"delivered");
    EXPECT_EQ(last.sourceCityName, L"Plze\u0148");
    EXPECT_EQ(last.destinationCityId, L"brno");
    // The accepted delivery makes the uploader reload the history at once.
    ASSERT_TRUE(driveUntil(
        [](const auto& s) { return !s.history.empty() && s.history.front().lifecycleStatus == L"delivered"; }, kBound));
    EXPECT_EQ(snapshot().history.front().sourceCityName, L"Plze\u0148");
    EXPECT_EQ(snapshot().username, L"Driver");

    drive.stopGame();
    ASSERT_TRUE(driveUntil([&](const auto&) { return serviceHas("telemetry_stopped") && outboxDrained(); }, kBound));
    driveFor(300ms);
    const std::uint64_t recorded = snapshot().recordedSamples;
    collector.stop();
    EXPECT_EQ(snapshot().status, code(CollectorStatus::SignedOut));

    // What the service got: valid documents with their head keys, each
    // batch and event once, in order, every request under the token.
    const char* head[] = {"clientBatchId", "deviceId",  "clientVersion", "pluginBuildId", "pluginFileSha256",
                          "game",          "sessionContext", "sentAt",   "events",        "samples"};
    std::set<std::string> batchIds, eventIds;
    std::size_t samples = 0;
    std::string jobId;
    for (const auto& b : service.batches()) {
        testing::expectValidJson(b.body);
        const auto doc = testing::parseStrict(b.body);
        std::vector<std::string> keys;
        for (const auto& item : doc.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, std::vector<std::string>(std::begin(head), std::end(head)));
        EXPECT_EQ(doc["deviceId"], "client-1");
        EXPECT_EQ(doc["clientVersion"], "0.2.0");
        EXPECT_EQ(doc["game"], "ets2");
        EXPECT_FALSE(doc["pluginBuildId"].get<std::string>().empty());
        EXPECT_TRUE(batchIds.insert(b.clientBatchId).second) << b.clientBatchId;
        for (const auto& e : doc["events"]) EXPECT_TRUE(eventIds.insert(e["eventId"]).second);
        samples += doc["samples"].size();
        EXPECT_LE(doc["samples"].size(), 3u);
    }
    EXPECT_EQ(samples, recorded);
    EXPECT_EQ(service.duplicateBatches(), 0u);
    for (const auto& r : service.requests()) EXPECT_EQ(r.header("Authorization"), "Bearer " + session.token) << r.target;

    EXPECT_EQ(eventTypes(), (std::vector<std::string>{"telemetry_started", "trailer_attached", "job_started",
                                                      "player_fined", "job_delivered", "telemetry_stopped"}));
    const auto all = events();
    jobId = all[2]["clientJobId"];
    EXPECT_FALSE(jobId.empty());
    EXPECT_FALSE(all[2]["payload"]["job"]["attachedMidJob"].get<bool>());
    EXPECT_EQ(all[3]["clientJobId"], jobId);
    EXPECT_EQ(all[3]["gameplay"]["fineAmount"], 500);
    EXPECT_EQ(all[4]["clientJobId"], jobId);
    EXPECT_EQ(all[4]["payload"]["job"]["revenue"], 12000);
    EXPECT_TRUE(all[4]["payload"]["job"]["autoparkUsed"].get<bool>());
    EXPECT_FALSE(all[4]["payload"]["job"]["autoloadUsed"].get<bool>());
    EXPECT_EQ(all[5]["clientJobId"], "");

    const auto jobs = json::parse(service.jobsJson())["jobs"];
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]["lifecycleStatus"], "delivered");
    EXPECT_EQ(jobs[0]["clientJobId"], jobId);

    // Nothing is left behind in the outbox, and the checkpoint names no job.
    Outbox outbox;
    EXPECT_EQ(outbox.countBatches(session.scope(), BatchState::Open), 0u);
    EXPECT_EQ(outbox.countBatches(session.scope(), BatchState::Ready), 0u);
    EXPECT_EQ(outbox.loadCheckpoint(session.scope()), (Checkpoint{"ets2", "", 2}));
}

TEST_F(CollectorTest, AFailingServiceIsRetriedAndTheQueueDrainsInOrder) {
    service.failBatches(2, 503);
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status == code(CollectorStatus::Offline); }, kBound));
    drive.offerJob("brno", "Brno");
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.job.onJob; }, kBound));
    drive.stopGame();
    // Refresh requests cut the uploader's 5 s waits short.
    ASSERT_TRUE(driveUntil(
        [&](const auto& s) {
            collector.refreshRequested.exchange(true);
            return serviceHas("telemetry_stopped") && s.online && outboxDrained();
        },
        kBound));
    collector.stop();
    EXPECT_EQ(eventTypes(), (std::vector<std::string>{"telemetry_started", "trailer_attached", "job_started",
                                                      "telemetry_stopped"}));
    std::set<std::string> ids;
    for (const auto& b : service.batches()) EXPECT_TRUE(ids.insert(b.clientBatchId).second);
    EXPECT_EQ(service.duplicateBatches(), 0u);
}

TEST_F(CollectorTest, ASessionTheServiceRefusesEndsTheRunAndIsRemoved) {
    service.failBatches(1, 401);
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.status == code(CollectorStatus::SignedOut); }, kBound));
    EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
    collector.stop();
    // The refused batch waits for a later run of the same account.
    Outbox outbox;
    EXPECT_GE(outbox.countBatches(session.scope(), BatchState::Ready), 1u);
    EXPECT_EQ(service.batches().size(), 0u);
}

TEST_F(CollectorTest, ARejectedSessionFileIsRemovedOnlyWhileItHoldsTheRejectedToken) {
    removeRejectedSession(std::string(64, 'X'));
    EXPECT_TRUE(std::filesystem::exists(sessionFilePath()));
    removeRejectedSession(session.token);
    EXPECT_FALSE(std::filesystem::exists(sessionFilePath()));
}

TEST_F(CollectorTest, ASecondEngineStandsDown) {
    collector.start(options);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.signedIn; }, kBound));

    ui::StateCell otherCell;
    Collector other(&otherCell);
    other.start(options);
    ASSERT_TRUE(StandinService::waitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(otherCell.mutex);
            return otherCell.version > 0;
        },
        kBound));
    {
        std::lock_guard<std::mutex> lock(otherCell.mutex);
        EXPECT_EQ(otherCell.snapshot.status, code(CollectorStatus::Offline));
        EXPECT_EQ(otherCell.snapshot.message, L"Haulwyn is already recording.");
    }
    other.worker.join();  // it ended by itself
    drive.startGame();
    EXPECT_TRUE(driveUntil([](const auto& s) { return s.telemetryActive && s.status == code(CollectorStatus::Ready); },
                           kBound));

    // Once the first one is gone, a new start records again.
    collector.stop();
    other.start(options);
    EXPECT_TRUE(StandinService::waitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(otherCell.mutex);
            return otherCell.snapshot.signedIn;
        },
        kBound));
    other.stop();
}

TEST_F(CollectorTest, WithoutASessionNothingIsOpened) {
    std::filesystem::remove(sessionFilePath());
    collector.start(options);
    ASSERT_TRUE(driveUntil([&](const auto& s) { return s.status == code(CollectorStatus::SignedOut); }, kBound));
    driveFor(300ms);
    collector.stop();
    EXPECT_FALSE(std::filesystem::exists(data.dataFolder() / L"outbox.sqlite3"));
    EXPECT_TRUE(service.requests().empty());
}

// Neither a data folder nor a device id can be had (no LOCALAPPDATA, and a
// temporary folder path too long to use): the worker says so and tries again
// instead of ending the client; once the folder is back it goes on.
TEST_F(CollectorTest, WithoutADataFolderTheWorkerSaysSoAndTriesAgain) {
    {
        testing::ScopedEnvironment noDeviceId(L"HAULWYN_DEVICE_ID", std::nullopt);
        testing::ScopedEnvironment noLocalAppData(L"LOCALAPPDATA", std::nullopt);
        const std::wstring tooLong = L"C:\\" + std::wstring(400, L'x');
        testing::ScopedEnvironment tmp(L"TMP", tooLong);
        testing::ScopedEnvironment temp(L"TEMP", tooLong);
        collector.start(options);
        ASSERT_TRUE(driveUntil([](const auto& s) { return s.message == L"Could not open offline storage."; }, 10s));
        const std::uint64_t before = publishes();
        driveFor(500ms);
        EXPECT_GE(publishes() - before, 2u);  // again every poll interval
        EXPECT_EQ(snapshot().status, code(CollectorStatus::Offline));
    }
    // The folder is back: the same worker starts recording.
    EXPECT_TRUE(driveUntil([](const auto& s) { return s.signedIn; }, 10s));
    collector.stop();
}

TEST_F(CollectorTest, AnOpenBatchThatCannotBeWrittenIsRetriedUntilItIs) {
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.telemetryActive && s.recordedSamples > 0; }, kBound));

    // Another connection holds the write lock beyond the busy time-out.
    sqlite3* other = nullptr;
    const std::u16string file = (data.dataFolder() / L"outbox.sqlite3").u16string();
    ASSERT_EQ(sqlite3_open16(file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 60000);  // the engine may be in the middle of a write
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.message == L"Could not save telemetry"; }, kBound));
    EXPECT_EQ(snapshot().status, code(CollectorStatus::Offline));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.message.empty(); }, kBound));
    const std::uint64_t samples = snapshot().recordedSamples;
    ASSERT_TRUE(driveUntil([&](const auto& s) { return s.recordedSamples > samples; }, kBound));

    // A stop during the retries ends them.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.message == L"Could not save telemetry"; }, kBound));
    collector.stop();
    EXPECT_EQ(snapshot().message, L"Could not open offline storage.");
    EXPECT_EQ(snapshot().status, code(CollectorStatus::Offline));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
}

TEST_F(CollectorTest, APollIntervalBelowOneMillisecondIsTheDefault) {
    std::filesystem::remove(sessionFilePath());
    options.pollIntervalMs = 0;
    collector.start(options);
    ASSERT_TRUE(driveUntil([&](const auto&) { return publishes() >= 1; }, kBound));
    const std::uint64_t first = publishes();
    std::this_thread::sleep_for(1500ms);
    const std::uint64_t more = publishes() - first;
    collector.stop();
    // One SignedOut per second, not a busy loop (a busy machine only makes
    // it fewer).
    EXPECT_LE(more, 2u);
}

TEST_F(CollectorTest, AReplacedSessionFileEndsTheRunAtTheNextTick) {
    collector.start(options);
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.signedIn && s.online; }, kBound));
    Session other = session;
    other.token = std::string(64, 'U');
    ASSERT_TRUE(saveSession(other));
    // The next run works under the new token (which this service refuses).
    ASSERT_TRUE(StandinService::waitUntil(
        [&] {
            for (const auto& r : service.requests())
                if (r.header("Authorization") == "Bearer " + other.token) return true;
            return false;
        },
        kBound));
}

TEST_F(CollectorTest, RefreshAuthEndsTheRunAndTheNextReadsTheSessionAgain) {
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.telemetryActive && s.batchSamples > 0; }, kBound));
    collector.refreshAuth();
    // The open batch was sealed by the run's end and goes out in the next run.
    ASSERT_TRUE(driveUntil(
        [&](const auto& s) {
            return s.signedIn && countOf("telemetry_started") == 2 && service.batches().size() >= 2 && outboxDrained();
        },
        kBound));
    EXPECT_EQ(countOf("telemetry_started"), 2u);  // the new run saw the game start anew
}

TEST_F(CollectorTest, AJobResumedAfterARestartOfBothKeepsItsId) {
    collector.start(options);
    drive.startGame();
    drive.offerJob("brno", "Brno");
    ASSERT_TRUE(driveUntil([&](const auto&) { return serviceHas("job_started"); }, kBound));
    collector.stop();
    drive.stopGame();

    // The game comes back to its menu first, then loads the same job.
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([&](const auto& s) { return s.telemetryActive && countOf("telemetry_started") == 2; }, kBound));
    drive.offerJob("brno", "Brno");
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.job.onJob; }, kBound));
    drive.deliver();
    ASSERT_TRUE(driveUntil([&](const auto&) { return serviceHas("job_delivered"); }, kBound));
    EXPECT_EQ(countOf("job_started"), 1u);
    const auto all = events();
    std::string started, delivered;
    for (const auto& e : all) {
        if (e["type"] == "job_started") started = e["clientJobId"];
        if (e["type"] == "job_delivered") delivered = e["clientJobId"];
    }
    EXPECT_FALSE(started.empty());
    EXPECT_EQ(delivered, started);
}

}  // namespace
}  // namespace haulwyn
