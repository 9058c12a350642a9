// The update checker through the fake installer library beside this
// program, with shortened delays.
#include "setup/update_checker.h"

#include "setup_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace haulwyn::velopack {
namespace {

using namespace std::chrono_literals;
using testing::FakeLibrary;

constexpr char kFeed[] = "https://haulwyn.app/updates/stable";
// The first value is the delay before the first silent check, the second the interval between
// checks. With an hour for both, only checks a test asks for will run.
constexpr UpdateTimings kManualOnly{std::chrono::hours(1), std::chrono::hours(1)};
// The first silent check comes almost at once and the next an hour later, so a test sees exactly
// one.
constexpr UpdateTimings kSilentAtOnce{1ms, std::chrono::hours(1)};

// Waits for the condition with a generous bound: the machine is loaded.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = 30s) {
    // Taken from the steady clock, so setting the system time can't stretch or cut the wait.
    // Running out of time only returns false; the caller has to assert on the result. Conditions
    // run on the test's thread and must do their own locking.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A newline at the end of the text adds no empty last entry: "a\nb\n" gives two lines.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Compares the beginning of each line only, so "check_for_updates" counts the calls on every
// manager, whatever its handle and arguments.
std::size_t count(const std::string& log, const std::string& call) {
    std::size_t n = 0;
    for (const std::string& line : lines(log))
        if (line.rfind(call, 0) == 0) ++n;
    return n;
}

// What each notification saw, read through snapshot inside the callback.
struct Seen {
    UpdateState state;
    std::int32_t progress;
};

class Checker : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fake.loaded()) << "the fake installer library must lie beside this program";
        fake.script(FakeVelopackScript{});
        fake.clearLog();
        // Handles left over from an earlier test would spoil the counts here, so they are noticed
        // before anything starts.
        ASSERT_EQ(fake.liveHandles(), 0);
    }
    void TearDown() override {
        // Has to come first: stopping waits for the worker, and the worker can't finish while the
        // fake library still holds its call.
        fake.release();
        stopChecker();
        EXPECT_EQ(fake.liveHandles(), 0);
    }
    // Stopped while `checker` still points at it: its callbacks read it.
    void stopChecker() {
        // reset() clears the pointer before it destroys the object, so a callback still running
        // then would go through a null pointer. After stop() no callback runs any more.
        if (checker) checker->stop();
        checker.reset();
    }
    void start(UpdateTimings timings, std::string feed = kFeed) {
        stopChecker();
        // Stored in the member before start() is called, because the first notice may come at once
        // and its callback reads the member.
        checker = std::make_unique<UpdateChecker>(timings);
        checker->start(
            std::move(feed),
            [this] {
                // Taken before seenMutex is locked, so the checker is never entered with the
                // test's lock held. It also requires that the checker can be read from within its
                // own notice.
                const UpdateSnapshot now = checker->snapshot();
                std::lock_guard lock(seenMutex);
                seen.push_back({now.state, now.progress});
            },
            [this] { ++restarts; });
    }
    std::size_t notifications() {
        std::lock_guard lock(seenMutex);
        return seen.size();
    }
    std::vector<Seen> seenSoFar() {
        std::lock_guard lock(seenMutex);
        return seen;
    }
    UpdateState state() { return checker->snapshot().state; }
    // Polls, so it suits states that last. One that passes between two looks, 5 ms apart, can be
    // missed; such states are checked through `seen`.
    bool reaches(UpdateState wanted) {
        return waitFor([&] { return state() == wanted; });
    }
    // An update found through a check the user asked for.
    void offerUpdate(UpdateTimings timings = kManualOnly) {
        FakeVelopackScript found;
        // Code 0 together with a complete info is the answer that makes an offer.
        found.checkCode = 0;
        found.infoKind = 1;
        fake.script(found);
        start(timings);
        checker->checkNow();
        ASSERT_TRUE(reaches(UpdateState::UpdateAvailable));
        // The state can be visible before its notice has been delivered. Waiting for both notices,
        // Checking and UpdateAvailable, keeps a late one from mixing with what the test does next.
        ASSERT_TRUE(waitFor([&] { return notifications() >= 2; }));
    }

    FakeLibrary fake;
    // Declared before the mutex and the list its callbacks use, so it would be destroyed after
    // them. That is why TearDown stops it and doesn't leave this to the destructor.
    std::unique_ptr<UpdateChecker> checker;
    std::mutex seenMutex;
    std::vector<Seen> seen;
    // Counted from the checker's callback and read by the test's thread, hence atomic.
    std::atomic<int> restarts{0};
};

