// The recording engine when its storage fails: the disk full, the file
// read-only or taken by a folder, the database locked by another process,
// and outbox files that are not what SQLite wrote. Whatever happens, the
// engine says so in the words the user sees, keeps trying, and once the
// fault is gone the delivery reaches the service exactly once.

#include <windows.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "core/base/data_protection.h"
#include "core/base/system_calls.h"
#include "core/base/win_handles.h"
#include "core/recording/uploader.h"
#include "faults_sqlite_vfs.h"
#include "support/engine_harness.h"

namespace haulwyn::testing {
namespace {

namespace fs = std::filesystem;
using ui::CollectorStatus;

const std::wstring kSaveFailed = L"Could not save telemetry";
const std::wstring kStorageFailed = L"Could not open offline storage.";

// outbox_lock_holder in a process of its own, holding the write lock of the
// file until released.
class LockHolder {
public:
    explicit LockHolder(const fs::path& database) {
        const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter_);
        const std::wstring readyName = L"Local\\HaulwynFaultLockReady_" + tag;
        const std::wstring releaseName = L"Local\\HaulwynFaultLockRelease_" + tag;
        ready_.reset(CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
        release_.reset(CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str()));
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const fs::path holder = fs::path(self).parent_path() / L"outbox_lock_holder.exe";
        std::wstring command =
            L"\"" + holder.wstring() + L"\" \"" + database.wstring() + L"\" " + readyName + L" " + releaseName;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return;
        win::KernelHandle(process.hThread);  // closed at once: only the process is waited on
        process_.reset(process.hProcess);
        HANDLE waitFor[] = {ready_.get(), process_.get()};
        locked_ = WaitForMultipleObjects(2, waitFor, FALSE, static_cast<DWORD>(kBound.count())) == WAIT_OBJECT_0;
    }
    ~LockHolder() { release(); }
    bool locked() const { return locked_; }
    void release() {
        SetEvent(release_.get());
        if (process_) WaitForSingleObject(process_.get(), static_cast<DWORD>(kBound.count()));
    }

private:
    static inline int counter_ = 0;
    win::KernelHandle ready_;
    win::KernelHandle release_;
    win::KernelHandle process_;
    bool locked_ = false;
};

class StorageFaultTest : public EngineTest {
public:
    StorageFaultScope faults;
};

// A fault that holds up the write of the batch with the delivery.
struct WriteFault {
    const char* name;
    std::function<std::shared_ptr<void>(StorageFaultTest&)> begin;  // the fault lasts while the handle lives
    // The driver signs in again during the retries: the run ends the way a
    // storage failure ends it, and the next run finds the delivery again in
    // the game's ring, from the checkpoint the failed write never moved.
    bool signInAgain = false;
};

void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }

class FaultDuringTheDeliveryWrite : public StorageFaultTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FaultDuringTheDeliveryWrite, IsShownRetriedAndTheDeliveryArrivesOnce) {
    startRecordingAJob();
    std::shared_ptr<void> fault = GetParam().begin(*this);
    ASSERT_TRUE(fault);
    drive.deliver();
    ASSERT_TRUE(driveUntil([&](const auto& s) { return s.message == kSaveFailed; }, kBound));
    EXPECT_EQ(snapshot().status, code(CollectorStatus::Offline));
    // The write is retried every poll interval while the fault lasts; the
    // delivery is held in memory, not dropped.
    // (A locked write waits out the 3 s busy time-out on every try, and may
    // wait as long again for the uploader's own locked statement.)
    const std::uint64_t before = publishes();
    EXPECT_TRUE(driveUntil([&](const auto&) { return publishes() > before; }, kBound));
    EXPECT_EQ(snapshot().message, kSaveFailed);
    EXPECT_EQ(countOf("job_delivered"), 0u);
    if (GetParam().signInAgain) {
        collector.refreshAuth();
        ASSERT_TRUE(driveUntil([&](const auto& s) { return s.message == kStorageFailed; }, kBound));
        driveFor(500ms);
    }

    fault.reset();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_delivered"); }, kBound));
    EXPECT_TRUE(driveUntil([&](const auto& s) { return s.message.empty(); }, kBound));
    finishAndSync();
    collector.stop();

