// The plug-in's cost per game frame: what the game calls on the render
// thread, every channel callback once with a fresh value and the frame
// start, measured through the real haulwyn.dll.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench_sections.h"
#include "bench_timing.h"
#include "fake_game.h"

namespace haulwyn::bench {
namespace {

using test::FakeGame;

// 10 µs, about 0.06 % of the 16,666 µs that one frame lasts. The row's "< 10 us" text repeats this
// number.
constexpr double kFrameTargetNs = 10'000;
constexpr std::size_t kCopyBytes = 32 * 1024;
constexpr std::uint64_t kFrameUs = 16'666;

// Keeps the copies and the loops from being optimised away.
volatile std::uint8_t g_sink;

// A value of `type` that differs between the two phases of a frame.
scs_value_t valueOf(scs_value_type_t type, int phase) {
    // Phase 0 gives 10.0 and phase 1 gives 11.0. Two phases in turn mean that the plug-in is
    // handed a changed value on each frame and not a repeat of the last one.
    const float f = 10.0f + static_cast<float>(phase);
    const double d = 1000.0 + phase;
    switch (type) {
    case SCS_VALUE_TYPE_bool: return test::boolValue(phase != 0);
    case SCS_VALUE_TYPE_s32: return test::s32Value(3 + phase);
    case SCS_VALUE_TYPE_u32: return test::u32Value(480u + static_cast<std::uint32_t>(phase));
    case SCS_VALUE_TYPE_u64: return test::u64Value(12000u + static_cast<std::uint64_t>(phase));
    case SCS_VALUE_TYPE_s64: return test::s64Value(500 + phase);
    case SCS_VALUE_TYPE_float: return test::floatValue(f);
    case SCS_VALUE_TYPE_double: return test::doubleValue(d);
    case SCS_VALUE_TYPE_fvector: return test::fvectorValue(f, f + 1, f + 2);
    case SCS_VALUE_TYPE_dvector: return test::dvectorValue(d, d + 1, d + 2);
    case SCS_VALUE_TYPE_euler: return test::eulerValue(0.25f * f, 0.01f, 0.0f);
    case SCS_VALUE_TYPE_fplacement: return test::fplacementValue(f, 1, f, 0.25f, 0.0f, 0.0f);
    case SCS_VALUE_TYPE_dplacement: return test::dplacementValue(d, 40, -d, 0.25f, 0.0f, 0.0f);
    case SCS_VALUE_TYPE_string: return test::stringValue(phase != 0 ? "Prague" : "Berlin");
    default: {
        scs_value_t none;
        std::memset(&none, 0, sizeof none);
        return none;
    }
    }
}

// The floor that the game's own calls impose: the same calls into
// functions that do nothing. Reached through pointers read from memory in
// the loop, so each call is made.
void SCSAPI ignoreChannel(scs_string_t, scs_u32_t, const scs_value_t*, scs_context_t) {}
// Has the signature and calling convention of the real event callback, so it can take its place
// without any change to the calling loop.
void SCSAPI ignoreEvent(scs_event_t, const void*, scs_context_t) {}

// One registered channel as the game calls it.
struct ChannelCall {
    // Borrowed from the registration's string. That string has to stay alive and unchanged for as
    // long as the calls are made.
    scs_string_t name;
    scs_u32_t index;
    scs_telemetry_channel_callback_t callback;
    scs_context_t context;
    // One ready value per phase, built beforehand so that the timed loop only picks one.
    scs_value_t values[2];
};

}  // namespace

Section benchPluginFrame(const BenchOptions& options) {
    Section section{"1. Plug-in: one game frame through haulwyn.dll (render thread)", {}, {}};
    FakeGame game;
    if (!game.loaded() || game.init() != SCS_RESULT_ok) {
        section.notes.push_back("haulwyn.dll could not be loaded or initialised: nothing measured");
        return section;
    }
    game.start();

    std::vector<ChannelCall> calls;
    for (const test::ChannelRegistration& r : game.channelRegistrations()) {
        // Leaves out channels the game would not call. The count shown in the report is therefore
        // the number of callbacks really made per frame.
        if (!r.active || r.callback == nullptr) continue;
        calls.push_back({r.name.c_str(), r.index, r.callback, r.context, {valueOf(r.type, 0), valueOf(r.type, 1)}});
    }
    const test::EventRegistration* frameStart = game.findEvent(SCS_TELEMETRY_EVENT_frame_start);
    // Without a frame start there is no complete frame to time. The section returns without rows,
    // which wmain counts as a failure.
    if (frameStart == nullptr || frameStart->callback == nullptr) {
        section.notes.push_back("the plug-in registered no frame start callback: nothing measured");
        return section;
    }
    // Names, indices, values and contexts stay the same and only the function differs, so the gap
    // between the two timings is the plug-in's own work.
    std::vector<ChannelCall> floorCalls = calls;
    for (ChannelCall& c : floorCalls) c.callback = ignoreChannel;
    struct FrameStartCall {
        scs_telemetry_event_callback_t callback;
        scs_context_t context;
    };
    const FrameStartCall pluginFrameStart{frameStart->callback, frameStart->context};
    const FrameStartCall floorFrameStart{ignoreEvent, frameStart->context};

    // Captured by reference and shared by plug-in and floor frames, so time only moves forward.
    // During a floor round of 5,000 frames it advances by about 83 s, which the plug-in sees as a
    // jump at its next frame.
    std::uint64_t now = 5'000'000;
    const auto frameThrough = [&now](const std::vector<ChannelCall>& channels, const FrameStartCall& start, int n) {
        // Even frames send the first value of each channel, odd frames the second.
        const int phase = n & 1;
        // Channels go first and the frame start last, so the values sent in one pass are in place
        // when the frame start callback runs.
        for (const ChannelCall& c : channels) c.callback(c.name, c.index, &c.values[phase], c.context);
        now += kFrameUs;
        scs_telemetry_frame_start_t info;
        // Clears the fields that are not set below, so no stack contents reach the plug-in.
        std::memset(&info, 0, sizeof info);
        info.render_time = now;
        info.simulation_time = now;
        info.paused_simulation_time = now;
        start.callback(SCS_TELEMETRY_EVENT_frame_start, &info, start.context);
    };
    // Both variants go through the same lambda, so the loop and the filling of `info` cost the
    // same in each.
    const auto frame = [&](int n) { frameThrough(calls, pluginFrameStart, n); };
    const auto emptyFrame = [&](int n) { frameThrough(floorCalls, floorFrameStart, n); };

    std::vector<std::uint8_t> from(kCopyBytes, 1), to(kCopyBytes, 0);
    const auto copy = [&](int n) {
        // Changing one byte of the source and reading one of the copy back makes each memcpy
        // count. For n = 5, byte 5 is written and byte 35 is read.
        from[static_cast<std::size_t>(n) % kCopyBytes] = static_cast<std::uint8_t>(n);
        std::memcpy(to.data(), from.data(), kCopyBytes);
        g_sink = to[static_cast<std::size_t>(n * 7) % kCopyBytes];
    };

    // A full run times 41 × 5,000 = 205,000 frames per loop. The odd number of rounds gives the
    // median a real middle value.
    const int rounds = options.quick ? 3 : 41;
    const int perRound = options.quick ? 20 : 5000;
    timeLoop(2, perRound, frame);  // warm caches and the block's pages
    timeLoop(2, perRound, copy);
    timeLoop(2, perRound, emptyFrame);
    // The order of this list fixes the indices used below: 0 is the plug-in's frame, 1 the copy, 2
    // the floor.
    const std::vector<LoopTiming> timings = timeLoopsInTurns(rounds, perRound, {frame, copy, emptyFrame});
    const LoopTiming& frameTiming = timings[0];
    const LoopTiming& copyTiming = timings[1];
    const LoopTiming& floorTiming = timings[2];
    game.pause();
    game.shutdown();

    Row row;
    row.figure = format("frame: %zu channel callbacks + frame start", calls.size());
    row.measured = formatDuration(frameTiming.wallNsPerOp);
    row.baseline = "memcpy 32 KiB " + formatDuration(copyTiming.wallNsPerOp);
    row.ratio = copyTiming.wallNsPerOp > 0 ? frameTiming.wallNsPerOp / copyTiming.wallNsPerOp : 0;
    row.target = "< 10 us";
    if (!options.quick) row.verdict = frameTiming.wallNsPerOp < kFrameTargetNs ? "ok" : "MISSED";
    section.rows.push_back(row);

    Row againstFloor;
    againstFloor.figure = "  the frame against the game's own calls";
    againstFloor.measured = formatDuration(frameTiming.wallNsPerOp);
    againstFloor.baseline = format("%zu calls + frame start into empty functions ", calls.size()) +
                            formatDuration(floorTiming.wallNsPerOp);
    // A frame of 3 µs over a floor of 1.5 µs gives 2.0, which still passes because the limit is
    // inclusive. If the floor could not be measured the ratio is 0, and the verdict below counts
    // that as missed.
    againstFloor.ratio = floorTiming.wallNsPerOp > 0 ? frameTiming.wallNsPerOp / floorTiming.wallNsPerOp : 0;
    againstFloor.target = "within 2x";
    if (!options.quick) againstFloor.verdict = againstFloor.ratio > 0 && againstFloor.ratio <= 2.0 ? "ok" : "MISSED";
    section.rows.push_back(againstFloor);

    Row perCall;
    perCall.figure = "  per channel callback (frame / callbacks)";
    // The frame start's cost is spread over the channels as well: 3 µs over 60 callbacks shows as
    // 50 ns each.
    perCall.measured = formatDuration(calls.empty() ? 0 : frameTiming.wallNsPerOp / static_cast<double>(calls.size()));
    section.rows.push_back(perCall);

    section.notes.push_back(format("median of %d rounds of %d frames (memcpy and floor rounds in turn), performance counter; thread CPU %s per frame",
                                   rounds, perRound, formatDuration(frameTiming.cpuNsPerOp).c_str()));
    return section;
}

}  // namespace haulwyn::bench
