// A stand-in for the game as a program: loads haulwyn.dll from its own
// folder and plays a short scripted drive with a job start, driving, a toll
// and a delivery. Built as haulwyn-fake-game.exe and, for the client, as
// eurotrucks2.exe.
//
//   --frame-ms N     pause between frames (default 40; 0 runs flat out)
//   --loop           repeat the job cycle until the process is ended
//   --rest-ms N      with --loop: stay parked without a job this long between jobs
//   --keep-running   after the drive, keep the plug-in loaded and idling
//   --seconds N      with --keep-running: idle this long (default: forever)
//   --check          verify what the block shows; exit code 1 on a mismatch
//   --dll PATH       load this plug-in instead of the one beside the program
//   --game ats       identify as American Truck Simulator (default: ETS2)
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fake_game.h"

namespace haulwyn::test {
namespace {

struct Options {
    int frameMs = 40;
    bool loop = false;
    int restMs = 0;
    bool keepRunning = false;
    int seconds = -1;
    bool check = false;
    std::wstring dll;
    bool ats = false;
};

constexpr std::uint64_t kFrameUs = 16'666;

class Drive {
public:
    Drive(FakeGame& game, const Options& options) : game_(game), options_(options) {}

    void configure() {
        AttributeList truck;
        scaniaS(truck).add("gears.forward", u32Value(12)).add("wheels.count", u32Value(6));
        truck.text("license.plate", "HW 2026");
        game_.sendConfiguration("truck", truck);
        AttributeList trailer;
        boxTrailer(trailer).add("wheels.count", u32Value(6));
        game_.sendConfiguration("trailer.0", trailer);
        say("truck and trailer configured");
    }

    void startJob() {
        AttributeList job;
        applesPragueToBerlin(job, gameTime_ + 600, 350);
        job.text("job.market", "cargo_market").add("is.special.job", boolValue(false));
        job.add("cargo.unit.count", u32Value(20)).add("cargo.unit.mass", floatValue(900.0f));
        game_.sendConfiguration("job", job);
        say("job offered: Apples, Prague -> Berlin, income 12000");
    }

    // Speeds up to cruising speed, cruises, pays a toll, slows down and parks.
    void driveJob() {
        game_.sendChannel("truck.engine.enabled", boolValue(true));
        game_.sendChannel("truck.electric.enabled", boolValue(true));
        game_.start();
        running_ = true;
        say("unpaused, engine on");
        for (int i = 0; i < 60; ++i) {
            speed_ = std::min(25.0f, speed_ + 0.5f);
            frame();
        }
        say("cruising at 90 km/h");
        game_.sendChannel("truck.cruise_control", floatValue(25.0f));
        for (int i = 0; i < 60; ++i) frame();
        AttributeList toll;
        toll.add("pay.amount", s64Value(120));
        game_.sendGameplayEvent("player.tollgate.paid", toll);
        say("toll paid: 120");
        for (int i = 0; i < 40; ++i) frame();
        game_.sendChannel("truck.cruise_control", floatValue(0.0f));
        while (speed_ > 0.0f) {
            speed_ = std::max(0.0f, speed_ - 1.0f);
            frame();
        }
        game_.sendChannel("truck.brake.parking", boolValue(true));
        say("parked at the destination");
    }

    void deliver() {
        AttributeList delivered;
        delivered.add("revenue", s64Value(12000)).add("earned.xp", s32Value(420));
        delivered.add("cargo.damage", floatValue(0.02f)).add("distance.km", floatValue(351.5f));
        delivered.add("delivery.time", u32Value(gameTime_)).add("auto.park.used", boolValue(true));
        delivered.add("auto.load.used", boolValue(false));
        game_.sendGameplayEvent("job.delivered", delivered);
        AttributeList none;
        game_.sendConfiguration("job", none);
        for (int i = 0; i < 10; ++i) frame();
        say("job delivered: revenue 12000, auto-park used");
    }

    // Parked with the engine idling; never a busy loop.
    void idle() {
        frame();
        if (options_.frameMs <= 0) Sleep(10);
    }

    // Parked at the destination with no job, so that what follows a
    // delivery (the overlay's card) can be seen before the next job.
    void rest(int ms) {
        const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(std::max(ms, 0));
        while (GetTickCount64() < until) idle();
    }

