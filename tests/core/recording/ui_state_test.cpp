/*
 * Checks the cell through which the user interface reads the collector's state. The tests fix the
 * default values and the status numbers, then show that a publish replaces the whole snapshot and
 * raises the version by one, and that a copy taken from the cell stands apart from it. The last
 * test runs a reader against a publishing writer. Most of them rely on bigSnapshot, which builds
 * the same content each time it is given the same tag.
 */
#include "core/recording/ui_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace haulwyn::ui {
namespace {

// The tag is also stored in lastJob.sequence, so a reader can rebuild the snapshot it should have
// received and compare the two. Both lists are filled to their limits, which makes a copy slow
// enough to be worth interrupting.
StateSnapshot bigSnapshot(int tag) {
    StateSnapshot s;
    s.status = static_cast<std::int32_t>(CollectorStatus::RecordingJob);
    s.owner = "owner-" + std::to_string(tag);
    s.username = L"\u0158idi\u010d";
    s.message = L"message " + std::to_wstring(tag);
    s.job.onJob = true;
    s.job.cargoName = L"cargo " + std::to_wstring(tag);
    s.job.income = -tag;
    // The default is true, so false shows that the field was really carried over.
    s.job.recordedFromStart = false;
    for (std::size_t i = 0; i < kMaxSpeedTracePoints; ++i) s.speedTrace.emplace_back(tag + i * 0.1, 80.0);
    for (std::size_t i = 0; i < kMaxHistoryEntries; ++i) {
        HistoryEntry h;
        h.jobId = "job-" + std::to_string(tag) + "-" + std::to_string(i);
        h.cargoName = L"Cargo with a long enough name to live on the heap " + std::to_wstring(i);
        h.distanceKm = static_cast<double>(i);
        s.history.push_back(h);
    }
    s.lastJob.sequence = static_cast<std::uint64_t>(tag);
    s.lastJob.result = L"delivered";
    s.uploadedBatches = static_cast<std::uint64_t>(tag);
    s.recordedSamples = static_cast<std::uint64_t>(tag) * 3;
    return s;
}

TEST(StateCell, FreshCellHoldsTheDefaults) {
    StateCell cell;
    EXPECT_EQ(cell.version, 0u);
    const StateSnapshot& s = cell.snapshot;
    // The bare number is checked beside the enumerator, so renumbering the enum fails here even
    // though both sides of the next line would move together.
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.status, static_cast<std::int32_t>(CollectorStatus::WaitingForGame));
    EXPECT_TRUE(s.job.recordedFromStart);
    EXPECT_EQ(s.samplesPerBatch, 10);

    EXPECT_FALSE(s.signedIn || s.online || s.historyLoaded || s.gameRunning || s.telemetryFound ||
                 s.telemetryActive || s.hasUploaded || s.job.onJob);
    EXPECT_EQ(s.rejectedBatches + s.queuedBatches + s.recordedSamples + s.uploadedBatches, 0u);
    EXPECT_EQ(s.lastUploadAt, 0);
    EXPECT_EQ(s.batchSamples, 0);
    EXPECT_TRUE(s.owner.empty() && s.username.empty() && s.game.empty() && s.message.empty());
    EXPECT_TRUE(s.speedTrace.empty() && s.history.empty());
    EXPECT_EQ(s.job.income, 0);
    EXPECT_EQ(s.job.cargoMassTonnes, 0.0);
    EXPECT_EQ(s.lastJob.sequence, 0u);
    EXPECT_TRUE(s.lastJob.result.empty());
}

TEST(StateCell, CollectorStatusValues) {
    EXPECT_EQ(static_cast<int>(CollectorStatus::SignedOut), 0);
    EXPECT_EQ(static_cast<int>(CollectorStatus::PluginMissing), 2);
    EXPECT_EQ(static_cast<int>(CollectorStatus::Ready), 3);
    EXPECT_EQ(static_cast<int>(CollectorStatus::RecordingJob), 4);
    EXPECT_EQ(static_cast<int>(CollectorStatus::Paused), 5);
    EXPECT_EQ(static_cast<int>(CollectorStatus::Syncing), 6);
    EXPECT_EQ(static_cast<int>(CollectorStatus::Offline), 7);
    EXPECT_EQ(static_cast<int>(CollectorStatus::SessionExpired), 8);
}

