// The plug-in's table dispatch under the sanitizers: every registered channel,
// every configuration and every gameplay event, fed with values of every type,
// odd indexes, missing values and texts longer than their fields. Any write
// outside the 32 KiB block or any undefined behaviour stops the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "plugin_state.h"
#include "telemetry_block.h"

namespace {

using namespace haulwyn;

// Feeds the plug-in's callbacks with every combination of the tables below and leaves most of the
// judging to the sanitizers. The fixture lays a telemetry block over a heap buffer and attaches it
// with setTelemetryBlock, so the callbacks write into memory the test owns. Channels are first
// captured through recordChannel and then called directly, while configurations and gameplay
// events go straight to their handlers. Explicit checks cover only the list of registrations, the
// event count and an untouched buffer when no block is attached.
struct Registration {
    // An owned copy, so calling the channel later does not depend on how long the registered
    // name's pointer lives.
    std::string name;
    scs_u32_t index;
    scs_value_type_t type;
    scs_telemetry_channel_callback_t callback;
    scs_context_t context;
};

// recordChannel is passed as a plain function pointer and can carry no state, so the list lives in
// a static that outlasts each test. Clear it before registering again.
std::vector<Registration>& registrations() {
    static std::vector<Registration> all;
    return all;
}

// Answers ok for every channel, so that registration goes on as if a game had accepted them all.
// The flags are not recorded.
scs_result_t SCSAPI recordChannel(scs_string_t name, scs_u32_t index, scs_value_type_t type, scs_u32_t,
                                  scs_telemetry_channel_callback_t callback, scs_context_t context) {
    registrations().push_back({name, index, type, callback, context});
    return SCS_RESULT_ok;
}

// The last three are an empty name, an unknown one and one made of printf conversions, which would
// show if a name were ever used as a format string.
const char* const kAttributeNames[] = {
    "adblue.capacity", "adblue.warning.factor", "auto.load.used", "auto.park.used", "battery.voltage.warning",
    "body.type", "brake.air.pressure.emergency", "brake.air.pressure.warning", "brand", "brand_id",
    "cabin.position", "cancel.penalty", "cargo", "cargo.accessory.id", "cargo.damage", "cargo.id",
    "cargo.loaded", "cargo.mass", "cargo.unit.count", "cargo.unit.mass", "chain.type", "delivery.time",
    "destination.city", "destination.city.id", "destination.company", "destination.company.id",
    "differential.ratio", "distance.km", "earned.xp", "fine.amount", "fine.offence", "forward.ratio",
    "fuel.capacity", "fuel.warning.factor", "gears.forward", "gears.reverse", "head.position",
    "hook.position", "id", "income", "is.special.job", "job.market", "license.plate", "license.plate.country",
    "license.plate.country.id", "name", "oil.pressure.warning", "pay.amount", "planned_distance.km",
    "retarder.steps", "revenue", "reverse.ratio", "rpm.limit", "selector.count", "shifter.type", "slot.gear",
    "slot.handle.position", "slot.selectors", "source.city", "source.city.id", "source.company",
    "source.company.id", "source.id", "source.name", "target.id", "target.name", "water.temperature.warning",
    "wheel.liftable", "wheel.position", "wheel.powered", "wheel.radius", "wheel.simulated", "wheel.steerable",
    "wheels.count", "", "unknown.attribute", "%s%n%s"};

// Numbered trailers appear with one and two digits and with a suffix that is no digit at all, and
// "semitrailer.3" has the trailer pattern only in its middle.
const char* const kConfigurationIds[] = {
    "truck", "trailer", "trailer.0", "trailer.9", "trailer.10", "trailer.99", "trailer.\xc3\xa9", "job",
    "controls", "hshifter", "substances", "", "%s%n", "semitrailer.3"};

// The first six are the known events, and the total in EveryGameplayEventTakesAnyAttribute counts
// on exactly six; adding a known one here means changing it there.
const char* const kGameplayIds[] = {"job.delivered", "job.cancelled", "player.fined", "player.tollgate.paid",
                                    "player.use.ferry", "player.use.train", "", "unknown.event"};

// SCS_U32_NIL is the SDK's mark for a value without an index. The rest mixes small indexes with
// neighbours around several sizes and two huge ones, which would land far outside the block if
// used unchecked.
const scs_u32_t kIndexes[] = {SCS_U32_NIL, 0, 1, 9, 10, 13, 14, 15, 24, 25, 31, 32, 33, 0x7fffffffu, 0xfffffffeu};

class PluginDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // Exactly the block's size on the heap, so one byte beyond is caught.
        memory_.assign(scs::kTelemetryBlockSize, 0);
        // block_ points into memory_, so the vector must not be resized while a test runs.
        block_ = reinterpret_cast<scs::TelemetryBlock*>(memory_.data());
        block_->header.game = 1;
        block_->header.gameVersionMinor = 18;
        setTelemetryBlock(block_);
        // 5000 letters and then one two-byte UTF-8 character, 5002 bytes in all, to be longer than
        // the fields it is copied to.
        longText_.assign(5000, 'x');
        longText_ += "\xc4\x8d";
    }
    // Detaches the block before the fixture frees its memory, so the plug-in keeps no dangling
    // pointer into the next test.
    void TearDown() override { setTelemetryBlock(nullptr); }

    // Makes a value of the given type with random content. A string value points into longText_,
    // so it is good only as long as the fixture.
    scs_value_t value(scs_value_type_t type) {
        scs_value_t v;
        std::memset(&v, 0, sizeof v);
        v.type = type;
        auto* raw = reinterpret_cast<unsigned char*>(&v.value_bool);
        // A double-precision placement is the widest member of the SDK's union, so filling its
        // size leaves random bytes behind every type.
        for (std::size_t i = 0; i < sizeof(scs_value_dplacement_t); ++i) raw[i] = static_cast<unsigned char>(rng_());
        // Has to follow the random fill, which would otherwise leave a wild pointer for the
        // callback to read.
        if (type == SCS_VALUE_TYPE_string) v.value_string.value = longText_.c_str();
        return v;
    }

    std::vector<std::uint8_t> memory_;
    scs::TelemetryBlock* block_ = nullptr;
    std::string longText_;
    // The fixed seed repeats the same bytes on every run, so a failure can be reproduced. Each
    // test gets a new fixture and starts the sequence again.
    std::mt19937 rng_{20261231};
};

