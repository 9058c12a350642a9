// The game of the crash-safety test: loads the real haulwyn.dll and plays
// the scripted session of soak_script.cpp through it, frame by frame.
// Built as eurotrucks2.exe in a folder of its own, so the engine finds it
// as the running game.
//
//   --frame-ms N          pause between frames (default 20)
//   --halfway-event NAME  named event set at every Halfway marker passed
//   --pushed-event NAME   named event set after every gameplay event sent
//   --resume N            start right after marker N (from 0): after a
//                         Halfway marker as a game reloaded after a crash
//                         resumes its job; after an Abandon marker straight on
//                         the next job
//   --closing-event NAME  named event set before a delivery that the game
//                         follows at once by closing (DeliverThenExit)
//   --go-event NAME       named event the game waits for before that delivery
//   --dll PATH            the plug-in to load (default: beside the program)
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/base/win_handles.h"
#include "fake_game.h"
#include "soak_script.h"

namespace haulwyn::soak {
namespace {

using test::AttributeList;

struct Options {
    int frameMs = 20;
    std::wstring halfwayEvent;
    std::wstring pushedEvent;
    int resume = -1;
    std::wstring dll;
    std::wstring closingEvent;
    std::wstring goEvent;
};

constexpr std::uint64_t kFrameUs = 16'666;
constexpr float kCruiseSpeed = 22.0f;

class Session {
public:
    Session(test::FakeGame& game, const Options& options) : game_(game), options_(options) {}

    void configure() {
        AttributeList truck;
        truck.text("brand_id", "volvo").text("brand", "Volvo").text("id", "vehicle.volvo.fh16");
        truck.text("name", "FH16").add("fuel.capacity", test::floatValue(900.0f));
        truck.add("gears.forward", test::u32Value(12)).add("wheels.count", test::u32Value(6));
        truck.text("license.plate", "SOAK 1");
        game_.sendConfiguration("truck", truck);
        AttributeList trailer;
        trailer.text("id", "scs.box").text("name", "Box trailer").add("wheels.count", test::u32Value(6));
        game_.sendConfiguration("trailer.0", trailer);
        game_.sendChannel("truck.engine.enabled", test::boolValue(true));
        game_.start();
    }

    void offer(const ScriptJob& job) {
        AttributeList config;
        config.text("cargo.id", job.cargoId).text("cargo", job.cargo).add("cargo.mass", test::floatValue(15000.0f));
        config.text("source.city.id", job.sourceCityId).text("source.city", job.sourceCity);
        config.text("source.company.id", "tradeaux").text("source.company", "Tradeaux");
        config.text("destination.city.id", job.destinationCityId).text("destination.city", job.destinationCity);
        config.text("destination.company.id", "posped").text("destination.company", "Posped");
        config.add("income", test::u64Value(static_cast<std::uint64_t>(job.income)));
        config.add("delivery.time", test::u32Value(gameTime_ + 600));
        config.add("planned_distance.km", test::u32Value(400)).add("cargo.loaded", test::boolValue(true));
        config.text("job.market", "cargo_market").add("is.special.job", test::boolValue(false));
        game_.sendConfiguration("job", config);
    }

