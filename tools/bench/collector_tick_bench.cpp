// The collector's tick as its worker runs it once a second: map and copy the
// block, parse it, recognise events and build the batch document, then write
// it into the outbox. The game runs the real plug-in on a thread of its own
// and moves the truck between ticks, so the tick thread's CPU clock counts
// the tick alone.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "bench_sections.h"
#include "bench_timing.h"
#include "core/base/win_handles.h"
#include "core/block/shared_memory_win.h"
#include "core/outbox/outbox.h"
#include "core/recording/plugin_hash_win.h"
#include "core/recording/process_scan_win.h"
#include "core/recording/tick.h"
#include "core/recording/ui_state.h"
#include "fake_game.h"
#include "sample_batches.h"

namespace haulwyn::bench {
namespace {

using test::AttributeList;
using test::FakeGame;

// One second in nanoseconds. It is both the gap between ticks and the CPU time one core has in
// that gap, so a cost per tick divided by it and multiplied by 100 is a percentage of one core.
constexpr double kPollIntervalNs = 1e9;  // the collector's default poll
constexpr double kCoreTargetPercent = 1.0;
// The uploader's idle pass comes every 300 ms, so 1000 / 300 = 3.33 passes fall into each
// one-second tick.
constexpr double kUploaderIdlePollsPerSecond = 1000.0 / 300.0;
constexpr double kPluginHashEverySeconds = 60.0;
constexpr std::uint64_t kFrameUs = 16'666;
constexpr std::uint32_t kDeliveryTime = 480 + 900;  // game minutes: due 15 hours after the 08:00 start

// The sampling states, the tick config and the outbox calls below must all use this same string,
// because outbox rows are stored and looked up by owner.
const std::string kOwner = std::string("http://127.0.0.1:1\n") + kBenchUserId + "\n" + kBenchServiceDevice + "\n" +
                           kBenchClientDevice;

// An auto-reset event that two threads pass turns with.
class EventHandle {
public:
    // FALSE, FALSE means auto-reset and initially unsignalled: a signal set before the other
    // thread waits is kept, and it releases exactly one wait. The strict turns in runTicks rely on
    // both properties.
    EventHandle() : h_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
        if (!h_) throw std::runtime_error("CreateEventW failed");
    }
    void set() const { SetEvent(h_.get()); }
    void wait() const { WaitForSingleObject(h_.get(), INFINITE); }

private:
    haulwyn::win::KernelHandle h_;
};

// The game's side: a truck on a job, moving on every frame.
class Drive {
public:
    // Order matters here: the DLL must be loaded before init, the truck, trailer and job are
    // configured before the game starts, and one frame is played at the end so that the first tick
    // already finds speed and position. Returns false before anything is sent if the plug-in is
    // unusable.
    bool start() {
        if (!game.loaded() || game.init() != SCS_RESULT_ok) return false;
        AttributeList truck;
        test::scaniaS(truck).text("license.plate", "HW 2026");
        game.sendConfiguration("truck", truck);
        AttributeList trailer;
        game.sendConfiguration("trailer.0", test::boxTrailer(trailer));
        AttributeList job;
        game.sendConfiguration("job", test::applesPragueToBerlin(job, kDeliveryTime, 350));
        game.sendChannel("truck.engine.enabled", test::boolValue(true));
        game.sendChannel("truck.electric.enabled", test::boolValue(true));
        game.sendChannel("trailer.0.connected", test::boolValue(true));
        game.sendChannel("trailer.connected", test::boolValue(true));
        game.start();
        frame();
        return true;
    }
    void stop() {
        game.pause();
        game.shutdown();
    }
    // One frame a second apart in game time: the truck has moved on.
    void frame() {
        // 60 × 16,666 µs = 999,960 µs, so one call stands for about one second, the time between
        // two polls.
        now_ += 60 * kFrameUs;
        // Metres covered in that second at the 24 m/s sent below. A full run plays about 9,050
        // frames, roughly 217 km.
        distance_ += 24.0;
        // Game minutes since midnight: the clock starts at 480 and gains one for each 60,000,000
        // µs of `now_`. A full run ends near minute 630, well before the delivery time of 1380.
        game.sendChannel("game.time", test::u32Value(static_cast<std::uint32_t>(480 + now_ / 60'000'000)));
        game.sendChannel("local.scale", test::floatValue(19.0f));
        game.sendChannel("truck.speed", test::floatValue(24.0f));
        game.sendChannel("truck.engine.rpm", test::floatValue(1400.0f));
        // Falls by 0.008 per frame. Over a full run that takes about 72 from the 400, so the tank
        // never runs dry during the measurement.
        game.sendChannel("truck.fuel.amount", test::floatValue(static_cast<float>(400.0 - distance_ / 3000.0)));
        // Grows by 0.024 per frame. A float near 120,000 has steps of about 0.008, so the reading
        // still changes from one frame to the next.
        game.sendChannel("truck.odometer", test::floatValue(static_cast<float>(120000.0 + distance_ / 1000.0)));
        game.sendChannel("truck.world.placement", test::dplacementValue(10000.0 + distance_, 40.0, -3000.0, 0.25f,
                                                                         0.0f, 0.0f));
        game.frameStart(now_, now_, now_);
    }