    void say(const char* text) {
        std::printf("[fake game] %s\n", text);
        std::fflush(stdout);
    }

private:
    void frame() {
        now_ += kFrameUs;
        // The game's paused-simulation clock stands still while it is paused.
        if (running_) pausedClock_ += kFrameUs;
        ++frames_;
        if (frames_ % 15 == 0) ++gameTime_;
        distance_ += speed_ * kFrameUs / 1e6;
        fuel_ -= speed_ * 0.0004f;
        game_.sendChannel("game.time", u32Value(gameTime_));
        game_.sendChannel("local.scale", floatValue(19.0f));
        game_.sendChannel("truck.speed", floatValue(speed_));
        game_.sendChannel("truck.engine.rpm", floatValue(speed_ > 0 ? 800.0f + speed_ * 40.0f : 650.0f));
        game_.sendChannel("truck.fuel.amount", floatValue(fuel_));
        game_.sendChannel("truck.odometer", floatValue(static_cast<float>(120000.0 + distance_ / 1000.0)));
        const scs_value_t placement = dplacementValue(10000.0 + distance_, 40.0, -3000.0, 0.25f, 0.0f, 0.0f);
        game_.sendChannel("truck.world.placement", placement);
        game_.sendChannel("trailer.0.connected", boolValue(true));
        game_.sendChannel("trailer.connected", boolValue(true));
        game_.frameStart(now_, now_, pausedClock_);
        if (options_.frameMs > 0) Sleep(static_cast<DWORD>(options_.frameMs));
    }

    FakeGame& game_;
    const Options& options_;
    std::uint64_t now_ = 5'000'000;
    std::uint64_t pausedClock_ = 0;
    bool running_ = false;
    std::uint32_t gameTime_ = 8 * 60;
    int frames_ = 0;
    float speed_ = 0.0f;
    float fuel_ = 400.0f;
    double distance_ = 0.0;
};

bool parse(int argc, wchar_t** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--frame-ms" && hasValue) options.frameMs = _wtoi(argv[++i]);
        else if (arg == L"--loop") options.loop = true;
        else if (arg == L"--rest-ms" && hasValue) options.restMs = _wtoi(argv[++i]);
        else if (arg == L"--keep-running") options.keepRunning = true;
        else if (arg == L"--seconds" && hasValue) options.seconds = _wtoi(argv[++i]);
        else if (arg == L"--check") options.check = true;
        else if (arg == L"--dll" && hasValue) options.dll = argv[++i];
        else if (arg == L"--game" && hasValue) options.ats = std::wstring(argv[++i]) == L"ats";
        else return false;
    }
    return true;
}

int failures = 0;
void expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("[fake game] CHECK FAILED: %s\n", what);
        ++failures;
    }
}

int run(const Options& options) {
    FakeGame game(options.dll.empty() ? FakeGame::defaultPluginPath() : options.dll);
    if (!game.loaded()) {
        std::printf("[fake game] could not load the plug-in\n");
        return 2;
    }
    GameSetup setup;
    if (options.ats) {
        setup.gameName = "American Truck Simulator";
        setup.gameId = "ats";
        setup.gameVersion = SCS_MAKE_VERSION(1, 5);
    }
    const scs_result_t result = game.init(setup);
    std::printf("[fake game] %s: scs_telemetry_init returned %d, "
                "%zu events and %zu channels registered\n",
                setup.gameName.c_str(), static_cast<int>(result), game.registeredEvents().size(),
                game.registeredChannelCount());
    for (const LogLine& line : game.logLines()) std::printf("[game log] %s\n", line.text.c_str());
    if (result != SCS_RESULT_ok) return 2;

    BlockView view;
    if (options.check) expect(view.open(), "the block exists after init");

    Drive drive(game, options);
    drive.configure();
    do {
        drive.startJob();
        drive.driveJob();
        drive.deliver();
        if (options.loop) drive.rest(options.restMs);
    } while (options.loop);

    if (options.check && view.isOpen()) {
        expect(view.u8(0) == 1, "sdkActive is 1 while running");
        expect(view.u8(4) == 0, "unpaused after the started event");
        expect(view.u32(52) == (options.ats ? 2u : 1u), "game is the one named at init");
        expect(view.u64(16) > 0 && view.u64(24) > 0, "times accumulate");
        expect(std::memcmp(view.data() + 31744, "HWTL", 4) == 0, "ring magic");
    }

    if (options.keepRunning) {
        drive.say("keeping the plug-in loaded");
        const DWORD until = GetTickCount() + static_cast<DWORD>(options.seconds) * 1000u;
        while (options.seconds < 0 || static_cast<int>(until - GetTickCount()) > 0) drive.idle();
    }

    game.pause();
    game.shutdown();
    drive.say("game closed");
    if (options.check && view.isOpen()) {
        expect(view.u8(0) == 0, "sdkActive is 0 after shutdown");
        expect(view.u64(16) == 0, "simulation time cleared at shutdown");
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace haulwyn::test

int wmain(int argc, wchar_t** argv) {
    haulwyn::test::Options options;
    if (!haulwyn::test::parse(argc, argv, options)) {
        std::printf("usage: %ls [--frame-ms N] [--loop] [--keep-running [--seconds N]] [--check] "
                    "[--dll PATH] [--rest-ms N]\n",
                    argv[0]);
        return 2;
    }
    return haulwyn::test::run(options);
}
