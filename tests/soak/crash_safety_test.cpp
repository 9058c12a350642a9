// Crash safety of the recording engine: the scripted game session plays
// through the real plug-in in a game process of its own, the engine records
// it in another process, and this test kills the engine with
// TerminateProcess at pseudo-random moments across the whole session
// (seeded; the seed is printed, HAULWYN_SOAK_SEED repeats a run), starting
// it again each time on the same data folder: at any age, after its first
// tick, and in the middle of an upload (held by a relay before the service
// sees it, or after the service has stored it). The game is killed twice in
// the middle of a job and started again on that job: once while the engine
// runs on, once together with the engine, which then comes back after the
// game. It is killed a third time, with the engine, and comes back straight
// onto the next job (the one it left stays unfinished, and the next must not
// take its id). Once it closes right after a delivery, within a millisecond,
// and starts again. At the end the engine drains its queue, and the stand-in service must
// hold every job start, delivery, cancellation and gameplay event exactly
// once and in order, every batch the outbox ever showed, and the outbox no
// batch at all.
//
// What the engine cannot know is kept out of the kill pattern on purpose:
// the engine is never down for a whole job (a job whose start and end both
// pass while no engine runs is never seen); it has read the block shortly
// before the game dies (ring records a crashing game pushed after the last
// read go with its block); and it is back before a new block's ring count
// has reached the cursor it kept (such a count cannot be told from the old
// block's).
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/base/utf16.h"
#include "core/base/win_handles.h"
#include "core/service/session.h"
#include "fakes/standin_service.h"
#include "reply_gate.h"
#include "soak_script.h"

namespace haulwyn {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kPollMs = 100;
constexpr int kFrameMs = 20;
constexpr int kKillsWhileDraining = 3;
constexpr auto kSessionTimeout = 420s;

// When one life of the engine ends. A life may end before the engine has
// ticked at all, but never more than two in a row: the third waits for a
// tick, so the engine is never down for long.
struct KillPlan {
    enum Kind { AtAge, AfterTick, UploadUnheard, UploadUnanswered } kind = AtAge;
    std::chrono::milliseconds delay{};  // AtAge: from the process start; else from the first tick
};

class KillPlanner {
public:
    explicit KillPlanner(std::uint64_t seed) : random_(seed) {}

    KillPlan next() {
        KillPlan plan;
        const int pick = shortLives_ >= 2 ? 100 : percent(random_);
        if (pick < 35) {
            plan.kind = KillPlan::AtAge;
            plan.delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 1500)(random_));
            ++shortLives_;
        } else if (pick < 75 || pick == 100) {
            plan.kind = KillPlan::AfterTick;
            plan.delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 2500)(random_));
            shortLives_ = 0;
        } else {
            // In the middle of an upload: before the service has seen the
            // batch, or after it has stored it but before the engine hears
            // so. Either way the next engine must upload it (again).
            plan.kind = pick < 88 ? KillPlan::UploadUnheard : KillPlan::UploadUnanswered;
            shortLives_ = 0;
        }
        return plan;
    }
    std::chrono::milliseconds gameKillDelay() {
        return std::chrono::milliseconds(std::uniform_int_distribution<int>(1000, 2500)(random_));
    }

private:
    std::mt19937_64 random_;
    std::uniform_int_distribution<int> percent{0, 99};
    int shortLives_ = 0;
};

std::filesystem::path programFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, n)).parent_path();
}