    // Plays one step of `job`.
    void play(const ScriptJob& job, const Step& step) {
        switch (step.kind) {
        case StepKind::Drive:
            for (int i = 0; i < step.frames; ++i) frame();
            break;
        case StepKind::Fine: {
            AttributeList fine;
            fine.text("fine.offence", "speeding").add("fine.amount", test::s64Value(100 + ++amounts_));
            game_.sendGameplayEvent("player.fined", fine);
            break;
        }
        case StepKind::Toll: {
            AttributeList toll;
            toll.add("pay.amount", test::s64Value(50 + ++amounts_));
            game_.sendGameplayEvent("player.tollgate.paid", toll);
            break;
        }
        case StepKind::Ferry:
        case StepKind::Train: {
            const bool ferry = step.kind == StepKind::Ferry;
            AttributeList crossing;
            crossing.add("pay.amount", test::s64Value(300 + ++amounts_));
            crossing.text("source.name", job.sourceCity).text("target.name", job.destinationCity);
            crossing.text("source.id", job.sourceCityId).text("target.id", job.destinationCityId);
            game_.sendGameplayEvent(ferry ? "player.use.ferry" : "player.use.train", crossing);
            x_ += ferry ? 60000.0 : 80000.0;  // the crossing moves the truck far in one go
            break;
        }
        case StepKind::Deliver: {
            deliver(job);
            break;
        }
        case StepKind::Cancel: {
            AttributeList cancelled;
            cancelled.add("cancel.penalty", test::s64Value(job.income / 10));
            game_.sendGameplayEvent("job.cancelled", cancelled);
            game_.sendConfiguration("job", AttributeList());
            break;
        }
        case StepKind::Halfway:
            say("halfway through a job");
            signal(options_.halfwayEvent);
            // The test kills the game here, once its engine has read the
            // block: the quiet drive lasts until then, however busy the
            // machine (bounded, for a run without the test).
            if (!options_.halfwayEvent.empty()) {
                const ULONGLONG until = GetTickCount64() + 10ull * 60 * 1000;
                while (GetTickCount64() < until) frame();
            }
            break;
        case StepKind::Abandon:
            say("about to leave a job unfinished");
            signal(options_.halfwayEvent);
            break;
        case StepKind::DeliverThenExit:
            deliverThenExit(job);
            break;
        }
        if (!eventTypeOf(step.kind).empty()) signal(options_.pushedEvent);
    }

    void deliver(const ScriptJob& job) {
        AttributeList delivered;
        delivered.add("revenue", test::s64Value(job.income)).add("earned.xp", test::s32Value(300));
        delivered.add("cargo.damage", test::floatValue(0.01f)).add("distance.km", test::floatValue(400.0f));
        delivered.add("delivery.time", test::u32Value(gameTime_)).add("auto.park.used", test::boolValue(false));
        delivered.add("auto.load.used", test::boolValue(true));
        game_.sendGameplayEvent("job.delivered", delivered);
        game_.sendConfiguration("job", AttributeList());
    }

    // The delivery, and the game closes before another frame: the plug-in
    // shuts down within a millisecond of pushing the record. The test says
    // when (it keeps the engine running across it). A moment later the game
    // is started again.
    void deliverThenExit(const ScriptJob& job) {
        say("delivering, then closing at once");
        signal(options_.closingEvent);
        if (!options_.goEvent.empty()) {
            if (const win::KernelHandle go{OpenEventW(SYNCHRONIZE, FALSE, options_.goEvent.c_str())})
                WaitForSingleObject(go.get(), 60000);
        }
        deliver(job);
        game_.pause();
        game_.shutdown();
        Sleep(kClosedMs);
        if (game_.init() != SCS_RESULT_ok) say("scs_telemetry_init failed after closing");
        configure();
        say("started again after closing");
    }

    void idle(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }

    void say(const char* text) {
        std::printf("[soak game] %s\n", text);
        std::fflush(stdout);
    }

private:
    static void signal(const std::wstring& name) {
        if (name.empty()) return;
        if (const win::KernelHandle event{OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())}) SetEvent(event.get());
    }

    void frame() {
        now_ += kFrameUs;
        simulation_ += kFrameUs;
        if (++frames_ % 15 == 0) ++gameTime_;
        x_ += kCruiseSpeed * static_cast<double>(kFrameUs) / 1e6;
        game_.sendChannel("game.time", test::u32Value(gameTime_));
        game_.sendChannel("local.scale", test::floatValue(19.0f));
        game_.sendChannel("truck.speed", test::floatValue(kCruiseSpeed));
        game_.sendChannel("truck.engine.rpm", test::floatValue(1400.0f));
        game_.sendChannel("truck.fuel.amount", test::floatValue(500.0f));
        game_.sendChannel("truck.world.placement", test::dplacementValue(x_, 40.0, -3000.0, 0.25f, 0.0f, 0.0f));
        game_.sendChannel("trailer.0.connected", test::boolValue(true));
        game_.sendChannel("trailer.connected", test::boolValue(true));
        game_.frameStart(now_, simulation_, simulation_);
        if (options_.frameMs > 0) Sleep(static_cast<DWORD>(options_.frameMs));
    }

