// The literal layout tables hold together, and a plug-in fed with every
// channel, configuration and event it knows writes nothing outside them.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "block_offsets.h"
#include "fake_game.h"

namespace haulwyn::test {
namespace {

namespace off = offsets;

// Offsets in the block of every field byte.
std::vector<bool> fieldBytes() {
    // One flag per byte of the block; a byte left false is reserved, and WritesNoReservedByte
    // expects it to stay zero.
    std::vector<bool> used(off::kBlockSize, false);
    // The start argument is 0 for tables that hold block offsets and the record's start for
    // trailer fields. The index is not range-checked, so each entry must end within kBlockSize.
    auto mark = [&used](std::size_t start, std::span<const off::Field> fields) {
        for (const off::Field& field : fields)
            for (std::size_t at = 0; at < field.size; ++at) used[start + field.offset + at] = true;
    };
    mark(0, off::kHeaderFields);
    mark(0, off::kBodyFields);
    for (std::size_t n = 0; n < off::kTrailerCount; ++n)
        mark(off::kTrailers + n * off::kTrailerSize, off::kTrailerFields);
    // The ring is marked as one run, 31744 up to 31752 + 32 * 24 = 32520, so every byte of a
    // record counts as used, whether or not a kRecord constant names it.
    for (std::size_t at = off::kRingMagic; at < off::kRingRecords + off::kRingSlots * 24; ++at)
        used[at] = true;
    return used;
}

struct Region {
    const char* label;
    std::span<const off::Field> fields;
    std::size_t begin;
    std::size_t end;
};

// Walks each table with a running end, which proves order, absence of overlap and the upper limit
// in one pass. Gaps are allowed: paused at 4 may follow sdkActive, which ends at 1.
TEST(BlockLayout, TablesAreOrderedAndInsideTheirRegions) {
    const Region regions[] = {{"header", off::kHeaderFields, 0, 64},
                              {"body", off::kBodyFields, 64, off::kTrailers},
                              {"trailer", off::kTrailerFields, 0, off::kTrailerSize}};
    for (const Region& region : regions) {
        std::size_t end = region.begin;
        for (const off::Field& field : region.fields) {
            EXPECT_GE(field.offset, end) << region.label << " " << field.name << " overlaps";
            end = field.offset + field.size;
            EXPECT_LE(end, region.end) << region.label << " " << field.name;
        }
    }
    // The sums are compared with literals, so a changed count, size or start shows here even when
    // the tables still fit: 6000 + 10 * 1560 and 31752 + 32 * 24.
    EXPECT_EQ(off::kTrailers + off::kTrailerCount * off::kTrailerSize, 21600u);
    EXPECT_EQ(off::kRingRecords + off::kRingSlots * off::kRingRecordSize, 32520u);
}

// Each value has at least one non-zero byte, since a store of zeros could not be told from an
// untouched byte.
scs_value_t distinctive(scs_value_type_t type) {
    switch (type) {
    case SCS_VALUE_TYPE_bool: return boolValue(true);
    case SCS_VALUE_TYPE_s32: return s32Value(-7);
    case SCS_VALUE_TYPE_u32: return u32Value(7);
    case SCS_VALUE_TYPE_u64: return u64Value(77);
    case SCS_VALUE_TYPE_s64: return s64Value(-77);
    case SCS_VALUE_TYPE_float: return floatValue(1.5f);
    case SCS_VALUE_TYPE_double: return doubleValue(2.5);
    case SCS_VALUE_TYPE_fvector: return fvectorValue(1.0f, 2.0f, 3.0f);
    case SCS_VALUE_TYPE_dvector: return dvectorValue(1.0, 2.0, 3.0);
    case SCS_VALUE_TYPE_euler: return eulerValue(0.1f, 0.2f, 0.3f);
    case SCS_VALUE_TYPE_fplacement: return fplacementValue(1, 2, 3, 0.1f, 0.2f, 0.3f);
    case SCS_VALUE_TYPE_dplacement: return dplacementValue(1, 2, 3, 0.1f, 0.2f, 0.3f);
    // Also takes the string type; the literal has static storage, so the pointer outlives this
    // call.
    default: return stringValue("x");
    }
}

// The label becomes the end of the test's name, so it must be unique and keep to letters, digits
// and underscores; minor is the y of game version 1.y.
struct GameCase {
    const char* label;
    const char* gameId;
    scs_u32_t minor;
};

class FullyFed : public testing::TestWithParam<GameCase> {};

TEST_P(FullyFed, WritesNoReservedByte) {
    FakeGame game;
    GameSetup setup;
    setup.gameId = GetParam().gameId;
    setup.gameVersion = SCS_MAKE_VERSION(1, GetParam().minor);
    ASSERT_EQ(game.init(setup), SCS_RESULT_ok);
    BlockView view;
    ASSERT_TRUE(view.open());

    for (const ChannelRegistration& channel : game.channelRegistrations()) {
        if (!channel.active) continue;
        const scs_value_t value = distinctive(channel.type);
        game.sendChannel(channel.name, channel.index, &value);
    }
    // Every kind of configuration, with long texts and out-of-range indexes.
    const std::string longText(100, 'T');
    // All ids get the same attributes, so each also receives names that belong to other
    // configurations. Trailers 0 and 9 are the first and last records, at 6000 and 20040.
    for (const char* id : {"substances", "controls", "hshifter", "truck", "trailer", "trailer.0",
                           "trailer.9", "job"}) {
        AttributeList attributes;
        for (const char* name : {"id", "name", "brand", "brand_id", "cargo", "cargo.id",
                                 "shifter.type", "license.plate", "job.market", "body.type",
                                 "source.city", "destination.company"})
            attributes.text(name, longText);
        // The indexes straddle the bounds: 13 and 14 for wheels, 23 and 24 for forward ratios, 31
        // and 32 for selector slots. Substance 24 is the last that fits, ending at 4400 + 25 * 64
        // = 6000, where the trailers begin.
        for (scs_u32_t index : {0u, 13u, 14u, 15u, 23u, 24u, 31u, 32u, 100u}) {
            attributes.text("id", longText, index);
            attributes.add("wheel.radius", floatValue(0.5f), index);
            attributes.add("wheel.position", fvectorValue(1, 2, 3), index);
            attributes.add("wheel.powered", boolValue(true), index);
            attributes.add("forward.ratio", floatValue(3.0f), index);
            attributes.add("reverse.ratio", floatValue(-3.0f), index);
            attributes.add("slot.gear", s32Value(-1), index);
            attributes.add("slot.selectors", u32Value(5), index);
        }
        attributes.add("income", u64Value(5000)).add("wheels.count", u32Value(6));
        game.sendConfiguration(id, attributes);
    }
    for (const char* id : {"job.delivered", "job.cancelled", "player.fined", "player.tollgate.paid",
                           "player.use.ferry", "player.use.train"}) {
        // One list serves all six events; pay.amount, for example, belongs to three of them and
        // lands at 4224, 4232 or 4240 depending on the event.
        AttributeList attributes;
        attributes.add("revenue", s64Value(1)).add("cancel.penalty", s64Value(2));
        attributes.add("fine.amount", s64Value(3)).add("pay.amount", s64Value(4));
        attributes.text("fine.offence", longText).text("source.name", longText);
        attributes.text("target.id", longText).add("auto.park.used", boolValue(true));
        game.sendGameplayEvent(id, attributes);
    }
    for (int frame = 0; frame < 30; ++frame) game.frameStart(1000 * frame, 1000 * frame, 0);

    const std::vector<bool> used = fieldBytes();
    // Must be taken before shutdown, which clears some header and body fields.
    const std::vector<std::uint8_t> bytes = view.snapshot();
    std::size_t written = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (used[at]) {
            written += bytes[at] != 0;
        } else {
            // ASSERT ends the test at the first stray byte, so one misplaced store does not print
            // a message for each byte it touched.
            ASSERT_EQ(bytes[at], 0) << "reserved byte " << at << " written";
        }
    }
    // Without this, a plug-in that stored nothing at all would pass the loop above.
    EXPECT_GT(written, 1000u);  // the feeding reached the block
    game.shutdown();
}

INSTANTIATE_TEST_SUITE_P(Games, FullyFed,
                         testing::Values(GameCase{"ets2_current", "eut2", 18},
                                         GameCase{"ets2_legacy_trailer", "eut2", 13},
                                         GameCase{"ats_current", "ats", 5},
                                         GameCase{"unknown_game", "other", 18}),
                         [](const testing::TestParamInfo<GameCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace haulwyn::test