// One child program; its output goes where the child sends it.
class Child {
public:
    bool start(const std::wstring& commandLine) {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::wstring line = commandLine;
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        const win::KernelHandle thread(pi.hThread);
        process_ = win::KernelHandle(pi.hProcess);
        startedAt_ = Clock::now();
        return true;
    }
    bool running() const { return process_.get() && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }
    bool started() const { return process_.get() != nullptr; }
    Clock::duration age() const { return Clock::now() - startedAt_; }
    // Ends it at once, wherever it is, and waits until it has gone.
    void kill() {
        if (!process_.get()) return;
        TerminateProcess(process_.get(), 99);
        WaitForSingleObject(process_.get(), 30000);
    }
    // Waits for it to end by itself; its exit code, or nullopt on time-out.
    std::optional<DWORD> wait(DWORD ms) {
        if (WaitForSingleObject(process_.get(), ms) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }
    void forget() { process_.reset(); }

private:
    win::KernelHandle process_;
    Clock::time_point startedAt_{};
};

std::wstring quoted(const std::filesystem::path& p) { return L"\"" + p.wstring() + L"\""; }

// The outbox file, opened read-only while or after the engine runs.
struct OutboxCounts {
    bool opened = false;
    long long total = -1;
    long long rejected = -1;
    std::string checkpoint;
    std::set<std::string> batchIds;  // every batch in the file, whatever its state
};

OutboxCounts readOutbox(const std::filesystem::path& file) {
    OutboxCounts counts;
    if (!std::filesystem::exists(file)) return counts;
    sqlite3* db = nullptr;
    const std::string name = narrowUtf8(file.wstring());
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        if (db) sqlite3_close(db);
        return counts;
    }
    sqlite3_busy_timeout(db, 3000);
    auto single = [db](const char* sql) -> long long {
        sqlite3_stmt* stmt = nullptr;
        long long value = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    };
    counts.total = single("SELECT count(*) FROM batches");
    counts.rejected = single("SELECT count(*) FROM batches WHERE state=2");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT batch FROM batches", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            if (const auto* id = sqlite3_column_text(stmt, 0)) counts.batchIds.insert(reinterpret_cast<const char*>(id));
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT game,job,cursor FROM checkpoints", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* game = sqlite3_column_text(stmt, 0);
            const auto* job = sqlite3_column_text(stmt, 1);
            counts.checkpoint += std::string("game=") + (game ? reinterpret_cast<const char*>(game) : "") +
                                 " job=" + (job ? reinterpret_cast<const char*>(job) : "") +
                                 " cursor=" + std::to_string(sqlite3_column_int64(stmt, 2)) + " ";
        }
    }
    sqlite3_finalize(stmt);
    counts.opened = counts.total >= 0;
    sqlite3_close(db);
    return counts;
}

struct ReceivedEvent {
    std::string type;
    std::string eventId;
    std::string clientJobId;
    std::string cargoId;
    std::string batchId;
};