TEST_F(PluginDispatch, EveryChannelTakesEveryTypeAndNoValue) {
    for (auto [game, minor] : {std::pair{1u, 18u}, {1u, 13u}, {2u, 5u}, {2u, 0u}, {0u, 0u}}) {
        // Set before registering, so a choice of channels that depends on game or version sees
        // this pair.
        block_->header.game = game;
        block_->header.gameVersionMinor = minor;
        registrations().clear();
        registerChannels(recordChannel);
        // Without this check, a registration that recorded nothing would let the loop below pass
        // without testing anything.
        ASSERT_FALSE(registrations().empty());
        for (const auto& r : registrations()) {
            r.callback(r.name.c_str(), r.index, nullptr, r.context);
            // Every type is sent whatever the channel registered for, so a callback cannot rely on
            // getting the type it asked for.
            for (scs_value_type_t type = 0; type <= 14; ++type) {
                const scs_value_t v = value(type);
                r.callback(r.name.c_str(), r.index, &v, r.context);
            }
        }
    }
}

TEST_F(PluginDispatch, EveryConfigurationTakesAnyAttribute) {
    for (const char* id : kConfigurationIds) {
        for (const char* name : kAttributeNames) {
            for (scs_u32_t index : kIndexes) {
                for (scs_value_type_t type = 0; type <= 14; ++type) {
                    // The second entry stays zeroed: its null name ends the attribute list, which
                    // carries no count.
                    scs_named_value_t attributes[2];
                    std::memset(attributes, 0, sizeof attributes);
                    attributes[0].name = name;
                    attributes[0].index = index;
                    attributes[0].value = value(type);
                    const scs_telemetry_configuration_t info{id, attributes};
                    onConfiguration(SCS_TELEMETRY_EVENT_configuration, &info, nullptr);
                }
            }
            // A string attribute whose text pointer is null.
            scs_named_value_t attributes[2];
            // value() always gives strings a text, so the null pointer needs a case of its own.
            std::memset(attributes, 0, sizeof attributes);
            attributes[0].name = name;
            attributes[0].value.type = SCS_VALUE_TYPE_string;
            const scs_telemetry_configuration_t info{id, attributes};
            onConfiguration(SCS_TELEMETRY_EVENT_configuration, &info, nullptr);
        }
        // The remaining calls remove one level at a time: no attribute list, then no id either,
        // then no configuration at all.
        const scs_telemetry_configuration_t noAttributes{id, nullptr};
        onConfiguration(SCS_TELEMETRY_EVENT_configuration, &noAttributes, nullptr);
    }
    const scs_telemetry_configuration_t noId{nullptr, nullptr};
    onConfiguration(SCS_TELEMETRY_EVENT_configuration, &noId, nullptr);
    onConfiguration(SCS_TELEMETRY_EVENT_configuration, nullptr, nullptr);
}

