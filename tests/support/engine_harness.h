#pragma once
// The recording engine end to end: a fake game driving the real plug-in, the
// collector, and the stand-in service, for the engine's and the fault tests.
// The engine uses the fixed names of the block and of the recording mutex:
// SERIAL.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/base/environment.h"
#include "core/base/utf16.h"
#include "core/outbox/outbox.h"
#include "core/recording/collector.h"
#include "core/service/session.h"
#include "fake_game.h"
#include "fakes/standin_service.h"
#include "fakes/wait_bound.h"
#include "support/json_checks.h"
#include "support/scoped_environment.h"

namespace haulwyn::testing {

using namespace std::chrono_literals;

inline std::int32_t code(ui::CollectorStatus s) { return static_cast<std::int32_t>(s); }

// What a drive sends beyond the basics.
struct DriveSettings {
    bool trailer = false;                // a trailer stays connected
    const char* sourceCity = "Plzen";    // the job's source city name
    bool autoPark = false;               // the delivery used auto-park
};

// The game's side: frames with moving clocks and a moving truck, a job, a
// fine and a delivery.
class Drive {
public:
    Drive() { EXPECT_TRUE(game.loaded()); }
    ~Drive() {
        if (running) stopGame();
    }

    void startGame() {
        ASSERT_EQ(game.init(), SCS_RESULT_ok);
        test::AttributeList truck;
        truck.text("brand_id", "scania").text("brand", "Scania").text("id", "vehicle.scania.s_2016").text("name", "S");
        game.sendConfiguration("truck", truck);
        game.start();
        running = true;
    }
    void stopGame() {
        game.pause();
        game.shutdown();
        running = false;
    }
    void offerJob(const char* destinationId = "brno", const char* destination = "Brno") {
        test::AttributeList job;
        job.text("cargo.id", "apples").text("cargo", "Apples").add("cargo.mass", test::floatValue(18000.0f));
        job.text("source.city.id", "plzen").text("source.city", settings.sourceCity);
        job.text("source.company.id", "tradeaux").text("source.company", "Tradeaux");
        job.text("destination.city.id", destinationId).text("destination.city", destination);
        job.text("destination.company.id", "posped").text("destination.company", "Posped");
        job.add("income", test::u64Value(12000)).add("planned_distance.km", test::u32Value(350));
        game.sendConfiguration("job", job);
    }
    void fine() {
        test::AttributeList fine;
        fine.text("fine.offence", "speeding").add("fine.amount", test::s64Value(500));
        game.sendGameplayEvent("player.fined", fine);
    }
    void deliver() {
        test::AttributeList delivered;
        delivered.add("revenue", test::s64Value(12000)).add("earned.xp", test::s32Value(420));
        delivered.add("cargo.damage", test::floatValue(0.02f)).add("distance.km", test::floatValue(351.5f));
        delivered.add("auto.park.used", test::boolValue(settings.autoPark)).add("auto.load.used", test::boolValue(false));
        game.sendGameplayEvent("job.delivered", delivered);
        test::AttributeList none;
        game.sendConfiguration("job", none);
    }
    void setPaused(bool on) {
        paused = on;
        if (on)
            game.pause();
        else
            game.start();
    }
    void frame() {
        now += 16'666;
        if (!paused) {
            simulation += 16'666;
            x += speed * 0.016666;
        }
        game.sendChannel("local.scale", test::floatValue(19.0f));
        game.sendChannel("truck.speed", test::floatValue(static_cast<float>(paused ? 0.0 : speed)));
        game.sendChannel("truck.world.placement", test::dplacementValue(x, 40.0, -3000.0, 0.25f, 0.0f, 0.0f));
        if (settings.trailer) {
            game.sendChannel("trailer.0.connected", test::boolValue(true));
            game.sendChannel("trailer.connected", test::boolValue(true));
        }
        game.frameStart(now, simulation, simulation);
    }

    DriveSettings settings;
    test::FakeGame game;
    bool running = false;
    bool paused = false;
    double speed = 20.0;
    double x = 10000.0;
    std::uint64_t now = 5'000'000;
    std::uint64_t simulation = 5'000'000;
};

// Reads or writes a whole file as bytes.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Collector, fake game and stand-in service in one test, with the service
// reached at `apiBase()` (the service itself unless a test puts something
// in front of it before SetUp saves the session).
class EngineTest : public ::testing::Test {
public:  // the cases of parameterised tests reach in
    void SetUp() override {
        session = Session{service.account().token, apiBase(), service.account().userId, service.account().deviceId,
                          "client-1"};
        ASSERT_TRUE(saveSession(session));
        options.apiBase = apiBase();
        options.pollIntervalMs = 50;
        options.samplesPerBatch = 3;
    }
    void TearDown() override { collector.stop(); }

    virtual std::string apiBase() const { return service.baseUrl(); }

    std::filesystem::path outboxFile() const { return data.dataFolder() / L"outbox.sqlite3"; }