TEST_F(Checker, FindsDownloadsAndAppliesWithTheLibrarysArguments) {
    offerUpdate();
    UpdateSnapshot offered = checker->snapshot();
    EXPECT_EQ(offered.currentVersion, "1.2.3");
    EXPECT_EQ(offered.availableVersion, "1.3.0");
    EXPECT_EQ(offered.progress, 0);
    EXPECT_EQ(offered.error, "");

    FakeVelopackScript download;
    download.progressCount = 4;
    download.progress[0] = 0;
    // The steps 0, 0, 40 and 150 try the two special cases: a repeated value, which gives no new
    // notice, and one above the range, which has to show as 100.
    download.progress[1] = 0;
    download.progress[2] = 40;
    download.progress[3] = 150;
    // Reports progress from another thread than the one that called the download, so the checker's
    // progress callback can't count on its caller.
    download.progressFromOtherThread = 1;
    fake.script(download);
    checker->downloadAndApply();
    // The restart callback is the last sign of a successful run: the download is done and the
    // updater has been launched.
    ASSERT_TRUE(waitFor([&] { return restarts.load() == 1; }));
    EXPECT_EQ(state(), UpdateState::Applying);
    EXPECT_EQ(checker->snapshot().progress, 100);
    EXPECT_EQ(fake.liveHandles(), 2);  // the updater's pair stays held until stop

    // Stopped before the log is read, since the two free lines appear only then. The info has to
    // be freed before the manager it came from.
    checker->stop();
    EXPECT_EQ(lines(fake.log()), (std::vector<std::string>{
                                     "new_update_manager url=https://haulwyn.app/updates/stable options=null "
                                     "locator=null out=null",
                                     "get_current_version M1 size=64 zeroed=1",
                                     "check_for_updates M1 out=null",
                                     "download_updates M1 I1 progress=set user=set",
                                     "wait_exit_then_apply M1 target=I1.target silent=0 restart=1 args=null count=0",
                                     "free_update_info I1",
                                     "free_update_manager M1",
                                 }));
    // Checking, UpdateAvailable, then Downloading 0, 40, 100 and Applying:
    // the repeated 0 and the start value give no notice.
    const std::vector<Seen> all = seenSoFar();
    // Fatal, because the checks below read entries 0 to 5.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].state, UpdateState::Checking);
    EXPECT_EQ(all[1].state, UpdateState::UpdateAvailable);
    const std::pair<UpdateState, int> expected[] = {{UpdateState::Downloading, 0},
                                                    {UpdateState::Downloading, 40},
                                                    {UpdateState::Downloading, 100},
                                                    {UpdateState::Applying, 100}};
    for (int i = 0; i < 4; ++i) {
        // The first two notices belong to the check, so the download's notices begin at entry 2.
        EXPECT_EQ(all[2 + i].state, expected[i].first) << i;
        EXPECT_EQ(all[2 + i].progress, expected[i].second) << i;
    }
}

struct CheckCase {
    const char* name;
    // One answer of the library, used by both the user's check and the silent one. The fields
    // below say how each of them has to end.
    FakeVelopackScript script;
    UpdateState interactiveState;
    std::string interactiveError;
    // False where no manager could be made: a silent check then ends without any notice, and the
    // test has to find out in another way that it ran.
    bool silentNotifies;
    UpdateState silentState;
    std::vector<std::string> frees;  // after the check, before stop
};

// The info kinds, as the table uses them: 0 gives no info, 1 a complete one, 2 one without a
// target and 3 one without a version.
FakeVelopackScript answer(int code, int infoKind) {
    FakeVelopackScript s;
    s.checkCode = code;
    s.infoKind = infoKind;
    return s;
}