    EXPECT_EQ(countOf("job_started"), 1u);
    EXPECT_EQ(countOf("job_delivered"), 1u);
    EXPECT_EQ(countOf("telemetry_stopped"), 1u);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
    // Unless it was ended on purpose, the run was never torn down: the write
    // was retried inside the tick.
    if (!GetParam().signInAgain) {
        EXPECT_EQ(messages.count(kStorageFailed), 0u);
    }
    EXPECT_EQ(countIn(BatchState::Ready) + countIn(BatchState::Open), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultDuringTheDeliveryWrite,
    ::testing::Values(
        WriteFault{"DiskFull",
                   [](StorageFaultTest& t) -> std::shared_ptr<void> {
                       t.faults->diskFull = true;
                       return std::shared_ptr<void>(&t, [](void*) { StorageFaults::instance().diskFull = false; });
                   }},
        WriteFault{"DiskFullThenSignInAgain",
                   [](StorageFaultTest& t) -> std::shared_ptr<void> {
                       t.faults->diskFull = true;
                       return std::shared_ptr<void>(&t, [](void*) { StorageFaults::instance().diskFull = false; });
                   },
                   true},
        WriteFault{"LockedByAnotherProcess",
                   [](StorageFaultTest& t) -> std::shared_ptr<void> {
                       auto holder = std::make_shared<LockHolder>(t.outboxFile());
                       if (!holder->locked()) return nullptr;
                       return holder;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The game closes while the disk is full: the one "telemetry_stopped" batch
// is not retried, so its failure ends the session run. The next runs keep
// failing while the open batch cannot be sealed, then carry on; everything
// recorded before the stop arrives once.
TEST_F(StorageFaultTest, DiskFullWhenTheGameClosesEndsTheRunAndTheNextRunCarriesOn) {
    startRecordingAJob();
    drive.deliver();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_delivered"); }, kBound));
    // The stop batch must be the first write the full disk meets: an active
    // tick's write would be retried in the tick for as long as the disk is
    // full. A quiet pause seals the open batch and writes nothing more.
    drive.setPaused(true);
    ASSERT_TRUE(driveUntil(
        [](const auto& s) { return s.status == code(CollectorStatus::Paused) && s.batchSamples == 0; }, kBound))
        << "waiting for the engine to see the pause with no open batch";
    faults->diskFull = true;
    drive.stopGame();
    ASSERT_TRUE(driveUntil([&](const auto& s) { return s.message == kStorageFailed; }, kBound));
    EXPECT_EQ(snapshot().status, code(CollectorStatus::Offline));
    driveFor(1s);
    EXPECT_GT(faults->refusedWrites.load(), 0);
    faults->diskFull = false;
    ASSERT_TRUE(driveUntilSynced([&] { return snapshot().signedIn && outboxDrained(); }, kBound));
    driveFor(500ms);
    collector.stop();

    EXPECT_EQ(countOf("job_started"), 1u);
    EXPECT_EQ(countOf("job_delivered"), 1u);
    // What the engine does by design: the stop batch whose write failed is
    // not written again by a later run.
    EXPECT_EQ(countOf("telemetry_stopped"), 0u);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
    EXPECT_EQ(countIn(BatchState::Ready) + countIn(BatchState::Open), 0u);
}

// The client restarts in the middle of a job and finds its outbox cannot be
// written. While it says so and tries again, the driver delivers; once the
// fault is gone the next run reads the delivery from the game's ring, from
// the checkpoint the file kept, and the job ends once, under its own id.
struct OpenFault {
    const char* name;
    std::function<std::shared_ptr<void>(StorageFaultTest&)> begin;  // the fault lasts while the handle lives
};

void PrintTo(const OpenFault& c, std::ostream* os) { *os << c.name; }

class FaultWhenTheOutboxIsOpened : public StorageFaultTest, public ::testing::WithParamInterface<OpenFault> {};

TEST_P(FaultWhenTheOutboxIsOpened, IsShownRetriedAndTheDeliveryMadeMeanwhileArrivesOnce) {
    startRecordingAJob();
    collector.stop();
    const std::size_t postsBefore = batchPostsAtService();

    std::shared_ptr<void> fault = GetParam().begin(*this);
    ASSERT_TRUE(fault);
    collector.start(options);
    ASSERT_TRUE(driveUntil([&](const auto& s) { return s.message == kStorageFailed; }, kBound));
    EXPECT_EQ(snapshot().status, code(CollectorStatus::Offline));
    drive.deliver();
    // A new session run is tried after every poll interval (a locked file
    // after its 3 s busy time-out); no uploader runs meanwhile.
    const std::uint64_t before = publishes();
    EXPECT_TRUE(driveUntil([&](const auto&) { return publishes() > before; }, kBound)) << "waiting for a new try";
    EXPECT_EQ(snapshot().message, kStorageFailed);
    EXPECT_EQ(batchPostsAtService(), postsBefore);
    EXPECT_EQ(countOf("job_delivered"), 0u);

    fault.reset();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_delivered"); }, kBound));
    finishAndSync();
    collector.stop();

    EXPECT_EQ(countOf("job_started"), 1u);
    EXPECT_EQ(countOf("job_delivered"), 1u);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultWhenTheOutboxIsOpened,
    ::testing::Values(
        // Simulated below SQLite: Wine as root ignores the read-only
        // attribute of a file and of a folder.
        OpenFault{"ReadOnly",
                  [](StorageFaultTest& t) -> std::shared_ptr<void> {
                      t.faults->readOnly = true;
                      return std::shared_ptr<void>(&t, [](void*) { StorageFaults::instance().readOnly = false; });
                  }},
        // Real: a folder stands where the file belongs (the file is moved
        // aside and comes back). The path cannot be handed back in one step,
        // and a run that finds it free makes a new file there: the engine is
        // stopped while the file comes back and started again.
        OpenFault{"FolderInPlaceOfTheFile",
                  [](StorageFaultTest& t) -> std::shared_ptr<void> {
                      const fs::path file = t.outboxFile();
                      const fs::path aside = fs::path(file) += L".aside";
                      fs::rename(file, aside);
                      fs::create_directories(file / L"x");
                      return std::shared_ptr<void>(&t, [&t, file, aside](void*) {
                          t.collector.stop();
                          std::error_code error;
                          fs::remove_all(file, error);
                          if (!error) fs::rename(aside, file, error);
                          if (error) ADD_FAILURE() << "cannot put the outbox back: " << error.message();
                          t.collector.start(t.options);
                      });
                  }},
        // Real: another process holds the write lock.
        OpenFault{"LockedByAnotherProcess",
                  [](StorageFaultTest& t) -> std::shared_ptr<void> {
                      auto holder = std::make_shared<LockHolder>(t.outboxFile());
                      if (!holder->locked()) return nullptr;
                      return holder;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Outbox files that SQLite did not write that way. The engine sets such a
// file aside (kept for recovery; byte for byte when the damage shows before
// it is opened) and records into a new one: nothing after the damage is lost.
struct DamagedFile {
    const char* name;
    std::function<std::string(StorageFaultTest&)> make;  // the bytes of the file
    // Found before the file is opened (header, schema, length). Damage
    // further in is found when a statement meets it: that run ends, and the
    // next sets the file aside as that run left it.
    bool foundOnOpen = true;
};

// A real outbox of this account with many rows, folded into one file.
std::string healthyOutboxBytes(StorageFaultTest& t) {
    {
        Outbox outbox(t.outboxFile());
        for (int i = 0; i < 40; ++i) {
            const std::string id = "old-" + std::to_string(i);
            outbox.put(t.session.scope(), id,
                       R"({"clientBatchId":")" + id + R"(","samples":[")" + std::string(1500, 's') + R"("]})", i % 2 == 0,
                       Checkpoint{"ets2", "", static_cast<std::uint32_t>(i)});
        }
    }  // the last connection folds the log into the file
    const std::string bytes = fileBytes(t.outboxFile());
    std::error_code ignored;
    fs::remove(t.outboxFile(), ignored);
    fs::remove(fs::path(t.outboxFile()) += L"-wal", ignored);
    fs::remove(fs::path(t.outboxFile()) += L"-shm", ignored);
    return bytes;
}

void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

class DamagedOutboxFile : public StorageFaultTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedOutboxFile, IsSetAsideAndRecordingGoesOnInANewFile) {
    const std::string damaged = GetParam().make(*this);
    fs::create_directories(data.dataFolder());
    writeBytes(outboxFile(), damaged);

    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("telemetry_started"); }, kBound))
        << "last message: " << std::string(snapshot().message.begin(), snapshot().message.end());
    drive.offerJob();
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_started"); }, kBound));
    deliverAndSync();
    finishAndSync();
    collector.stop();
    EXPECT_EQ(countOf("job_delivered"), 1u);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(data.dataFolder()))
        if (const std::wstring name = entry.path().filename().wstring();
            name.starts_with(L"outbox.sqlite3.damaged-") && !name.ends_with(L"-wal") && !name.ends_with(L"-shm"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    if (GetParam().foundOnOpen) {
        EXPECT_EQ(fileBytes(aside[0]), damaged);
    } else {
        EXPECT_EQ(messages.count(L"Could not open offline storage."), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedOutboxFile,
    ::testing::Values(
        DamagedFile{"RandomBytes",
                    [](StorageFaultTest&) {
                        std::mt19937 random(9);
                        std::string bytes(3 * 4096 + 123, '\0');
                        for (char& b : bytes) b = static_cast<char>(random());
                        return bytes;
                    }},
        DamagedFile{"TruncatedMidPage",
                    [](StorageFaultTest& t) {
                        const std::string whole = healthyOutboxBytes(t);
                        return whole.substr(0, whole.size() / 2 + 1000);
                    }},
        DamagedFile{"PagesOverwrittenWithGarbage",
                    [](StorageFaultTest& t) {
                        std::string whole = healthyOutboxBytes(t);
                        std::mt19937 random(11);
                        // Every page but the first (the schema) gets garbage.
                        for (std::size_t i = 4096; i < whole.size(); ++i) whole[i] = static_cast<char>(random());
                        return whole;
                    },
                    false},
        DamagedFile{"HeaderZeroed",
                    [](StorageFaultTest& t) {
                        std::string whole = healthyOutboxBytes(t);
                        std::fill(whole.begin(), whole.begin() + 100, '\0');
                        return whole;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Deliveries queued while the service could not be reached, then a damaged
// page in the file (an index page: the rows themselves can still be read).
// The rows come over into the new file with their batch ids, and every
// queued batch arrives once; the damaged file stays aside.
TEST_F(StorageFaultTest, ADamagedOutboxKeepsItsQueuedDeliveries) {
    service.failAccountChecks(1'000'000, 503);
    collector.start(options);
    drive.startGame();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.telemetryActive && s.signedIn; }, 10s));
    drive.offerJob();
    driveFor(600ms);
    drive.deliver();
    driveFor(300ms);
    drive.stopGame();
    driveFor(300ms);
    collector.stop();
    EXPECT_TRUE(service.batches().empty());
    const std::uint64_t queued = countIn(BatchState::Ready);
    ASSERT_GE(queued, 4u);

    std::string bytes = fileBytes(outboxFile());
    int page = 0;
    {
        Outbox outbox(outboxFile());
        Outbox::Statement root(outbox.db.get(), "SELECT rootpage FROM sqlite_master WHERE name='by_owner'");
        ASSERT_TRUE(root.next());
        page = static_cast<int>(root.int64(0));
    }
    bytes = fileBytes(outboxFile());  // folded by the last connection
    ASSERT_GT(page, 1);
    std::mt19937 random(13);
    for (std::size_t i = 0; i < 4096; ++i) bytes[(page - 1) * 4096u + i] = static_cast<char>(random());
    writeBytes(outboxFile(), bytes);

    service.clearFailures();
    collector.start(options);
    ASSERT_TRUE(driveUntilSynced(
        [&] { return serviceHas("telemetry_stopped") && snapshot().signedIn && snapshot().queuedBatches == 0; }, 30s));
    collector.stop();
    EXPECT_EQ(service.batches().size(), queued);
    EXPECT_EQ(countOf("job_started"), 1u);
    EXPECT_EQ(countOf("job_delivered"), 1u);
    EXPECT_EQ(countOf("telemetry_stopped"), 1u);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
    EXPECT_EQ(countIn(BatchState::Ready) + countIn(BatchState::Open) + countIn(BatchState::Rejected), 0u);
    std::size_t aside = 0;
    for (const auto& entry : fs::directory_iterator(data.dataFolder()))
        if (const std::wstring name = entry.path().filename().wstring();
            name.starts_with(L"outbox.sqlite3.damaged-") && !name.ends_with(L"-wal") && !name.ends_with(L"-shm"))
            aside += fileBytes(entry.path()) == bytes;
    EXPECT_EQ(aside, 1u);
}

// The same damage in the middle of a job: the job's checkpoint is gone with
// the file, so the engine takes the job up again under a new id (not seen
// from its start), and the delivery still arrives, once.
TEST_F(StorageFaultTest, ADeliveryAfterTheOutboxWasDamagedMidJobArrives) {
    startRecordingAJob();
    collector.stop();
    std::mt19937 random(9);
    std::string bytes(3 * 4096, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    writeBytes(outboxFile(), bytes);
    std::error_code ignored;
    fs::remove(fs::path(outboxFile()) += L"-wal", ignored);
    fs::remove(fs::path(outboxFile()) += L"-shm", ignored);

    collector.start(options);
    ASSERT_TRUE(driveUntilSynced([&] { return countOf("job_started") == 2; }, kBound));
    deliverAndSync();
    finishAndSync();
    collector.stop();
    EXPECT_EQ(countOf("job_delivered"), 1u);
    expectEachBatchAndEventOnce();
    const auto jobs = nlohmann::json::parse(service.jobsJson())["jobs"];
    std::size_t delivered = 0;
    for (const auto& job : jobs) delivered += job["lifecycleStatus"] == "delivered";
    EXPECT_EQ(delivered, 1u) << jobs.dump();
}

// Garbage in the log and index files beside a good outbox (what a crash of
// the disk, not of the program, may leave): SQLite's own checks throw them
// away, the batch the file holds goes out and recording carries on.
TEST_F(StorageFaultTest, GarbageLogAndIndexFilesBesideAGoodOutboxAreIgnored) {
    {
        Outbox earlier(outboxFile());
        earlier.put(session.scope(), "left-1", R"({"clientBatchId":"left-1","game":"ets2","events":[],"samples":[]})",
                    true, Checkpoint{"ets2", "", 0});
    }
    std::mt19937 random(21);
    std::string noise(40000, '\0');
    for (char& b : noise) b = static_cast<char>(random());
    writeBytes(fs::path(outboxFile()) += L"-wal", noise.substr(0, 9000));
    writeBytes(fs::path(outboxFile()) += L"-shm", noise.substr(0, 32768));

    startRecordingAJob();
    deliverAndSync();
    finishAndSync();
    collector.stop();
    ASSERT_FALSE(service.batches().empty());
    EXPECT_EQ(service.batches().front().clientBatchId, "left-1");
    EXPECT_EQ(countOf("job_delivered"), 1u);
    expectEachBatchAndEventOnce();
    expectOneDeliveredJob();
    EXPECT_EQ(messages.count(kStorageFailed), 0u);
}

// The service accepts a batch but the full disk keeps the uploader from
// deleting its row: the batch stays ready, goes out again with the same
// clientBatchId, and the service keeps it once.
TEST(UploaderOnAFullDisk, AnAcceptedBatchThatCannotBeDeletedIsSentAgainAndKeptOnce) {
    StorageFaultScope faults;
    DataFolderScope data;
    ScopedEnvironment device{L"HAULWYN_DEVICE_ID", std::wstring(L"client-1")};
    fakes::StandinService service;
    ui::StateCell cell;
    Collector collector{&cell};
    const Session session{service.account().token, service.baseUrl(), "user-1", "service-device-1", "client-1"};
    Outbox outbox{data.dataFolder() / L"outbox.sqlite3"};
    for (const char* id : {"b1", "b2"})
        outbox.put(session.scope(), id, std::string(R"({"clientBatchId":")") + id + R"(","events":[]})", true,
                   Checkpoint{"ets2", "", 0});

    faults->diskFull = true;
    SessionRunState run(CollectorOptions{}, collector, service.baseUrl(), session, outbox);
    std::jthread uploader([&run](std::stop_token stop) { uploaderLoop(std::move(stop), run); });
    auto wait = [&](const std::function<bool()>& done) {
        return fakes::StandinService::waitUntil(
            [&] {
                collector.refreshRequested.exchange(true);  // cuts the 5 s waits short
                return done();
            },
            kBound);
    };
    ASSERT_TRUE(wait([&] { return service.duplicateBatches() >= 1; }));
    // (uploadError flips: every refreshed account check clears it, every
    // failed deletion sets it.)
    EXPECT_EQ(run.uploadedCount.load(), 0u);
    EXPECT_EQ(outbox.countBatches(session.scope(), BatchState::Ready), 2u);
    faults->diskFull = false;
    ASSERT_TRUE(wait([&] { return outbox.countBatches(session.scope(), BatchState::Ready) == 0; }));
    uploader.request_stop();
    uploader.join();

    std::vector<std::string> ids;
    for (const auto& b : service.batches()) ids.push_back(b.clientBatchId);
    EXPECT_EQ(ids, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(run.uploadedCount.load(), 2u);
    EXPECT_FALSE(run.uploadError.load());
}

// Data protection fails for a while, as it does at an autostart before the
// user's key is available: every body the uploader reads comes back empty.
// No row is at fault, so none is rejected; the rows wait, and once protection
// works again everything goes out, the delivery included. When protecting
// fails too, the delivery's write is retried until it can be protected.
std::atomic<bool> g_unprotectFails{false};
std::atomic<bool> g_protectFails{false};

// The session comes from the environment, so that the run goes on while
// protection fails (with the session file it would end at the next tick,
// and the uploader would reject rows only until then).
class DataProtectionFailing : public StorageFaultTest, public ::testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        StorageFaultTest::SetUp();
        options.useEnvironmentToken = true;
    }
    ScopedEnvironment token{L"HAULWYN_SESSION_TOKEN",
                            std::wstring(service.account().token.begin(), service.account().token.end())};
    // The table is swapped before the engine starts and put back after it
    // has stopped (TearDown): no other thread reads it meanwhile.
    DataProtectionFailing() {
        systemCalls().protect = [](std::string_view plain) {
            return g_protectFails.load() ? std::string() : detail::systemProtectText(plain);
        };
        systemCalls().unprotect = [](std::string_view base64) {
            return g_unprotectFails.load() ? std::string() : detail::systemUnprotectToken(base64);
        };
    }
    void TearDown() override {
        StorageFaultTest::TearDown();
        g_unprotectFails = false;
        g_protectFails = false;
        systemCalls() = defaultSystemCalls();
    }
};

TEST_P(DataProtectionFailing, ForAWhileRejectsNothingAndEverythingArrivesOnceItWorksAgain) {
    const bool protectToo = GetParam();
    startRecordingAJob();
    g_unprotectFails = true;
    // Batches of samples queue up unreadable behind the failing protection.
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.queuedBatches >= 3 && !s.online; }, 20s))
        << "queued " << snapshot().queuedBatches << " online " << snapshot().online << " rejected "
        << snapshot().rejectedBatches << " status " << snapshot().status;
    if (protectToo) g_protectFails = true;
    drive.deliver();
    if (protectToo) {
        ASSERT_TRUE(driveUntil([&](const auto& s) { return s.message == kSaveFailed; }, 15s));
    }
    driveFor(2s);
    EXPECT_EQ(snapshot().rejectedBatches, 0u);
    EXPECT_EQ(countOf("job_delivered"), 0u);

    g_protectFails = false;
    g_unprotectFails = false;
    ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_delivered"); }, 30s));
    finishAndSync();
    collector.stop();

    EXPECT_EQ(countIn(BatchState::Rejected), 0u);
    expectOneJobDeliveredOnce();
    EXPECT_EQ(messages.count(kStorageFailed), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, DataProtectionFailing, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "ProtectAndUnprotect" : "Unprotect"); });

// A valid file whose batch rows hold bodies that cannot be read back for
// this account: each is set aside as rejected without a request, and the
// batches behind it go out.
TEST_F(StorageFaultTest, UnreadableBatchRowsAreSetAsideAndTheDeliveryStillArrives) {
    const std::string owner = session.scope();
    std::mt19937 random(5);
    std::string noise(300, '\0');
    for (char& b : noise) b = static_cast<char>(random());
    const struct {
        const char* batch;
        std::string body;
        int state;
    } rows[] = {
        {"garbage-text", "this is not base64 at all !!!", 1},
        {"garbage-base64", detail::base64Encode(reinterpret_cast<const unsigned char*>(noise.data()), noise.size()), 1},
        {"other-owner", detail::protectText("someone else\n{\"clientBatchId\":\"other-owner\"}"), 1},
        {"owner-without-line-feed", detail::protectText(owner + "{\"clientBatchId\":\"x\"}"), 1},
        {"empty-body", "", 1},
        {"cut-protection", detail::protectText(owner + "\n{}").substr(0, 40), 0},  // open: sealed by the run
    };
    {
        Outbox outbox(outboxFile());  // the schema
        for (const auto& r : rows) {
            Outbox::Statement insert(outbox.db.get(), "INSERT INTO batches(owner,batch,body,state) VALUES(?,?,?,?)");
            insert.bind(1, owner);
            insert.bind(2, r.batch);
            insert.bind(3, r.body);
            insert.bindInt64(4, r.state);
            insert.next();
        }
    }
    startRecordingAJob();
    deliverAndSync();
    finishAndSync();
    ASSERT_TRUE(driveUntil([](const auto& s) { return s.rejectedBatches == 6; }, kBound))
        << "rejected " << snapshot().rejectedBatches;
    collector.stop();

    EXPECT_EQ(countOf("job_delivered"), 1u);
    expectOneDeliveredJob();
    for (const auto& r : service.requests())
        if (r.method == "POST") expectValidJson(r.body);  // no garbage went out
    EXPECT_EQ(countIn(BatchState::Rejected), 6u);
}

}  // namespace
}  // namespace haulwyn::testing