    FakeGame game;

private:
    std::uint64_t now_ = 5'000'000;
    double distance_ = 0;
};

// Each variant adds work to the one before: the thread hand-off alone, then the tick without the
// outbox, then the tick with it. The report subtracts the first from the other two.
enum class Variant { HandshakeOnly, NoWrite, WithWrite };

// The accumulated figures and the sampling state of one variant. Each variant has a state of its
// own, but all share one Drive, so with three variants taking turns of 300 ticks a state sees the
// truck 600 frames further on when its next turn begins.
struct TickRun {
    explicit TickRun(Variant v) : variant(v), state(newSamplingState(kOwner)) {}
    Variant variant;
    SamplingState state;  // carried from one chunk to the next
    double cpuNs = 0;     // thread CPU over all ticks
    std::vector<double> walls;
    int ticks = 0;
    int writes = 0;
    int sealed = 0;
};

// `ticks` more ticks of `run`, each after one frame of the game on the driver thread.
void runTicks(Drive& drive, Outbox& outbox, TickRun& run, int ticks) {
    // The tick thread and the driver alternate strictly: the driver plays a frame while the tick
    // thread waits, then blocks until its next turn. The block is therefore not being written by
    // the game while a tick reads it, and the frame's CPU time lands on the driver's clock.
    EventHandle driveTurn, tickTurn;
    std::atomic<bool> done{false};
    std::thread driver([&] {
        for (;;) {
            driveTurn.wait();
            if (done.load()) return;
            drive.frame();
            tickTurn.set();
        }
    });

    SamplingState& state = run.state;
    const TickConfig config{kOwner, "bench-device", 10, false};
    const TickServices services = TickServices::system();
    // Read once around the whole chunk and not around each tick, because GetThreadTimes advances
    // in steps far coarser than a tick. Starting the driver thread comes before this reading and
    // joining it comes after the closing one.
    const std::int64_t cpu0 = threadCpuNs();
    for (int i = 0; i < ticks; ++i) {
        driveTurn.set();
        tickTurn.wait();
        // Leaves `walls` empty for this variant, while its ticks and the CPU time of the hand-off
        // still count.
        if (run.variant == Variant::HandshakeOnly) continue;
        // Starts after the wait, so the wall time of a tick holds neither the game's frame nor the
        // hand-off.
        const std::int64_t t0 = wallNs();
        applyRunView(state, RunView{});
        const SharedMemoryReadResult mapped = mapTelemetryBlock();
        // A failed mapping is passed on as a null block, and the tick still runs to the end
        // instead of being skipped, so each tick adds one wall time.
        const BlockReading reading = readBlock(mapped.ok ? mapped.bytes() : nullptr);
        const TickFrame frame = frameOf(reading, state);
        const TickPlan plan = frame.active ? activeTick(state, config, frame, reading, false, services)
                                           : inactiveTick(state, config, frame, reading, false, services);
        if (run.variant == Variant::WithWrite) {
            // Sealing comes before the put, so it acts on what earlier ticks stored and not on the
            // batch this tick is about to write.
            if (plan.sealOpenBatches) outbox.seal(kOwner);
            if (plan.write)
                outbox.put(kOwner, plan.write->batchId, plan.write->body, plan.write->sealed, plan.write->checkpoint);
        }
        run.walls.push_back(static_cast<double>(wallNs() - t0));
        // Counted after the clock is read, and for NoWrite too: there the numbers are writes that
        // were planned but not carried out.
        if (plan.write) {
            ++run.writes;
            run.sealed += plan.write->sealed;
        }
    }
    run.cpuNs += static_cast<double>(threadCpuNs() - cpu0);
    run.ticks += ticks;
    // Must be set before the last driveTurn signal. The other way round, the driver could wake,
    // still read false, play one more frame and then wait for a turn that never comes, and join()
    // would hang.
    done.store(true);
    driveTurn.set();
    driver.join();
}

}  // namespace