// The function's result and the handle it fills in are set apart, so they can contradict each
// other. A manager counts only when both are given, yet a handle that was filled in has to be
// freed in either case.
FakeVelopackScript noManager(int result, int fills) {
    FakeVelopackScript s;
    s.managerResult = result;
    s.managerFillsHandle = fills;
    return s;
}

FakeVelopackScript withError(FakeVelopackScript s, const char* text) {
    // The length leaves out the terminator: "feed unreachable" reports 16. The text and its
    // terminator must fit the script's buffer.
    s.lastErrorResult = std::strlen(text);
    std::strcpy(s.lastErrorText, text);
    return s;
}

std::vector<CheckCase> checkCases() {
    FakeVelopackScript errorFillsBuffer = answer(3, 0);
    // Here the message takes up all 512 characters, and the whole of it is expected back. The
    // reader must go by the size and not look for a terminator.
    errorFillsBuffer.lastErrorResult = 512;
    errorFillsBuffer.lastErrorFillsWholeBuffer = 1;
    FakeVelopackScript errorSizeWithoutText = answer(3, 0);
    // Announces 9 characters but supplies none, so the checker has to fall back to its own
    // message.
    errorSizeWithoutText.lastErrorResult = 9;
    const std::vector<std::string> managerOnly = {"free_update_manager M1"};
    const std::vector<std::string> infoThenManager = {"free_update_info I1", "free_update_manager M1"};
    // Only code 0 with a complete info makes an offer; codes 1 and 2 mean up to date, even when an
    // info comes along. Everything else fails, with the library's text if there is one and a fixed
    // text if not. The "found" row lists no frees because its pair is kept until stop.
    return {
        {"found", answer(0, 1), UpdateState::UpdateAvailable, "", true, UpdateState::UpdateAvailable, {}},
        {"code 0 without info", answer(0, 0), UpdateState::Failed, "Update check failed", true, UpdateState::Idle,
         managerOnly},
        {"code 0 without target", answer(0, 2), UpdateState::Failed, "Update check failed", true, UpdateState::Idle,
         infoThenManager},
        {"code 0 without version", answer(0, 3), UpdateState::Failed, "Update check failed", true,
         UpdateState::Idle, infoThenManager},
        {"code 1", answer(1, 0), UpdateState::UpToDate, "", true, UpdateState::UpToDate, managerOnly},
        {"code 2 with info", answer(2, 1), UpdateState::UpToDate, "", true, UpdateState::UpToDate,
         infoThenManager},
        {"code 3 with the library's text", withError(answer(3, 1), "feed unreachable"), UpdateState::Failed,
         "feed unreachable", true, UpdateState::Idle, infoThenManager},
        {"code -1", answer(-1, 0), UpdateState::Failed, "Update check failed", true, UpdateState::Idle, managerOnly},
        {"error text filling its whole buffer", errorFillsBuffer, UpdateState::Failed, std::string(512, 'e'), true,
         UpdateState::Idle, managerOnly},
        {"error size without text", errorSizeWithoutText, UpdateState::Failed, "Update check failed", true,
         UpdateState::Idle, managerOnly},
        {"no manager", noManager(0, 0), UpdateState::Failed, "Not installed via Velopack", false, UpdateState::Idle,
         {}},
        {"no manager, library text", withError(noManager(0, 0), "not installed"), UpdateState::Failed,
         "not installed", false, UpdateState::Idle, {}},
        {"true with a null handle", noManager(1, 0), UpdateState::Failed, "Not installed via Velopack", false,
         UpdateState::Idle, {}},
        {"false with a handle filled in", noManager(0, 1), UpdateState::Failed, "Not installed via Velopack", false,
         UpdateState::Idle, managerOnly},
    };
}

// Keeps the order of the log, so a comparison also shows that the info is freed before its
// manager.
std::vector<std::string> freesIn(const std::string& log) {
    std::vector<std::string> frees;
    for (const std::string& line : lines(log))
        if (line.rfind("free_", 0) == 0) frees.push_back(line);
    return frees;
}