std::string clientBatchIdOf(const std::string& body) {
    try {
        return json::parse(body).value("clientBatchId", std::string());
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<ReceivedEvent> receivedEvents(const fakes::StandinService& service) {
    std::vector<ReceivedEvent> all;
    for (const fakes::ReceivedBatch& batch : service.batches()) {
        const json doc = json::parse(batch.body);
        for (const json& e : doc.at("events")) {
            ReceivedEvent r;
            r.type = e.value("type", std::string());
            r.eventId = e.value("eventId", std::string());
            r.clientJobId = e.value("clientJobId", std::string());
            if (e.contains("payload") && e["payload"].is_object() && e["payload"].contains("job"))
                r.cargoId = e["payload"]["job"].value("cargoId", std::string());
            r.batchId = batch.clientBatchId;
            all.push_back(std::move(r));
        }
    }
    return all;
}

std::string tail(const std::filesystem::path& file, std::size_t lines) {
    const CFile f(_wfopen(file.c_str(), L"rb"));
    if (!f) return "(no log)\n";
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0;) text.append(buffer, n);
    std::size_t at = text.size();
    for (std::size_t i = 0; i <= lines && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        folder_ = std::filesystem::path(temp) / (L"haulwyn-soak-" + std::to_wstring(GetCurrentProcessId()));
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        std::filesystem::create_directories(folder_);
        // Inherited by the engine and the game: one data folder for every
        // engine run.
        SetEnvironmentVariableW(L"LOCALAPPDATA", folder_.c_str());
        SetEnvironmentVariableW(L"HAULWYN_DEVICE_ID", L"soak-device");
        // Named events between this test and its programs, one set per test process.
        const std::wstring suffix = L"-" + std::to_wstring(GetCurrentProcessId());
        stopName_ = L"Local\\HaulwynSoakStop" + suffix;
        tickedName_ = L"Local\\HaulwynSoakTicked" + suffix;
        halfwayName_ = L"Local\\HaulwynSoakHalfway" + suffix;
        pushedName_ = L"Local\\HaulwynSoakPushed" + suffix;
        closingName_ = L"Local\\HaulwynSoakClosing" + suffix;
        goName_ = L"Local\\HaulwynSoakGo" + suffix;
        publishedName_ = L"Local\\HaulwynSoakPublished" + suffix;
        stopEvent_ = win::KernelHandle(CreateEventW(nullptr, TRUE, FALSE, stopName_.c_str()));
        tickedEvent_ = win::KernelHandle(CreateEventW(nullptr, TRUE, FALSE, tickedName_.c_str()));
        halfwayEvent_ = win::KernelHandle(CreateEventW(nullptr, FALSE, FALSE, halfwayName_.c_str()));
        pushedEvent_ = win::KernelHandle(CreateEventW(nullptr, FALSE, FALSE, pushedName_.c_str()));
        closingEvent_ = win::KernelHandle(CreateEventW(nullptr, FALSE, FALSE, closingName_.c_str()));
        goEvent_ = win::KernelHandle(CreateEventW(nullptr, FALSE, FALSE, goName_.c_str()));
        published_ = win::KernelHandle(CreateSemaphoreW(nullptr, 0, 1 << 30, publishedName_.c_str()));
        ASSERT_TRUE(stopEvent_.get() && halfwayEvent_.get() && tickedEvent_.get() && pushedEvent_.get() &&
                    closingEvent_.get() && goEvent_.get() && published_.get());

        const Session session{service_.account().token, gate_.baseUrl(), service_.account().userId,
                              service_.account().deviceId, "soak-device"};
        ASSERT_TRUE(saveSession(session));

        const std::filesystem::path bin = programFolder();
        engineExe_ = bin / L"soak_engine_host.exe";
        gameExe_ = bin / L"soak" / L"eurotrucks2.exe";
        plugin_ = bin / L"haulwyn.dll";
        engineLog_ = folder_ / L"engine.log";
        ASSERT_TRUE(std::filesystem::exists(engineExe_)) << engineExe_.string();
        ASSERT_TRUE(std::filesystem::exists(gameExe_)) << gameExe_.string();
    }

    void TearDown() override {
        engine_.kill();
        game_.kill();
        if (HasFailure()) {
            std::printf("--- last lines of the engine's log ---\n%s", tail(engineLog_, 60).c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool startEngine() {
        const std::string base = gate_.baseUrl();
        const std::wstring line = quoted(engineExe_) + L" --api-base " + std::wstring(base.begin(), base.end()) +
                                  L" --stop-event " + stopName_ + L" --ticked-event " + tickedName_ +
                                  L" --published-semaphore " + publishedName_ +
                                  L" --poll-ms " + std::to_wstring(kPollMs) + L" --log " + quoted(engineLog_);
        ++engineStarts_;
        ResetEvent(tickedEvent_.get());
        tickedAt_.reset();
        return engine_.start(line);
    }
    // Since when the current engine has been ticking, if it has.
    std::optional<Clock::time_point> tickedAt() {
        if (!tickedAt_ && WaitForSingleObject(tickedEvent_.get(), 0) == WAIT_OBJECT_0) {
            tickedAt_ = Clock::now();
            publishedAtTick_ = published();
        }
        return tickedAt_;
    }
    // Publishes seen by the engine hosts so far, over every life.
    std::uint64_t published() {
        while (WaitForSingleObject(published_.get(), 0) == WAIT_OBJECT_0) ++publishedCount_;
        return publishedCount_;
    }
    // Whether the engine has begun a tick after the moment `at` publishes had
    // been seen: the host sees publishes apart, so the third one seen after
    // `at` ends a tick that began after it.
    bool tickedSince(std::uint64_t at) { return engine_.running() && published() >= at + 3; }
    // The current life has ticked a few times since it first ticked.
    bool settledInThisLife() { return tickedAt() && tickedSince(publishedAtTick_); }
    // resumeAfter: the marker the game resumes after, or -1 for a new game.
    bool startGame(int resumeAfter) {
        std::wstring line = quoted(gameExe_) + L" --dll " + quoted(plugin_) + L" --frame-ms " +
                            std::to_wstring(kFrameMs) + L" --halfway-event " + halfwayName_;
        if (resumeAfter >= 0) line += L" --resume " + std::to_wstring(resumeAfter);
        line += L" --pushed-event " + pushedName_ + L" --closing-event " + closingName_ + L" --go-event " + goName_;
        ResetEvent(pushedEvent_.get());
        return game_.start(line);
    }

    // The phases of the test, in the order it runs them.
    std::uint64_t announceSeed();
    void playSessionUnderKills();
    void stopLastEngine();
    void report();
    void checkOutboxLeftEmpty();
    void checkEveryBatchArrived();
    void checkNoEventTwice();
    void checkEndsInOrder();
    void checkJobs();
    void checkTelemetryStops();
    void checkServiceHistory();

    // The game's phases in the session. The game is killed at each Halfway
    // marker: at the first while the engine keeps running, at the second
    // together with the engine, as when the PC goes down; then the game
    // comes back first and has pushed a new gameplay event before the engine
    // starts again.
    enum class Phase { Playing, Halfway, GameDown, EngineDown, Draining, Drained };
    // One round of the session loop: its time and whether the engine ticks.
    struct Round {
        Clock::time_point now;
        std::optional<Clock::time_point> ticked;
        bool tickingFor1s = false;
    };
    void playing(const Round& round);
    void halfway(const Round& round);
    void gameDown(const Round& round);
    void engineDown();
    void draining(const Round& round);
    // The engine's side of a round: restarted when it stood down, killed
    // when its plan says so.
    void engineRound(const Round& round);
    void armGate(const KillPlan& p);
    void restartEngine();

    fakes::StandinService service_;
    soak::ReplyGate gate_{service_.port()};  // the engine talks to the service through it
    std::filesystem::path folder_, engineExe_, gameExe_, plugin_, engineLog_;
    std::wstring stopName_, halfwayName_, tickedName_, pushedName_, closingName_, goName_, publishedName_;
    win::KernelHandle stopEvent_, halfwayEvent_, tickedEvent_, pushedEvent_, closingEvent_, goEvent_, published_;
    std::uint64_t publishedCount_ = 0;
    std::uint64_t publishedAtTick_ = 0;
    std::optional<Clock::time_point> tickedAt_;
    Child engine_, game_;
    int engineStarts_ = 0;

    KillPlanner planner_{0};
    std::filesystem::path outboxFile_;
    int markerCount_ = 0;
    Phase phase_ = Phase::Playing;
    KillPlan plan_;
    bool quiet_ = false;  // no engine kills while the game goes down and comes back
    // The game is about to deliver and close at once: the engine is left
    // running from a second before until a while after.
    bool closing_ = false;
    bool closed_ = false;
    Clock::time_point mark_{};
    std::uint64_t publishedAtMark_ = 0;
    std::chrono::milliseconds gameKillDelay_{};
    int gameKills_ = 0;
    int engineKills_ = 0, killsWhileDraining_ = 0, killsUnheard_ = 0, killsUnanswered_ = 0, standDowns_ = 0;
    // Every batch seen in the outbox between two lives; each must reach the service.
    std::set<std::string> ledger_;
    // What the service received, once the session is over.
    std::vector<ReceivedEvent> received_;
    std::vector<ReceivedEvent> counted_;  // the counted events in arrival order
};

TEST_F(CrashSafety, EveryEventArrivesExactlyOnceThroughKillsOfTheEngineAndTheGame) {
    planner_ = KillPlanner(announceSeed());
    ASSERT_NO_FATAL_FAILURE(playSessionUnderKills());
    ASSERT_NO_FATAL_FAILURE(stopLastEngine());
    report();
    ASSERT_NO_FATAL_FAILURE(checkOutboxLeftEmpty());
    checkEveryBatchArrived();
    received_ = receivedEvents(service_);
    for (const ReceivedEvent& e : received_)
        if (soak::countedEventType(e.type)) counted_.push_back(e);
    checkNoEventTwice();
    checkEndsInOrder();
    ASSERT_NO_FATAL_FAILURE(checkJobs());
    checkTelemetryStops();
    checkServiceHistory();
}

std::uint64_t CrashSafety::announceSeed() {
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    wchar_t given[64] = {};
    if (GetEnvironmentVariableW(L"HAULWYN_SOAK_SEED", given, 64) > 0) seed = std::wcstoull(given, nullptr, 10);
    std::printf("crash safety: seed %llu (HAULWYN_SOAK_SEED=%llu repeats this run)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    return seed;
}

// The scripted session from its start until the engine has drained its
// queue, the engine killed and started again throughout, the game killed at
// each halfway marker.
void CrashSafety::playSessionUnderKills() {
    outboxFile_ = folder_ / L"Haulwyn" / L"outbox.sqlite3";
    ASSERT_TRUE(startGame(-1));
    ASSERT_TRUE(startEngine());
    plan_ = planner_.next();
    armGate(plan_);
    markerCount_ = static_cast<int>(soak::markers().size());
    ASSERT_GE(markerCount_, 2);
    const auto deadline = Clock::now() + kSessionTimeout;

    while (phase_ != Phase::Drained) {
        ASSERT_LT(Clock::now(), deadline) << "the session did not finish in time";
        Round round;
        round.now = Clock::now();
        round.ticked = tickedAt();
        round.tickingFor1s = engine_.running() && round.ticked && round.now - *round.ticked >= 1s;

        // The game.
        switch (phase_) {
        case Phase::Playing: ASSERT_NO_FATAL_FAILURE(playing(round)); break;
        case Phase::Halfway: ASSERT_NO_FATAL_FAILURE(halfway(round)); break;
        case Phase::GameDown: ASSERT_NO_FATAL_FAILURE(gameDown(round)); break;
        case Phase::EngineDown: ASSERT_NO_FATAL_FAILURE(engineDown()); break;
        case Phase::Draining: draining(round); break;
        case Phase::Drained: break;
        }
        if (phase_ == Phase::EngineDown) {
            std::this_thread::sleep_for(10ms);
            continue;
        }

        // The engine.
        ASSERT_NO_FATAL_FAILURE(engineRound(round));
        std::this_thread::sleep_for(10ms);
    }
}

void CrashSafety::playing(const Round& round) {
    if (WaitForSingleObject(closingEvent_.get(), 0) == WAIT_OBJECT_0) {
        closing_ = true;
        quiet_ = true;
        gate_.disarm();
        gate_.release();
    }
    if (closing_ && round.tickingFor1s) {
        SetEvent(goEvent_.get());
        std::printf("crash safety: the game delivers and closes at once\n");
        std::fflush(stdout);
        closing_ = false;
        closed_ = true;
        mark_ = round.now;
    }
    if (quiet_ && !closing_ && (gameKills_ > 0 || closed_) && round.now - mark_ >= 3s && round.tickingFor1s) {
        quiet_ = false;
        plan_ = planner_.next();
        if (plan_.kind == KillPlan::AtAge)
            plan_.delay += std::chrono::duration_cast<std::chrono::milliseconds>(engine_.age());
        armGate(plan_);
    }
    if (WaitForSingleObject(halfwayEvent_.get(), 0) == WAIT_OBJECT_0) {
        ASSERT_LT(gameKills_, markerCount_);
        phase_ = Phase::Halfway;
        quiet_ = true;
        gate_.disarm();
        ResetEvent(pushedEvent_.get());
        mark_ = round.now;
        publishedAtMark_ = published();
        gameKillDelay_ = planner_.gameKillDelay();
    } else if (!game_.running()) {
        const std::optional<DWORD> code = game_.wait(0);
        ASSERT_TRUE(code && *code == 0) << "the game failed";
        ASSERT_EQ(gameKills_, markerCount_) << "the game ended before a halfway mark";
        phase_ = Phase::Draining;
        quiet_ = false;
        mark_ = Clock::now();
    }
}

// The game drives quietly until it is killed; it is killed once the engine
// has ticked since the marker, so it has read every event the game pushed
// before its quiet drive.
void CrashSafety::halfway(const Round& round) {
    // A gameplay event now would be one the test cannot wait for.
    ASSERT_NE(WaitForSingleObject(pushedEvent_.get(), 0), WAIT_OBJECT_0)
        << "the game's quiet drive ended before it was killed";
    if (round.now - mark_ >= gameKillDelay_ && round.tickingFor1s && tickedSince(publishedAtMark_)) {
        game_.kill();
        const bool withEngine = gameKills_ >= 1;
        if (withEngine) {
            gate_.disarm();
            engine_.kill();
            gate_.release();
            engine_.forget();
        }
        std::printf("crash safety: game killed %lld ms after halfway mark %d%s\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(round.now - mark_).count()),
                    gameKills_, withEngine ? ", the engine with it" : ", the engine running on");
        std::fflush(stdout);
        ++gameKills_;
        phase_ = Phase::GameDown;
        mark_ = Clock::now();
        publishedAtMark_ = published();
    }
}

// An engine that runs on must see the game gone before it comes back: it
// ticks with the block released.
void CrashSafety::gameDown(const Round& round) {
    if (round.now - mark_ >= 1500ms && (!engine_.started() || tickedSince(publishedAtMark_))) {
        const bool engineDown = !engine_.started();
        ASSERT_TRUE(startGame(gameKills_ - 1));
        phase_ = engineDown ? Phase::EngineDown : Phase::Playing;
        mark_ = Clock::now();
    }
}

// The new block's ring count is above 0 but still below the engine's cursor
// when the engine comes back.
void CrashSafety::engineDown() {
    if (WaitForSingleObject(pushedEvent_.get(), 0) == WAIT_OBJECT_0) {
        std::this_thread::sleep_for(planner_.gameKillDelay() - 1000ms);
        ASSERT_TRUE(startEngine());
        plan_ = KillPlan{KillPlan::AfterTick, 0ms};
        phase_ = Phase::Playing;
        mark_ = Clock::now();
    }
    ASSERT_TRUE(game_.running()) << "the resumed game ended before its first gameplay event";
}

// Drained once no more kills are due, the last engine has ticked a few times
// since the game went (so whatever the game's end made is written), and its
// outbox is empty.
void CrashSafety::draining(const Round& round) {
    if (killsWhileDraining_ >= kKillsWhileDraining && round.tickingFor1s && round.now - mark_ >= 2s &&
        settledInThisLife()) {
        const OutboxCounts counts = readOutbox(outboxFile_);
        if (counts.opened && counts.total == 0) phase_ = Phase::Drained;
    }
}

void CrashSafety::armGate(const KillPlan& p) {
    if (p.kind == KillPlan::UploadUnheard) gate_.arm(soak::ReplyGate::Hold::Request);
    if (p.kind == KillPlan::UploadUnanswered) gate_.arm(soak::ReplyGate::Hold::Answer);
}

void CrashSafety::restartEngine() {
    EXPECT_TRUE(startEngine());
    plan_ = planner_.next();
    // The last life of the drain is left alone.
    if (phase_ != Phase::Draining || killsWhileDraining_ < kKillsWhileDraining) armGate(plan_);
}

void CrashSafety::engineRound(const Round& round) {
    if (engine_.started() && !engine_.running()) {
        const std::optional<DWORD> code = engine_.wait(0);
        ASSERT_TRUE(code && *code == 3) << "the engine ended by itself with code " << (code ? *code : 0);
        // The killed engine's mutex was still there: start it again.
        ++standDowns_;
        std::this_thread::sleep_for(100ms);
        restartEngine();
    }
    const bool mayKill = !quiet_ && phase_ != Phase::Drained &&
                         (phase_ != Phase::Draining || killsWhileDraining_ < kKillsWhileDraining);
    bool due = false;
    switch (plan_.kind) {
    case KillPlan::AtAge:
        due = engine_.age() >= plan_.delay;
        break;
    case KillPlan::AfterTick:
        due = round.ticked && round.now - *round.ticked >= plan_.delay;
        break;
    case KillPlan::UploadUnheard:
    case KillPlan::UploadUnanswered:
        // Nothing uploaded for a while: end the life anyway.
        due = gate_.holding() || (round.ticked && round.now - *round.ticked >= 4s);
        break;
    }
    const bool uploadPlan = plan_.kind == KillPlan::UploadUnheard || plan_.kind == KillPlan::UploadUnanswered;
    if (mayKill && due) {
        const bool held = gate_.holding();
        const std::string unheard = held ? clientBatchIdOf(gate_.heldRequestBody()) : std::string();
        gate_.disarm();
        engine_.kill();
        gate_.release();
        ++engineKills_;
        if (held) ++(unheard.empty() ? killsUnanswered_ : killsUnheard_);
        if (phase_ == Phase::Draining) ++killsWhileDraining_;
        const OutboxCounts between = readOutbox(outboxFile_);
        ledger_.insert(between.batchIds.begin(), between.batchIds.end());
        if (!unheard.empty()) {
            EXPECT_EQ(between.batchIds.count(unheard), 1u)
                << "a batch whose upload never reached the service is gone from the outbox: " << unheard;
        }
        restartEngine();
    } else if (gate_.holding() && (!mayKill || !uploadPlan)) {
        gate_.release();
    }
}

// The ordinary stop of the last engine.
void CrashSafety::stopLastEngine() {
    SetEvent(stopEvent_.get());
    const std::optional<DWORD> stopped = engine_.wait(60000);
    ASSERT_TRUE(stopped.has_value()) << "the engine did not stop";
    EXPECT_EQ(*stopped, 0u);
    engine_.forget();
}

void CrashSafety::report() {
    std::printf("crash safety: engine killed %d times (%d with an upload unheard by the service, %d with one "
                "stored but unanswered, %d while draining), started %d times, %d stood down; service: %zu batches, "
                "%zu uploaded again\n",
                engineKills_, killsUnheard_, killsUnanswered_, killsWhileDraining_, engineStarts_, standDowns_,
                service_.batches().size(), service_.duplicateBatches());
    EXPECT_GE(engineKills_, 20) << "too few kills to say much";
}

// Nothing is left behind in the outbox.
void CrashSafety::checkOutboxLeftEmpty() {
    const OutboxCounts after = readOutbox(outboxFile_);
    ASSERT_TRUE(after.opened) << "the outbox could not be read";
    EXPECT_EQ(after.total, 0) << "batches left in the outbox";
    EXPECT_EQ(after.rejected, 0);
    std::printf("crash safety: checkpoint %s\n", after.checkpoint.c_str());
}

// Every batch the outbox ever showed between two lives reached the service.
void CrashSafety::checkEveryBatchArrived() {
    std::set<std::string> arrived;
    for (const fakes::ReceivedBatch& batch : service_.batches()) arrived.insert(batch.clientBatchId);
    for (const std::string& id : ledger_) EXPECT_EQ(arrived.count(id), 1u) << "batch never arrived: " << id;
}

// Every event at most once: no event id twice, in any batches.
void CrashSafety::checkNoEventTwice() {
    std::set<std::string> ids;
    for (const ReceivedEvent& e : received_) EXPECT_TRUE(ids.insert(e.eventId).second) << "event twice: " << e.type;
}

// The counted events in arrival order, against the script.
void CrashSafety::checkEndsInOrder() {
    const std::vector<soak::ExpectedEvent> expected = soak::expectedEvents();
    std::vector<std::string> wantEnds, gotEnds;  // everything but job_started, in order
    for (const auto& e : expected)
        if (e.type != "job_started") wantEnds.push_back(e.type);
    for (const auto& e : counted_)
        if (e.type != "job_started") gotEnds.push_back(e.type);
    EXPECT_EQ(gotEnds, wantEnds) << "deliveries, cancellations and gameplay events, in order";
}

// Each job: started once, after the start (and the end) of the one before,
// with its own cargo; a job that ends, ends under the id it started with.
// The job left unfinished ends under no id.
void CrashSafety::checkJobs() {
    const std::vector<ReceivedEvent>& counted = counted_;
    const auto& jobs = soak::script();
    std::vector<std::size_t> starts, ends;
    for (std::size_t i = 0; i < counted.size(); ++i) {
        if (counted[i].type == "job_started") starts.push_back(i);
        if (counted[i].type == "job_delivered" || counted[i].type == "job_cancelled") ends.push_back(i);
    }
    std::vector<std::size_t> endingJobs;
    for (std::size_t j = 0; j < jobs.size(); ++j)
        if (jobs[j].end() != soak::StepKind::Abandon) endingJobs.push_back(j);
    ASSERT_EQ(starts.size(), jobs.size()) << "job starts";
    ASSERT_EQ(ends.size(), endingJobs.size()) << "job ends";
    std::set<std::string> jobIds;
    std::map<std::size_t, std::size_t> endOfJob;
    for (std::size_t k = 0; k < endingJobs.size(); ++k) endOfJob[endingJobs[k]] = ends[k];
    int foreignJobEvents = 0;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const ReceivedEvent& start = counted[starts[j]];
        EXPECT_EQ(start.cargoId, jobs[j].cargoId) << "job " << j;
        EXPECT_FALSE(start.clientJobId.empty()) << "job " << j;
        EXPECT_TRUE(jobIds.insert(start.clientJobId).second) << "job " << j << " reuses an id";
        if (j > 0) {
            EXPECT_GT(starts[j], starts[j - 1]) << "job " << j;
            if (endOfJob.count(j - 1)) {
                EXPECT_GT(starts[j], endOfJob[j - 1]) << "job " << j;
            }
        }
        if (!endOfJob.count(j)) continue;
        const ReceivedEvent& end = counted[endOfJob[j]];
        EXPECT_EQ(end.clientJobId, start.clientJobId) << "job " << j << " ended under another id";
        EXPECT_LT(starts[j], endOfJob[j]) << "job " << j;
        // Gameplay events carry the job tracked when they were read; one
        // read while the engine had not yet seen its job start carries none
        // (or the job the engine tracked before).
        const std::size_t from = j == 0 ? 0 : endOfJob.count(j - 1) ? endOfJob[j - 1] + 1 : starts[j];
        for (std::size_t i = from; i < endOfJob[j]; ++i)
            if (counted[i].type != "job_started" && counted[i].type != "job_delivered" &&
                counted[i].type != "job_cancelled" && counted[i].clientJobId != start.clientJobId)
                ++foreignJobEvents;
    }
    if (foreignJobEvents > 0)
        std::printf("crash safety: %d gameplay events were read before their job's start and carry no job id\n",
                    foreignJobEvents);
}

// The game that went while the engine ran on: one "telemetry_stopped",
// right after everything the game had sent before it went. The only other
// one may come when the game closes at the end.
void CrashSafety::checkTelemetryStops() {
    std::size_t countedBeforeStop = 0;
    int stops = 0;
    for (const ReceivedEvent& e : received_) {
        if (e.type == "telemetry_stopped") ++stops;
        else if (stops == 0 && soak::countedEventType(e.type)) ++countedBeforeStop;
    }
    EXPECT_GE(stops, 1);
    // One each when the game went while the engine ran on, closed right
    // after its delivery, and closed at the end: at most three.
    EXPECT_LE(stops, 3) << "telemetry_stopped repeated";
    EXPECT_EQ(countedBeforeStop, soak::expectedEventsBefore(soak::markers().front()));
}

// The service's own view: every job once, with its result.
void CrashSafety::checkServiceHistory() {
    const auto& jobs = soak::script();
    const json history = json::parse(service_.jobsJson());
    std::map<std::string, int> results;
    for (const json& job : history.at("jobs")) ++results[job.value("lifecycleStatus", std::string())];
    int delivered = 0, cancelled = 0, unfinished = 0;
    for (const auto& job : jobs) {
        delivered += job.end() == soak::StepKind::Deliver;
        cancelled += job.end() == soak::StepKind::Cancel;
        unfinished += job.end() == soak::StepKind::Abandon;
    }
    EXPECT_EQ(history.at("jobs").size(), jobs.size());
    EXPECT_EQ(results["delivered"], delivered);
    EXPECT_EQ(results["cancelled"], cancelled);
    EXPECT_EQ(results["active"], unfinished);
}

}  // namespace
}  // namespace haulwyn