Section benchCollectorTick(const BenchOptions& options) {
    Section section{"2. Collector tick (worker thread, one tick per 1 s poll)", {}, {}};
    const std::filesystem::path file = options.workFolder / "tick-bench.sqlite3";
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // The variants run in turns, a chunk each, so that a busy moment of the
    // machine falls on all of them alike.
    const int chunks = options.quick ? 1 : 10;
    // A full run gives each variant 10 × 300 = 3,000 ticks, a quick one 1 × 12.
    const int chunkTicks = options.quick ? 12 : 300;
    const int ticks = chunks * chunkTicks;
    try {
        Drive drive;
        if (!drive.start()) {
            // No rows have been added at this point, and wmain counts a section without rows as a
            // failure, so the program exits with 1.
            section.notes.push_back("haulwyn.dll could not be loaded or initialised: nothing measured");
            return section;
        }
        TickRun handshake(Variant::HandshakeOnly), bare(Variant::NoWrite), full(Variant::WithWrite);
        double scanCpuNs = 0, scanWallNs = 0, restCpuNs = 0, restWallNs = 0, hashCpuNs = 0, hashWallNs = 0, idleCpuNs = 0, idleWallNs = 0;
        {
            // This scope closes the database before the file is deleted at the end, since Windows
            // refuses to delete a file that is still open without delete sharing.
            Outbox outbox(file);
            // The warm-up has a state and counters of its own that are thrown away, so first-use
            // costs stay out of the figures. The batches it writes stay in the outbox.
            TickRun warmUp(Variant::WithWrite);
            runTicks(drive, outbox, warmUp, options.quick ? 2 : 50);
            for (int c = 0; c < chunks; ++c)
                for (TickRun* run : {&handshake, &bare, &full}) runTicks(drive, outbox, *run, chunkTicks);

            // The rest of the worker's tick: the head's outbox counts, the
            // game process scan, the claim check and the publish.
            ui::StateCell cell;
            // Taken once outside the timed loop, so that the loop measures the publish and not the
            // building of a snapshot.
            const ui::StateSnapshot snapshot = newSamplingState(kOwner).snapshot;
            const LoopTiming scans = timeLoop(options.quick ? 2 : 20, options.quick ? 2 : 50, [&](int) {
                scanGameProcesses();
            });
            scanCpuNs = scans.cpuNsPerOp;
            scanWallNs = scans.wallNsPerOp;
            // Runs against the outbox as the ticks left it, so it has to come before the DELETE
            // further down.
            const LoopTiming rest = timeLoop(options.quick ? 2 : 20, options.quick ? 2 : 200, [&](int) {
                outbox.countBatches(kOwner, BatchState::Ready);
                outbox.countBatches(kOwner, BatchState::Rejected);
                outbox.claimedByOther("ets2", kOwner);
                cell.publish(snapshot);
            });
            restCpuNs = rest.cpuNsPerOp;
            restWallNs = rest.wallNsPerOp;
            // Once a minute: the loaded plug-in's path and its SHA-256.
            const std::wstring plugin = FakeGame::defaultPluginPath();
            // One operation covers a process scan, the lookup of the module's path and the hash of
            // the file on disk.
            const LoopTiming hash = timeLoop(options.quick ? 1 : 5, options.quick ? 1 : 20, [&](int) {
                loadedModulePath(scanGameProcesses().processOf(1), L"haulwyn.dll");
                pluginhash::sha256HexOfFile(plugin);
            });
            hashCpuNs = hash.cpuNsPerOp;
            hashWallNs = hash.wallNsPerOp;
            // The uploader thread's idle pass (every 300 ms): the selection on a drained outbox.
            {
                // The statement goes straight to the connection, past the outbox's own methods,
                // hence the explicit lock. The inner scope releases it before the idle selection
                // is timed. Without the DELETE, the selection could find a batch and the figure
                // would no longer be that of an idle pass.
                std::lock_guard<std::mutex> lock(outbox.mutex);
                outbox.exec("DELETE FROM batches");
            }
            const LoopTiming idle = timeLoop(options.quick ? 2 : 20, options.quick ? 2 : 200,
                                             [&](int) { outbox.oldestReady(kOwner); });
            idleCpuNs = idle.cpuNsPerOp;
            idleWallNs = idle.wallNsPerOp;
        }
        drive.stop();
        // The prefix "WARNING" matters: wmain searches the notes for it and for "failed:" to set
        // the exit code.
        if (full.writes == 0) section.notes.push_back("WARNING: no tick planned a write (the block looked paused)");

        // Takes the hand-off away and divides by the ticks. With 30 ms for the hand-offs and 1,530
        // ms for the full variant over 3,000 ticks, that is 1,500 / 3,000 = 0.5 ms per tick. The
        // clock is coarse, so a short run can come out negative; max() turns that into 0.
        const double bareNs = std::max(0.0, (bare.cpuNs - handshake.cpuNs) / ticks);
        const double fullNs = std::max(0.0, (full.cpuNs - handshake.cpuNs) / ticks);
        Row cpu;
        cpu.figure = "tick CPU: map+copy, parse, recognition, batch write";
        cpu.measured = formatDuration(fullNs);
        cpu.baseline = "write left out " + formatDuration(bareNs);
        cpu.ratio = bareNs > 0 ? fullNs / bareNs : 0;
        section.rows.push_back(cpu);

        Row wall;
        wall.figure = "  tick wall time (median, write waits for fsync)";
        // The hand-off need not be subtracted here, because each wall time was started after it.
        const double fullWall = median(full.walls), bareWall = median(bare.walls);
        wall.measured = formatDuration(fullWall);
        wall.baseline = "write left out " + formatDuration(bareWall);
        wall.ratio = bareWall > 0 ? fullWall / bareWall : 0;
        section.rows.push_back(wall);

        const double tickPercent = fullNs / kPollIntervalNs * 100.0;
        Row core;
        core.figure = "tick: % of one core at the 1 s poll";
        core.measured = format("%.3f %%", tickPercent);
        core.target = "< 1 %";
        // Quick runs leave the verdict unset, as 12 ticks are too few to judge.
        if (!options.quick) core.verdict = tickPercent < kCoreTargetPercent ? "ok" : "MISSED";
        section.rows.push_back(core);

        Row scan;
        scan.figure = "  rest of the worker's tick: the game process scan";
        scan.measured = formatDuration(scanCpuNs);
        scan.baseline = "wall " + formatDuration(scanWallNs);
        section.rows.push_back(scan);
        Row rest;
        rest.figure = "  rest of the worker's tick: 2 counts, claim check, publish";
        rest.measured = formatDuration(restCpuNs);
        rest.baseline = "wall " + formatDuration(restWallNs);
        section.rows.push_back(rest);

        // What one second of recording costs. With 0.5 ms for the tick, 2 ms for the scan, 0.1 ms
        // for the rest, 30 ms for the hash and 0.03 ms for the idle pass: 0.5 + 2 + 0.1 + 0.5 +
        // 0.1 = 3.2 ms, or 0.32 % of a core.
        const double engineNs = fullNs + scanCpuNs + restCpuNs + hashCpuNs / kPluginHashEverySeconds +
                                idleCpuNs * kUploaderIdlePollsPerSecond;
        // The same sum by wall time, with the median tick in place of the mean, so a few slow disk
        // waits do not dominate it.
        const double engineWallNs = median(full.walls) + scanWallNs + restWallNs + hashWallNs / kPluginHashEverySeconds +
                                    idleWallNs * kUploaderIdlePollsPerSecond;
        Row engine;
        engine.figure = "engine while recording: % of one core (thread CPU)";
        engine.measured = format("%.3f %%", engineNs / kPollIntervalNs * 100.0);
        engine.target = "< 1 %";
        if (!options.quick) engine.verdict = engineNs / kPollIntervalNs * 100.0 < kCoreTargetPercent ? "ok" : "MISSED";
        section.rows.push_back(engine);
        // Wall time also counts the work done for the engine in wineserver
        // and the waits for the disk: the bound that holds whatever the
        // thread's CPU clock misses.
        const double engineWallPercent = engineWallNs / kPollIntervalNs * 100.0;
        Row engineWall;
        engineWall.figure = "engine while recording: % of one core by wall time";
        engineWall.measured = format("%.3f %%", engineWallPercent);
        engineWall.baseline = format("thread CPU %.3f %%", engineNs / kPollIntervalNs * 100.0);
        // Above 1, this shows how much of the elapsed time the thread's CPU clock did not see.
        engineWall.ratio = engineNs > 0 ? engineWallNs / engineNs : 0;
        engineWall.target = "< 1 %";
        if (!options.quick) engineWall.verdict = engineWallPercent < kCoreTargetPercent ? "ok" : "MISSED";
        section.rows.push_back(engineWall);

        section.notes.push_back(format("%d ticks per variant in %d turns (%d writes, %d sealed); CPU = tick "
                                       "thread's GetThreadTimes minus the same hand-offs without a tick (%s per tick)",
                                       ticks, chunks, full.writes, full.sealed,
                                       formatDuration(handshake.cpuNs / ticks).c_str()));
        section.notes.push_back(format("engine = tick + scans + rest + plug-in hash once a minute (%s CPU, %s wall) + "
                                       "uploader idle selection 3.3 times a second (%s CPU)",
                                       formatDuration(hashCpuNs).c_str(), formatDuration(hashWallNs).c_str(),
                                       formatDuration(idleCpuNs).c_str()));
        section.notes.push_back("under Wine, process snapshots and waits run partly in wineserver, outside the "
                                "thread's CPU clock: the wall-time bound is the safe reading");
    } catch (const std::exception& e) {
        // An exception keeps the rows already added and is reported as a note, so the sections
        // after this one still run.
        section.notes.push_back(std::string("failed: ") + e.what());
    }
    // Reached after a failure as well; by then unwinding has closed the outbox. SQLite's -wal and
    // -shm side files may already be gone, so errors are ignored.
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.string() + "-wal", ignored);
    std::filesystem::remove(file.string() + "-shm", ignored);
    return section;
}

}  // namespace haulwyn::bench