TEST_F(Checker, EachAnswerOfAUserCheck) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        fake.script(c.script);
        fake.clearLog();
        // Needs no lock, since the checker of the previous round was stopped at the end of the
        // loop and no callback can run.
        seen.clear();
        start(kManualOnly);
        checker->checkNow();
        // A user's check gives exactly two notices: Checking, then the outcome.
        ASSERT_TRUE(waitFor([&] { return notifications() >= 2; }));
        // Stopping first lets the worker finish, so neither the state nor the log can change under
        // the checks that follow.
        checker->stop();
        const UpdateSnapshot after = checker->snapshot();
        EXPECT_EQ(after.state, c.interactiveState);
        EXPECT_EQ(after.error, c.interactiveError);
        const std::vector<Seen> all = seenSoFar();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].state, UpdateState::Checking);
        std::vector<std::string> frees = c.frees;
        // The pair of a found update was held for the offer, and the stop just above has released
        // it.
        if (c.interactiveState == UpdateState::UpdateAvailable) frees = {"free_update_info I1", "free_update_manager M1"};
        EXPECT_EQ(freesIn(fake.log()), frees);
        EXPECT_EQ(fake.liveHandles(), 0);
        stopChecker();
    }
}

TEST_F(Checker, EachAnswerOfASilentCheck) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        fake.script(c.script);
        fake.clearLog();
        seen.clear();
        start(kSilentAtOnce);
        if (c.silentNotifies) {
            ASSERT_TRUE(waitFor([&] { return notifications() >= 1; }));
        } else {
            // Without a manager there is no notice to wait for. The request for the library's
            // error text is the trace such a check leaves, and stop() then lets it run to its end.
            ASSERT_TRUE(waitFor([&] { return count(fake.log(), "get_last_error") >= 1; }));
        }
        checker->stop();
        const UpdateSnapshot after = checker->snapshot();
        EXPECT_EQ(after.state, c.silentState);
        EXPECT_EQ(after.error, "");  // a silent check never shows a failure
        EXPECT_EQ(notifications(), c.silentNotifies ? 1u : 0u);
        // A check nobody asked for doesn't show that it is running; its only notice comes at the
        // end.
        for (const Seen& s : seenSoFar()) EXPECT_NE(s.state, UpdateState::Checking);
        std::vector<std::string> frees = c.frees;
        // As in the user's check, the offered pair is freed by stop and therefore missing from the
        // table.
        if (c.silentState == UpdateState::UpdateAvailable) frees = {"free_update_info I1", "free_update_manager M1"};
        EXPECT_EQ(freesIn(fake.log()), frees);
        EXPECT_EQ(fake.liveHandles(), 0);
        stopChecker();
    }
}

TEST_F(Checker, InstalledVersionFromTheLibraryOrOurOwn) {
    struct Case {
        std::uint64_t result;
        const char* text;
        int fillsWholeBuffer;
        std::string expected;
    };
    // A size of 0 makes the text worthless even if it is there, and a size without text is no
    // better; both give the program's own version, 0.2.0. The last row fills all 64 characters,
    // leaving no room for a terminator, and has to come back complete.
    const Case cases[] = {
        {5, "1.2.3", 0, "1.2.3"},
        {0, "1.2.3", 0, "0.2.0"},
        {4, "", 0, "0.2.0"},
        {64, "", 1, std::string(64, 'v')},
    };
    for (const Case& c : cases) {
        FakeVelopackScript s;
        s.versionResult = c.result;
        std::strcpy(s.versionText, c.text);
        s.versionFillsWholeBuffer = c.fillsWholeBuffer;
        fake.script(s);
        seen.clear();
        start(kManualOnly);
        checker->checkNow();
        ASSERT_TRUE(waitFor([&] { return notifications() >= 2; }));
        EXPECT_EQ(checker->snapshot().currentVersion, c.expected);
        stopChecker();
    }
}