    ui::StateSnapshot snapshot() {
        std::lock_guard<std::mutex> lock(cell.mutex);
        return cell.snapshot;
    }
    std::uint64_t publishes() {
        std::lock_guard<std::mutex> lock(cell.mutex);
        return cell.version;
    }
    // What the engine and the service showed last, for a wait that gave up.
    std::string stateSeen() {
        const ui::StateSnapshot s = snapshot();
        std::string out = "status " + std::to_string(s.status) + ", message \"" + narrowUtf8(s.message) +
                          "\", signed in " + std::to_string(s.signedIn) + ", online " + std::to_string(s.online) +
                          ", telemetry active " + std::to_string(s.telemetryActive) + ", queued " +
                          std::to_string(s.queuedBatches) + ", publishes " + std::to_string(publishes()) +
                          "; the service has:";
        for (const auto& type : eventTypes()) out += " " + type;
        return out;
    }
    // Keeps the game's frames coming while it waits; `messages` collects every
    // distinct message published meanwhile. A bound that runs out fails with
    // what the engine showed last.
    ::testing::AssertionResult driveUntil(const std::function<bool(const ui::StateSnapshot&)>& done,
                                          std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (drive.running) drive.frame();
            const ui::StateSnapshot s = snapshot();
            if (!s.message.empty()) messages.insert(s.message);
            if (done(s)) return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(5ms);
        }
        return ::testing::AssertionFailure()
               << "still waiting after " << timeout.count() / 1000.0 << " s; last seen: " << stateSeen();
    }
    void driveFor(std::chrono::milliseconds time) {
        (void)driveUntil([](const ui::StateSnapshot&) { return false; }, time);
    }
    // The same, with refresh requests that cut the uploader's waits short.
    ::testing::AssertionResult driveUntilSynced(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return driveUntil(
            [&](const ui::StateSnapshot&) {
                collector.refreshRequested.exchange(true);
                return done();
            },
            timeout);
    }
    // Waits for `ticks` more publishes of the engine.
    ::testing::AssertionResult driveTicks(std::uint64_t ticks, std::chrono::milliseconds timeout = kBound) {
        const std::uint64_t target = publishes() + ticks;
        return driveUntil([&](const auto&) { return publishes() >= target; }, timeout);
    }
    // Nothing of this account waits in the outbox, read from the file itself:
    // the snapshot's count is taken at the start of a tick, before that
    // tick's write, and so may still say 0 while a new batch is on its way.
    // Checked at most every 100 ms; a file that cannot be read now counts as
    // not drained.
    bool outboxDrained() {
        const auto now = std::chrono::steady_clock::now();
        if (now < nextOutboxCheck_) return false;
        nextOutboxCheck_ = now + 100ms;
        try {
            return countIn(BatchState::Ready) + countIn(BatchState::Open) == 0;
        } catch (const std::exception&) {
            return false;
        }
    }

    std::vector<std::string> eventTypes() const { return service.eventTypes(); }
    std::size_t countOf(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& t : eventTypes()) n += t == type;
        return n;
    }
    bool serviceHas(const std::string& type) const { return countOf(type) > 0; }
    std::size_t batchPostsAtService() const {
        std::size_t n = 0;
        for (const auto& r : service.requests()) n += r.method == "POST";
        return n;
    }
    // What the service holds is whole: valid documents, every batch and
    // every event once.
    void expectEachBatchAndEventOnce() const {
        std::set<std::string> batchIds, eventIds;
        for (const auto& b : service.batches()) {
            expectValidJson(b.body);
            EXPECT_TRUE(batchIds.insert(b.clientBatchId).second) << b.clientBatchId;
            const nlohmann::json doc = nlohmann::json::parse(b.body);
            for (const auto& e : doc["events"])
                EXPECT_TRUE(eventIds.insert(e["eventId"].get<std::string>()).second) << e.dump();
        }
    }
    // The stand-in's job list: one job, delivered.
    void expectOneDeliveredJob() const {
        const auto jobs = nlohmann::json::parse(service.jobsJson())["jobs"];
        ASSERT_EQ(jobs.size(), 1u) << jobs.dump();
        EXPECT_EQ(jobs[0]["lifecycleStatus"], "delivered");
    }
    // The drive's one job at the service: started once, delivered once,
    // every batch and event once.
    void expectOneJobDeliveredOnce() const {
        EXPECT_EQ(countOf("job_started"), 1u);
        EXPECT_EQ(countOf("job_delivered"), 1u);
        expectEachBatchAndEventOnce();
        expectOneDeliveredJob();
    }
    std::uint64_t countIn(BatchState state) {
        Outbox outbox(outboxFile());
        return outbox.countBatches(session.scope(), state);
    }

    // Start, job, delivery, game closed: the drive most fault tests spoil
    // somewhere. Each step waits until the service has what it produced.
    void startRecordingAJob() {
        collector.start(options);
        drive.startGame();
        ASSERT_TRUE(driveUntil([](const auto& s) { return s.telemetryActive && s.signedIn; }, kBound))
            << "waiting for the engine to see the game, signed in";
        drive.offerJob();
        ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_started"); }, kBound))
            << "waiting for the job start at the service";
        driveFor(200ms);
    }
    // A delivery, waited for until the service has it: a game closed within
    // a tick of its delivery would take the ring with it unread.
    void deliverAndSync() {
        drive.deliver();
        ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("job_delivered"); }, kBound))
            << "waiting for the delivery at the service";
    }
    // The game closed and everything recorded finished at the service: the
    // stop batch arrived and the outbox holds nothing more (a batch whose
    // answer was lost is still there until its retry is answered).
    void finishAndSync() {
        if (drive.running) drive.stopGame();
        ASSERT_TRUE(driveUntilSynced([&] { return serviceHas("telemetry_stopped") && outboxDrained(); }, kBound))
            << "waiting for the stop batch at the service and an empty outbox";
    }

    DataFolderScope data;
    ScopedEnvironment device{L"HAULWYN_DEVICE_ID", std::wstring(L"client-1")};
    fakes::StandinService service;
    Session session;
    CollectorOptions options;
    Drive drive;
    ui::StateCell cell;
    Collector collector{&cell};
    std::set<std::wstring> messages;

private:
    std::chrono::steady_clock::time_point nextOutboxCheck_{};
};

}  // namespace haulwyn::testing