TEST_F(PluginDispatch, EveryGameplayEventTakesAnyAttribute) {
    const std::uint32_t before = block_->eventRing.writeCount;
    for (const char* id : kGameplayIds) {
        for (const char* name : kAttributeNames) {
            for (scs_value_type_t type = 0; type <= 14; ++type) {
                scs_named_value_t attributes[2];
                std::memset(attributes, 0, sizeof attributes);
                attributes[0].name = name;
                // There are 15 types and 15 indexes, so each type is always paired with the same
                // index instead of being crossed with all of them.
                attributes[0].index = kIndexes[type % std::size(kIndexes)];
                attributes[0].value = value(type);
                const scs_telemetry_gameplay_event_t info{id, attributes};
                onGameplayEvent(SCS_TELEMETRY_EVENT_gameplay, &info, nullptr);
            }
        }
    }
    // This call and the two unknown ids must add nothing to the ring. With 77 attribute names the
    // expected total is 6 * 77 * 15 = 6930.
    onGameplayEvent(SCS_TELEMETRY_EVENT_gameplay, nullptr, nullptr);
    // Six known events, each sent once per attribute and type.
    EXPECT_EQ(block_->eventRing.writeCount - before, 6u * std::size(kAttributeNames) * 15u);
}

TEST_F(PluginDispatch, EventsWithoutABlockTouchNothing) {
    setTelemetryBlock(nullptr);
    // Copied after SetUp has written the header, so the comparison at the end sees only what the
    // calls below change. memory_ is still alive, so a write through a remembered block pointer
    // would show up as a difference.
    const std::vector<std::uint8_t> untouched = memory_;
    scs_named_value_t attributes[2];
    std::memset(attributes, 0, sizeof attributes);
    attributes[0].name = "cargo";
    attributes[0].value = value(SCS_VALUE_TYPE_string);
    const scs_telemetry_configuration_t job{"job", attributes};
    onConfiguration(SCS_TELEMETRY_EVENT_configuration, &job, nullptr);
    attributes[0].name = "fine.amount";
    attributes[0].value = value(SCS_VALUE_TYPE_s64);
    const scs_telemetry_gameplay_event_t fined{"player.fined", attributes};
    onGameplayEvent(SCS_TELEMETRY_EVENT_gameplay, &fined, nullptr);
    // Also called directly, because the handler above may return before it gets this far.
    pushGameplayEvent(1, 0, 5);
    EXPECT_EQ(memory_, untouched);
}

}  // namespace