TEST_F(Checker, SilentCheckKeepsTheOfferAndUsersCheckEndsUpToDate) {
    // The user's check comes long before the first delay of an hour has passed. After it the
    // interval counts, so the next silent check follows 1.5 seconds later.
    offerUpdate({std::chrono::hours(1), 1500ms});
    fake.script(answer(1, 0));
    // The timer's check 1.5 s later finds nothing and keeps the offer.
    ASSERT_TRUE(waitFor([&] { return count(fake.log(), "check_for_updates") == 2 && notifications() >= 3; }));
    EXPECT_EQ(state(), UpdateState::UpdateAvailable);
    EXPECT_EQ(checker->snapshot().availableVersion, "1.3.0");
    EXPECT_EQ(fake.liveHandles(), 2);
    checker->checkNow();
    ASSERT_TRUE(reaches(UpdateState::UpToDate));
    // The held pair stays until stop, but is no longer offered.
    checker->downloadAndApply();
    // Nothing is expected to happen, and that can't be waited for. The pause gives a download
    // started by mistake the time to reach the log.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(count(fake.log(), "download_updates"), 0u);
    EXPECT_EQ(checker->snapshot().availableVersion, "1.3.0");
}

TEST_F(Checker, ALaterFoundUpdateReplacesThePairInfoFirst) {
    offerUpdate();
    FakeVelopackScript again = answer(0, 1);
    std::strcpy(again.releaseVersion, "1.4.0");
    fake.script(again);
    // Cleared after the offer, so the frees found below can only come from the replacement.
    fake.clearLog();
    checker->checkNow();
    ASSERT_TRUE(waitFor([&] { return checker->snapshot().availableVersion == "1.4.0"; }));
    // I1 and M1 are the old pair. They go once the new update has been found, and the new pair
    // takes their place, which leaves two handles in use.
    EXPECT_EQ(freesIn(fake.log()), (std::vector<std::string>{"free_update_info I1", "free_update_manager M1"}));
    EXPECT_EQ(fake.liveHandles(), 2);
}

TEST_F(Checker, FailedDownloadOrLaunchIsShownAndNotOfferedAgain) {
    struct Case {
        // For both results 1 means success and 0 failure. A row with a failed download never gets
        // as far as the launch.
        int downloadResult;
        int applyResult;
        const char* libraryText;
        std::string expected;
    };
    // The library's own text wins when there is one; otherwise the message says which of the two
    // steps failed.
    const Case cases[] = {
        {0, 1, "", "Download failed"},
        {0, 1, "disk full", "disk full"},
        {1, 0, "", "Failed to launch updater"},
    };
    for (const Case& c : cases) {
        offerUpdate();
        FakeVelopackScript s;
        s.downloadResult = c.downloadResult;
        s.applyResult = c.applyResult;
        if (*c.libraryText) s = withError(s, c.libraryText);
        s.downloadResult = c.downloadResult;
        s.applyResult = c.applyResult;
        fake.script(s);
        checker->downloadAndApply();
        ASSERT_TRUE(reaches(UpdateState::Failed));
        EXPECT_EQ(checker->snapshot().error, c.expected);
        EXPECT_EQ(restarts.load(), 0);
        // The state is now Failed, which offers nothing, so the second request must be dropped
        // although the pair is still held.
        checker->downloadAndApply();
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(count(fake.log(), "download_updates"), 1u);
        EXPECT_EQ(fake.liveHandles(), 2);
        stopChecker();
        EXPECT_EQ(fake.liveHandles(), 0);
        // Cleared only after the stop, which writes its frees to the log. The next round counts
        // downloads from zero and waits for two notices of its own.
        fake.clearLog();
        seen.clear();
    }
}

TEST_F(Checker, NothingRunsBeforeStartOrAfterStop) {
    // Uses the shortest delay, so if a timer ran without start() its check would soon show up in
    // the log.
    UpdateChecker idle(kSilentAtOnce);
    idle.checkNow();
    idle.downloadAndApply();
    idle.stop();
    // Stopping twice, or without ever having started, must be harmless.
    idle.stop();
    EXPECT_EQ(idle.snapshot().state, UpdateState::Idle);
    EXPECT_EQ(idle.snapshot().currentVersion, "0.2.0");

    start(kManualOnly);
    checker->stop();  // within the first delay: no check at all
    checker->checkNow();
    std::this_thread::sleep_for(300ms);
    // The log is empty for both checkers: the one that was never started and the one stopped
    // within its first delay.
    EXPECT_EQ(fake.log(), "");
    EXPECT_EQ(notifications(), 0u);
}

