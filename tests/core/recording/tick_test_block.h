/*
 * Builds a fake telemetry block in memory and runs the tick over it, with no game or worker
 * thread. A test changes a TestBlock through its setters, and reading() passes the raw bytes to
 * readBlock. TickHarness then picks the active or the inactive tick, and keeps one SamplingState
 * from call to call, so the order of ticks in a test matters. The free functions at the end parse
 * the body of the resulting plan for the assertions.
 */
#pragma once
// A telemetry block built byte by byte at the layout's offsets, written out
// by hand so that the tests do not share the reader's own table, and a
// harness that runs the tick's decisions on it as the worker does.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/recording/tick.h"

namespace haulwyn::testing {

class TestBlock {
public:
    TestBlock() : bytes(32768, 0) {
        setRing(true);
        set<std::uint8_t>(0, 1);    // SDK active
        set<std::uint32_t>(52, 1);  // Euro Truck Simulator 2
        set<float>(700, 19.0f);     // map scale
        advance();
    }

    // T alone decides how many bytes are written, so callers name it: set<float>(700, 19) writes
    // four bytes of float, not an int. The offset plus sizeof(T) must stay within the 32768 bytes.
    template <typename T>
    void set(std::size_t offset, T value) {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    template <typename T>
    T get(std::size_t offset) const {
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
    // The 64 bytes are cleared first, so a shorter text leaves no tail of the one before. Keep the
    // value to 63 bytes so that a zero still ends it; job() adds five characters to some texts,
    // which leaves 58 for its arguments.
    void text(std::size_t offset, const std::string& value) {
        std::memset(bytes.data() + offset, 0, 64);
        std::memcpy(bytes.data() + offset, value.data(), value.size());
    }

    void setRing(bool present) { std::memcpy(bytes.data() + 31744, present ? "HWTL" : "\0\0\0\0", 4); }
    void active(bool on) { set<std::uint8_t>(0, on ? 1 : 0); }
    void paused(bool on) { set<std::uint8_t>(4, on ? 1 : 0); }
    void game(std::uint32_t g) { set<std::uint32_t>(52, g); }
    // The simulation clocks move on, as they do in every unpaused frame.
    void advance(std::uint64_t us = 1000000) {
        set<std::uint64_t>(8, get<std::uint64_t>(8) + us);
        set<std::uint64_t>(16, get<std::uint64_t>(16) + us);
    }
    void position(double x, double z) {
        set<double>(2200, x);
        set<double>(2216, z);
    }
    void speed(float mps) { set<float>(948, mps); }
    void scale(float s) { set<float>(700, s); }
    void job(const std::string& source, const std::string& destination, const std::string& cargo) {
        text(2940, source);
        text(3004, source + " city");
        text(2684, destination);
        text(2748, destination + " city");
        text(2556, cargo);
        text(2620, cargo + " name");
        set<std::uint8_t>(4300, 1);
    }
    // What the plug-in does at the end of a job: the on-job flag and the texts go.
    void clearJob() {
        for (std::size_t o : {2940u, 3004u, 2684u, 2748u, 2556u, 2620u}) text(o, "");
        set<std::uint8_t>(4300, 0);
    }
    void onJob(bool on) { set<std::uint8_t>(4300, on ? 1 : 0); }
    void trailer(bool attached) { set<std::uint8_t>(6080, attached ? 1 : 0); }
    // Two flips between readings cancel out, and the block then looks as if nothing had happened.
    void flipToggle(std::size_t offset) { set<std::uint8_t>(offset, get<std::uint8_t>(offset) ? 0 : 1); }
    std::uint32_t writeCount() const { return get<std::uint32_t>(31748); }
    // The count only rises and the slot is the count modulo 32: the 34th push finds w = 33 and
    // overwrites slot 1, at 31752 + 24 = 31776.
    void push(std::uint8_t kind, std::uint8_t flags, std::int64_t amount) {
        const std::uint32_t w = writeCount();
        std::uint8_t* slot = bytes.data() + 31752 + (w % 32) * 24;
        std::memset(slot, 0, 24);
        slot[0] = kind;
        slot[1] = flags;
        std::memcpy(slot + 16, &amount, sizeof amount);
        set<std::uint32_t>(31748, w + 1);
    }

    BlockReading reading() const { return readBlock(bytes.data()); }

    std::vector<std::uint8_t> bytes;
};

inline constexpr std::size_t kDeliveredToggle = 4303;
inline constexpr std::size_t kCancelledToggle = 4302;
inline constexpr std::size_t kFinedToggle = 4304;
inline constexpr std::size_t kTollToggle = 4305;
inline constexpr std::size_t kFerryToggle = 4306;
inline constexpr std::size_t kTrainToggle = 4307;

inline const std::string kTestOwner = "http://127.0.0.1:1\nuser-1\nservice-device-1\nclient-1";

// newId captures this, so a harness must stay where it was built; a copy would go on counting in
// the first one.
struct TickHarness {
    TickHarness() {
        services.newId = [this] { return "id-" + std::to_string(++ids); };
        services.utcNow = [] { return std::string("2026-01-01T12:00:00Z"); };
    }

    TickPlan tick(const TestBlock& block, bool claimRow = false) { return tickOn(block.reading(), claimRow); }
    TickPlan tickOn(const BlockReading& reading, bool claimRow = false) {
        // The view goes into the state first, because frameOf and the tick both read that state.
        applyRunView(state, view);
        const TickFrame frame = frameOf(reading, state);
        return frame.active ? activeTick(state, config, frame, reading, claimRow, services)
                            : inactiveTick(state, config, frame, reading, claimRow, services);
    }
    TickPlan noBlock() { return tickOn(BlockReading{}); }

    SamplingState state = newSamplingState(kTestOwner);
    TickConfig config{kTestOwner, "device-1", 10, false};
    RunView view;
    TickServices services;
    int ids = 0;
};

inline nlohmann::json bodyOf(const TickPlan& plan) {
    return plan.write ? nlohmann::json::parse(plan.write->body) : nlohmann::json();
}

inline std::vector<std::string> eventTypes(const TickPlan& plan) {
    std::vector<std::string> types;
    if (!plan.write) return types;
    // The body needs a name here: a range-for over bodyOf(plan)["events"] would refer into a
    // temporary already destroyed.
    const nlohmann::json body = bodyOf(plan);
    for (const auto& e : body["events"]) types.push_back(e["type"].get<std::string>());
    return types;
}

// Gives the first event of the type, or a null JSON value when there is no write or no match.
inline nlohmann::json eventOf(const TickPlan& plan, const std::string& type) {
    if (!plan.write) return {};
    const nlohmann::json body = bodyOf(plan);
    for (const auto& e : body["events"])
        if (e["type"] == type) return e;
    return {};
}

}  // namespace haulwyn::testing