// The same snapshot is published twice on purpose: the version counts publishes, not changes.
TEST(StateCell, EveryPublishAdvancesTheVersionByOne) {
    StateCell cell;
    const StateSnapshot next = bigSnapshot(3);
    cell.publish(next);
    cell.publish(next);
    EXPECT_EQ(cell.version, 2u);
    EXPECT_EQ(cell.snapshot, next);
}

TEST(StateCell, ArraysAreReplacedWhole) {
    StateCell cell;
    cell.publish(bigSnapshot(1));
    ASSERT_EQ(cell.snapshot.speedTrace.size(), kMaxSpeedTracePoints);

    StateSnapshot shorter;
    // One point after a full trace: had publish merged or appended, the old points would still be
    // there.
    shorter.speedTrace = {{1.0, 2.0}};
    cell.publish(shorter);
    EXPECT_EQ(cell.snapshot.speedTrace, shorter.speedTrace);
    EXPECT_TRUE(cell.snapshot.history.empty());

    cell.publish(StateSnapshot{});
    EXPECT_TRUE(cell.snapshot.speedTrace.empty());
    EXPECT_EQ(cell.version, 3u);
}

TEST(StateCell, ACopyIsDeepAndSharesNoStorage) {
    StateCell cell;
    cell.publish(bigSnapshot(7));
    StateSnapshot copy;
    {
        std::lock_guard<std::mutex> lock(cell.mutex);
        copy = cell.snapshot;
    }
    EXPECT_EQ(copy, cell.snapshot);
    EXPECT_NE(copy.speedTrace.data(), cell.snapshot.speedTrace.data());
    EXPECT_NE(copy.history.data(), cell.snapshot.history.data());
    // Index 99 needs kMaxHistoryEntries to be at least 100. This long name is the telling one,
    // since a short text such as "cargo 7" may be held inside the string object itself.
    EXPECT_NE(copy.history[99].cargoName.data(), cell.snapshot.history[99].cargoName.data());
    EXPECT_NE(copy.job.cargoName.data(), cell.snapshot.job.cargoName.data());

    // Changing the copy leaves the cell as it was.
    copy.history[0].jobId = "changed";
    copy.speedTrace[0].first = -1;
    EXPECT_EQ(cell.snapshot.history[0].jobId, "job-7-0");
    EXPECT_EQ(cell.snapshot.speedTrace[0].first, 7.0);
}

// A reader never sees a mixture: every field it copies belongs to one tag.
TEST(StateCell, ReadersSeeWholeSnapshotsWhileTheWriterPublishes) {
    StateCell cell;
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> reads{0};      // reads of a published snapshot, each checked whole
    std::atomic<int> versions{0};   // distinct versions the reader saw
    std::thread reader([&] {
        std::uint64_t lastVersion = 0;
        while (!done.load()) {
            StateSnapshot copy;
            std::uint64_t version;
            {
                // The lock covers only the copy and its version; the costly comparison runs after
                // it, so the writer is not held up.
                std::lock_guard<std::mutex> lock(cell.mutex);
                copy = cell.snapshot;
                version = cell.version;
            }
            if (version < lastVersion) ++mixed;
            if (version != lastVersion) ++versions;
            lastVersion = version;
            // Version 0 is the default snapshot, which no tag can rebuild, so it is not compared.
            if (version == 0) continue;
            const auto tag = copy.lastJob.sequence;
            const StateSnapshot expected = bigSnapshot(static_cast<int>(tag));
            // Tags start at 1 and each publish adds one to the version, so the two must agree:
            // version 5 has to carry tag 5.
            if (!(copy == expected) || version != tag) ++mixed;
            ++reads;
        }
    });
    // The writer goes on until the reader has checked enough snapshots taken
    // between publishes, however the threads are scheduled.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int tag = 0;
    // All three goals must be met before the writer stops. If the reader is starved, the deadline
    // ends the loop and the counts below fail instead of the test hanging.
    while ((tag < 200 || reads.load() < 100 || versions.load() < 10) && std::chrono::steady_clock::now() < deadline)
        cell.publish(bigSnapshot(++tag));
    done = true;
    // After the join no other thread uses the cell, so its version can be read below without the
    // lock.
    reader.join();
    EXPECT_GE(reads.load(), 100);
    EXPECT_GE(versions.load(), 10);
    EXPECT_EQ(mixed.load(), 0);
    EXPECT_EQ(cell.version, static_cast<std::uint64_t>(tag));
}

}  // namespace
}  // namespace haulwyn::ui