    test::FakeGame& game_;
    const Options& options_;
    std::uint64_t now_ = 5'000'000;
    std::uint64_t simulation_ = 5'000'000;
    std::uint32_t gameTime_ = 8 * 60;
    int frames_ = 0;
    int amounts_ = 0;
    double x_ = 10000.0;
};

bool parse(int argc, wchar_t** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--frame-ms" && hasValue) options.frameMs = _wtoi(argv[++i]);
        else if (arg == L"--halfway-event" && hasValue) options.halfwayEvent = argv[++i];
        else if (arg == L"--pushed-event" && hasValue) options.pushedEvent = argv[++i];
        else if (arg == L"--resume" && hasValue) options.resume = _wtoi(argv[++i]);
        else if (arg == L"--dll" && hasValue) options.dll = argv[++i];
        else if (arg == L"--closing-event" && hasValue) options.closingEvent = argv[++i];
        else if (arg == L"--go-event" && hasValue) options.goEvent = argv[++i];
        else return false;
    }
    return true;
}

int run(const Options& options) {
    test::FakeGame game(options.dll.empty() ? test::FakeGame::defaultPluginPath() : options.dll);
    if (!game.loaded()) {
        std::printf("[soak game] could not load the plug-in\n");
        return 2;
    }
    if (game.init() != SCS_RESULT_ok) {
        std::printf("[soak game] scs_telemetry_init failed\n");
        return 2;
    }
    Session session(game, options);
    session.configure();
    session.say(options.resume >= 0 ? "started again, resuming the job" : "started");

    const auto& jobs = script();
    const std::vector<Marker> marks = markers();
    if (options.resume >= static_cast<int>(marks.size())) return 2;
    const Marker* from = options.resume >= 0 ? &marks[static_cast<std::size_t>(options.resume)] : nullptr;
    // After an Abandon marker the game comes back straight on the next job:
    // its first frame already shows it.
    const bool nextJob = from && from->abandon;
    const int first = from ? from->job + (nextJob ? 1 : 0) : 0;
    for (int j = first; j < static_cast<int>(jobs.size()); ++j) {
        const ScriptJob& job = jobs[static_cast<std::size_t>(j)];
        if (from && !nextJob && j == first) session.idle(kFramesBeforeResumedJob);
        session.offer(job);
        std::size_t s = 0;
        // The game resumes right after the marker.
        if (from && !nextJob && j == first) s = from->step + 1;
        for (; s < job.steps.size() && job.steps[s].kind != StepKind::Abandon; ++s) session.play(job, job.steps[s]);
        if (s < job.steps.size()) {
            // Abandon: signalled, then the quiet drive in which the test kills the game.
            session.play(job, job.steps[s]);
            for (++s; s < job.steps.size(); ++s) session.play(job, job.steps[s]);
            continue;
        }
        session.idle(kFramesBetweenJobs);
    }
    game.pause();
    game.shutdown();
    session.say("session over, game closed");
    return 0;
}

}  // namespace
}  // namespace haulwyn::soak

int wmain(int argc, wchar_t** argv) {
    haulwyn::soak::Options options;
    if (!haulwyn::soak::parse(argc, argv, options)) {
        std::printf("usage: eurotrucks2 [--frame-ms N] [--halfway-event NAME] [--pushed-event NAME] [--resume N] "
                    "[--dll PATH] [--closing-event NAME] [--go-event NAME]\n");
        return 2;
    }
    return haulwyn::soak::run(options);
}