TEST_F(Checker, SecondStartWhileRunningIsIgnored) {
    start(kManualOnly);
    std::atomic<int> otherCalls{0};
    // Comes with another feed and other callbacks, and none of them may replace those of the
    // running checker.
    checker->start("https://other.example/updates/stable", [&] { ++otherCalls; }, [&] { ++otherCalls; });
    checker->checkNow();
    ASSERT_TRUE(waitFor([&] { return notifications() >= 2; }));
    EXPECT_EQ(otherCalls.load(), 0);
    // The feed is part of the compared beginning, so this also shows which of the two was used.
    EXPECT_EQ(count(fake.log(), "new_update_manager url=https://haulwyn.app/updates/stable"), 1u);
}

TEST_F(Checker, UserChecksDuringASilentOneRunOnceRightAfterIt) {
    FakeVelopackScript held = answer(1, 0);
    // Makes the fake library stay inside its check until release(), which gives the test a fixed
    // moment to act while the worker is busy.
    held.holdInCheck = 1;
    fake.script(held);
    start(kSilentAtOnce);
    ASSERT_TRUE(waitFor([&] { return fake.heldCalls() == 1; }));
    // The silent check does not show Checking, so the user may ask; twice
    // before the worker is free gives one check.
    EXPECT_EQ(state(), UpdateState::Idle);
    checker->checkNow();
    checker->checkNow();
    EXPECT_EQ(checker->snapshot().state, UpdateState::Idle);  // snapshot never waits for the library
    fake.release();
    // Three notices: one at the end of the silent check, then Checking and UpToDate from the
    // user's. Two requests became one check because they are remembered as a wish, not counted.
    ASSERT_TRUE(waitFor([&] { return count(fake.log(), "check_for_updates") == 2 && notifications() >= 3; }));
    // Time for a third check to show, should both requests have been kept.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(count(fake.log(), "check_for_updates"), 2u);
    EXPECT_EQ(state(), UpdateState::UpToDate);
}

TEST_F(Checker, UserCheckIsRefusedWhileCheckingOrDownloading) {
    FakeVelopackScript held = answer(0, 1);
    held.holdInCheck = 1;
    fake.script(held);
    start(kManualOnly);
    checker->checkNow();
    ASSERT_TRUE(waitFor([&] { return fake.heldCalls() == 1; }));
    EXPECT_EQ(state(), UpdateState::Checking);
    // In contrast to a silent check, a visible one turns further requests away: neither this one
    // nor the download below is kept for later.
    checker->checkNow();
    checker->downloadAndApply();
    fake.release();
    ASSERT_TRUE(reaches(UpdateState::UpdateAvailable));

    FakeVelopackScript slowDownload;
    // Holds the worker inside the download, so the state stays Downloading until release().
    slowDownload.holdInDownload = 1;
    fake.script(slowDownload);
    checker->downloadAndApply();
    ASSERT_TRUE(waitFor([&] { return fake.heldCalls() == 1; }));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(checker->snapshot().state, UpdateState::Downloading);
    // The library holds its call until the release below, so a snapshot that waited for it would
    // not come back. The bound is wide to allow for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    checker->checkNow();
    checker->downloadAndApply();
    fake.release();
    ASSERT_TRUE(waitFor([&] { return restarts.load() == 1; }));
    std::this_thread::sleep_for(300ms);
    // One of each, checked after a pause: requests made at the wrong time were dropped, not run
    // later.
    EXPECT_EQ(count(fake.log(), "check_for_updates"), 1u);
    EXPECT_EQ(count(fake.log(), "download_updates"), 1u);
}

