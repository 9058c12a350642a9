#pragma once
// A job in progress for the paint benchmark: the fake game on a thread of
// its own, as the game calls its plug-in from its own thread, through the
// real plug-in in this process. Prague to Berlin, 350 km planned, driven in
// real time between 72 and 88 km/h under a 90 km/h limit at the map's scale
// of 19, so that after ten minutes the chart and the route bar are three
// quarters full, as on a real job of that length. The fake game program's
// own drive covers about 1.5 km a job, too little for either.
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "fake_game.h"

namespace haulwyn::bench {

class JobDrive {
public:
    bool failed() const { return game_.failed(); }

private:
    void begin(test::FakeGame& game) {
        using namespace haulwyn::test;
        AttributeList truck;
        scaniaS(truck).add("gears.forward", u32Value(12)).add("wheels.count", u32Value(6));
        game.sendConfiguration("truck", truck);
        AttributeList trailer;
        boxTrailer(trailer).add("wheels.count", u32Value(6));
        game.sendConfiguration("trailer.0", trailer);
        AttributeList job;
        applesPragueToBerlin(job, kStartMinutes + 900, 350);
        game.sendConfiguration("job", job);
        game.sendChannel("truck.engine.enabled", boolValue(true));
        game.sendChannel("truck.electric.enabled", boolValue(true));
        game.start();
        start_ = std::chrono::steady_clock::now();
    }

    void frame(test::FakeGame& game) {
        using namespace haulwyn::test;
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double kmh = 80.0 + 8.0 * std::sin(now * 2.0 * 3.14159265 / 90.0);
        metres_ += kmh / 3.6 * (now - seconds_);
        seconds_ = now;
        const auto micros = static_cast<std::uint64_t>(now * 1e6) + 5'000'000;
        // Game time runs 19 times faster than real time, in minutes.
        game.sendChannel("game.time", u32Value(kStartMinutes + static_cast<std::uint32_t>(now * 19.0 / 60.0)));
        game.sendChannel("local.scale", floatValue(19.0f));
        game.sendChannel("truck.speed", floatValue(static_cast<float>(kmh / 3.6)));
        game.sendChannel("truck.navigation.speed.limit", floatValue(90.0f / 3.6f));
        game.sendChannel("truck.engine.rpm", floatValue(static_cast<float>(900.0 + kmh * 8.0)));
        game.sendChannel("truck.fuel.amount", floatValue(static_cast<float>(380.0 - metres_ * 0.0003)));
        game.sendChannel("truck.wear.chassis", floatValue(0.031f));
        game.sendChannel("job.cargo.damage", floatValue(0.012f));
        game.sendChannel("truck.world.placement", dplacementValue(10000.0 + metres_, 40.0, -3000.0, 0.25f, 0.0f, 0.0f));
        game.sendChannel("trailer.0.connected", boolValue(true));
        game.sendChannel("trailer.connected", boolValue(true));
        game.frameStart(micros, micros, micros);
        Sleep(20);
    }

    static constexpr std::uint32_t kStartMinutes = 8 * 60;
    // Touched only on the game's thread.
    std::chrono::steady_clock::time_point start_;
    double seconds_ = 0.0;
    double metres_ = 0.0;
    test::GameThread game_{[this](test::FakeGame& game) { begin(game); },
                           [this](test::FakeGame& game) { frame(game); }};  // last
};

}  // namespace haulwyn::bench