TEST_F(Checker, NoCheckRunsAfterTheUpdaterWasLaunched) {
    offerUpdate({std::chrono::hours(1), 300ms});
    // Hold the timer's check while the offer stands, then ask for a check
    // and for the update: the apply goes first and launches the updater.
    FakeVelopackScript held = answer(1, 0);
    // Both requests have to be waiting when the worker becomes free, because the test is about
    // which of them it takes first.
    held.holdInCheck = 1;
    fake.script(held);
    ASSERT_TRUE(waitFor([&] { return fake.heldCalls() == 1; }));
    checker->checkNow();
    checker->downloadAndApply();
    fake.release();
    ASSERT_TRUE(waitFor([&] { return restarts.load() == 1; }));
    // Well past several intervals: neither the pending check nor the timer
    // may run, and the pair handed to the updater stays held.
    std::this_thread::sleep_for(1500ms);
    // The two are the check that made the offer and the held one from the timer.
    EXPECT_EQ(count(fake.log(), "check_for_updates"), 2u);
    EXPECT_EQ(state(), UpdateState::Applying);
    EXPECT_EQ(fake.liveHandles(), 2);
    // The held check worked with a manager of its own, M2, and gave it back after finding nothing.
    // M1 and its info went to the updater and must not be freed before stop.
    EXPECT_EQ(freesIn(fake.log()), (std::vector<std::string>{"free_update_manager M2"}));
    checker->stop();
    EXPECT_EQ(fake.liveHandles(), 0);
}

TEST_F(Checker, SilentChecksFollowTheDelays) {
    // Each silent check notifies at its end; the next one is due a full
    // interval after that.
    std::mutex timesMutex;
    std::vector<std::chrono::steady_clock::time_point> ends;
    // Taken before the checker starts, so the measured time can't come out shorter than the real
    // delay.
    const auto started = std::chrono::steady_clock::now();
    checker = std::make_unique<UpdateChecker>(UpdateTimings{400ms, 400ms});
    checker->start(
        kFeed,
        [&] {
            std::lock_guard lock(timesMutex);
            ends.push_back(std::chrono::steady_clock::now());
        },
        [] {});
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(timesMutex);
        return ends.size() >= 3;
    }));
    // Has to come before the lock is taken again: stopping waits for the worker, and the worker's
    // callback needs the same mutex.
    checker->stop();
    std::lock_guard lock(timesMutex);
    EXPECT_GE(ends[0] - started, 400ms);
    EXPECT_GE(ends[1] - ends[0], 400ms);
    EXPECT_GE(ends[2] - ends[1], 400ms);
    // A fourth check may have ended before the stop, so the log is compared with the number of
    // notices instead of a fixed 3.
    EXPECT_EQ(count(fake.log(), "check_for_updates"), ends.size());
}

TEST_F(Checker, UsersCheckReplacesTheFirstSilentOne) {
    // The first silent check would be due after 1.5 seconds, leaving the user's check time to come
    // first.
    start({1500ms, std::chrono::hours(1)});
    checker->checkNow();
    ASSERT_TRUE(waitFor([&] { return notifications() >= 2; }));
    EXPECT_EQ(count(fake.log(), "check_for_updates"), 1u);
    std::this_thread::sleep_for(2500ms);  // past the first silent check's time
    // The user's check started the hour-long interval anew, so the check due after 1.5 seconds has
    // been dropped.
    EXPECT_EQ(count(fake.log(), "check_for_updates"), 1u);
}

TEST_F(Checker, FeedThatIsNotHttpsIsNeverHandedToTheLibrary) {
    start(kManualOnly, "http://haulwyn.app/updates/stable");
    checker->checkNow();
    ASSERT_TRUE(reaches(UpdateState::Failed));
    // A user who asked gets to see the refusal; the silent check below meets the same one and
    // stays Idle.
    EXPECT_EQ(checker->snapshot().error, "Update feed is not https");
    stopChecker();
    start(kSilentAtOnce, "http://haulwyn.app/updates/stable");
    std::this_thread::sleep_for(300ms);
    checker->stop();
    EXPECT_EQ(state(), UpdateState::Idle);
    // The log covers both runs, as it isn't cleared between them.
    EXPECT_EQ(count(fake.log(), "new_update_manager"), 0u);
}

}  // namespace
}  // namespace haulwyn::velopack
