/*
 * Checks parseTelemetry and readString against raw byte blocks built by hand. Tests start from a
 * filled vector, write values at literal offsets through put and putText, parse the block and
 * compare the result with a snapshot or with single members. The list from allFields drives the
 * tests that cover the whole layout: each entry pairs a write into the block with the matching
 * change to an expected snapshot, so both must be applied together. The later tests take one rule
 * each, such as sign, text bounds, trailer choice, exact bits and UTF-8 repair.
 */
#include "core/block/telemetry_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace haulwyn::scs {
namespace {

using Block = std::vector<std::uint8_t>;
using S = TelemetrySnapshot;

Block zeroBlock() { return Block(kTelemetryBlockSize, 0); }

// The type of value decides how many bytes are written, which is why callers spell it out, as in
// std::int32_t{-60}: a different type would spill into the next field or leave part of this one
// unset. memcpy is used because an offset in a byte vector promises no alignment for T. The bytes
// go in host order. Nothing checks the range, so offset plus sizeof value must stay inside the
// block.
template <typename T>
void put(Block& b, std::size_t offset, T value) {
    std::memcpy(b.data() + offset, &value, sizeof value);
}

// Writes the characters only, with no terminating NUL. A short text therefore ends only because
// the block already holds zeros behind it; on a block with other contents the old bytes would
// follow on. The text's length is not checked against the field either, so the caller has to cut
// it.
void putText(Block& b, std::size_t offset, const std::string& text) {
    std::memcpy(b.data() + offset, text.data(), text.size());
}

// One block field: how a test writes it and what the snapshot must then hold.
struct Field {
    // Used only for the trace, so a failure inside a loop names the field that caused it.
    std::string name;
    std::size_t offset;
    // Number of bytes the field takes up in the block, not the size of the snapshot member. The
    // ignored-bytes test clears exactly this many, so a value too small leaves filler inside the
    // field and one too large hides a read of the neighbour.
    std::size_t width;
    std::function<void(Block&)> write;
    // Changes only its own member, so the calls of several fields can be stacked on one snapshot.
    std::function<void(S&)> expect;
};

// The offsets here are typed in from the block layout, not taken from the
// reader, so a wrong offset in either shows up as a difference.
template <typename Stored, typename Member>
Field scalar(const char* name, std::size_t offset, Stored value, Member S::*member) {
    // Stored is the type in the block and Member the type in the snapshot; they may differ, and
    // the cast makes the expected value follow the same conversion. The width comes from Stored.
    // The lambdas capture by value because they run after this function has returned.
    return {name, offset, sizeof(Stored), [=](Block& b) { put(b, offset, value); },
            [=](S& s) { s.*member = static_cast<Member>(value); }};
}

// Flags count any non-zero byte as true; 0x5A also shows that no wider read
// of the neighbours is involved.
Field flagField(const char* name, std::size_t offset, bool S::*member) {
    return {name, offset, 1, [=](Block& b) { b[offset] = 0x5A; }, [=](S& s) { s.*member = true; }};
}

Field text(const char* name, std::size_t offset, std::string S::*member, std::size_t width = 64) {
    // Joins name and offset, for example "cargoId@2556", so texts read from swapped offsets can't
    // match. The longest result, "destinationCompanyName@2876", has 27 characters, and those of
    // the two 32-byte fields have at most 16, so a zero always follows within the field.
    const std::string value = std::string(name) + "@" + std::to_string(offset);
    return {name, offset, width, [=](Block& b) { putText(b, offset, value); }, [=](S& s) { s.*member = value; }};
}

// The single list behind three tests. Each value differs from the member's zero default, since a
// field that was never read would otherwise pass unnoticed. A new snapshot field needs a row here
// and a new count in the first test that uses the list.
std::vector<Field> allFields() {
    return {
        flagField("sdkActive", 0, &S::sdkActive),
        flagField("paused", 4, &S::paused),
        scalar("pausedSimulationTimeUs", 8, std::uint64_t{0x8877665544332211}, &S::pausedSimulationTimeUs),
        scalar("simulationTimeUs", 16, std::uint64_t{0xF1E2D3C4B5A69788}, &S::simulationTimeUs),
        scalar("multiplayerTimeOffsetMinutes", 32, std::int32_t{-123456}, &S::multiplayerTimeOffsetMinutes),
        scalar("game", 52, std::uint32_t{0xA0000052}, &S::game),
        scalar("gameTimeMinutes", 64, std::uint32_t{0xA0000064}, &S::gameTimeMinutes),
        scalar("deliveryTimeMinutes", 88, std::uint32_t{0xA0000088}, &S::deliveryTimeMinutes),
        scalar("unitCount", 96, std::uint32_t{0xA0000096}, &S::unitCount),
        scalar("plannedDistanceKm", 100, std::uint32_t{0xA0000100}, &S::plannedDistanceKm),
        scalar("gear", 504, std::int32_t{-504}, &S::gear),
        scalar("earnedXp", 640, std::int32_t{-640640}, &S::earnedXp),
        scalar("localScale", 700, 700.25f, &S::localScale),
        scalar("cargoMassKg", 748, 748.25f, &S::cargoMassKg),
        scalar("unitMassKg", 944, 944.25f, &S::unitMassKg),
        scalar("speedMps", 948, 948.25f, &S::speedMps),
        scalar("engineRpm", 952, 952.25f, &S::engineRpm),
        scalar("inputSteer", 956, -0.956f, &S::inputSteer),
        scalar("inputThrottle", 960, 0.960f, &S::inputThrottle),
        scalar("inputBrake", 964, 0.964f, &S::inputBrake),
        scalar("inputClutch", 968, 0.968f, &S::inputClutch),
        scalar("gameSteer", 972, -0.972f, &S::gameSteer),
        scalar("gameThrottle", 976, 0.976f, &S::gameThrottle),
        scalar("gameBrake", 980, 0.980f, &S::gameBrake),
        scalar("cruiseControlSpeed", 988, 988.5f, &S::cruiseControlSpeed),
        scalar("fuelLitres", 1000, 1000.5f, &S::fuelLitres),
        scalar("fuelAvgConsumption", 1004, 1004.5f, &S::fuelAvgConsumption),
        scalar("fuelRangeKm", 1008, 1008.5f, &S::fuelRangeKm),
        scalar("wearEngine", 1036, 0.1036f, &S::wearEngine),
        scalar("wearTransmission", 1040, 0.1040f, &S::wearTransmission),
        scalar("wearCabin", 1044, 0.1044f, &S::wearCabin),
        scalar("wearChassis", 1048, 0.1048f, &S::wearChassis),
        scalar("wearWheels", 1052, 0.1052f, &S::wearWheels),
        scalar("truckOdometerKm", 1056, 1056.75f, &S::truckOdometerKm),
        scalar("routeDistanceM", 1060, 1060.75f, &S::routeDistanceM),
        scalar("routeTimeS", 1064, 1064.75f, &S::routeTimeS),
        scalar("speedLimitMps", 1068, 10.68f, &S::speedLimitMps),
        scalar("deliveredCargoDamage", 1456, 0.1456f, &S::deliveredCargoDamage),
        scalar("deliveredDistanceKm", 1460, 1460.5f, &S::deliveredDistanceKm),
        scalar("cargoDamage", 1468, 0.1468f, &S::cargoDamage),
        flagField("specialJob", 1565, &S::specialJob),
        flagField("electricEnabled", 1575, &S::electricEnabled),
        flagField("engineEnabled", 1576, &S::engineEnabled),
        flagField("cruiseControl", 1589, &S::cruiseControl),
        flagField("autoparkUsed", 1613, &S::autoparkUsed),
        flagField("autoloadUsed", 1614, &S::autoloadUsed),
        scalar("accelerationX", 1892, -18.92f, &S::accelerationX),
        scalar("accelerationY", 1896, -18.96f, &S::accelerationY),
        scalar("accelerationZ", 1900, -19.00f, &S::accelerationZ),
        scalar("positionX", 2200, -22000.125, &S::positionX),
        scalar("positionY", 2208, 2208.0625, &S::positionY),
        scalar("positionZ", 2216, -2216.5, &S::positionZ),
        scalar("rotationX", 2224, 0.2224, &S::rotationX),
        scalar("rotationY", 2232, -0.2232, &S::rotationY),
        scalar("rotationZ", 2240, 0.2240, &S::rotationZ),
        text("truckBrandId", 2300, &S::truckBrandId),
        text("truckBrand", 2364, &S::truckBrand),
        text("truckId", 2428, &S::truckId),
        text("truckName", 2492, &S::truckName),
        text("cargoId", 2556, &S::cargoId),
        text("cargoName", 2620, &S::cargoName),
        text("destinationCityId", 2684, &S::destinationCityId),
        text("destinationCityName", 2748, &S::destinationCityName),
        text("destinationCompanyId", 2812, &S::destinationCompanyId),
        text("destinationCompanyName", 2876, &S::destinationCompanyName),
        text("sourceCityId", 2940, &S::sourceCityId),
        text("sourceCityName", 3004, &S::sourceCityName),
        text("sourceCompanyId", 3068, &S::sourceCompanyId),
        text("sourceCompanyName", 3132, &S::sourceCompanyName),
        text("licensePlate", 3212, &S::licensePlate),
        text("licensePlateCountry", 3340, &S::licensePlateCountry),
        text("jobMarket", 3404, &S::jobMarket, 32),
        text("fineOffence", 3436, &S::fineOffence, 32),
        text("ferrySourceName", 3468, &S::ferrySourceName),
        text("ferryTargetName", 3532, &S::ferryTargetName),
        text("ferrySourceId", 3596, &S::ferrySourceId),
        text("ferryTargetId", 3660, &S::ferryTargetId),
        text("trainSourceName", 3724, &S::trainSourceName),
        text("trainTargetName", 3788, &S::trainTargetName),
        text("trainSourceId", 3852, &S::trainSourceId),
        text("trainTargetId", 3916, &S::trainTargetId),
        scalar("income", 4000, std::uint64_t{0xFEDCBA9876543210}, &S::income),
        scalar("penalty", 4200, std::int64_t{-4200000000001}, &S::penalty),
        scalar("revenue", 4208, std::int64_t{4208000000002}, &S::revenue),
        scalar("fineAmount", 4216, std::int64_t{-4216}, &S::fineAmount),
        scalar("tollgatePayAmount", 4224, std::int64_t{4224}, &S::tollgatePayAmount),
        scalar("ferryPayAmount", 4232, std::int64_t{-4232}, &S::ferryPayAmount),
        scalar("trainPayAmount", 4240, std::int64_t{4240}, &S::trainPayAmount),
        flagField("onJob", 4300, &S::onJob),
        flagField("jobCancelledToggle", 4302, &S::jobCancelledToggle),
        flagField("jobDeliveredToggle", 4303, &S::jobDeliveredToggle),
        flagField("playerFinedToggle", 4304, &S::playerFinedToggle),
        flagField("tollgatePaidToggle", 4305, &S::tollgatePaidToggle),
        flagField("ferryUsedToggle", 4306, &S::ferryUsedToggle),
        flagField("trainUsedToggle", 4307, &S::trainUsedToggle),
        text("pluginBuildId", 4310, &S::pluginBuildId),
        flagField("trailerAttached", 6080, &S::trailerAttached),
        scalar("trailerCargoDamage", 6152, 0.6152f, &S::trailerCargoDamage),
    };
}

TEST(TelemetryReader, EveryFieldIsReadFromItsOwnOffsetAndNothingElse) {
    const auto fields = allFields();
    // Guards the loop below: a row lost from the list would otherwise just shrink the coverage
    // without a failure.
    EXPECT_EQ(fields.size(), 98u);
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        // Block and expected snapshot are made anew for each field, so just one field is set at a
        // time. Comparing whole snapshots also catches a second member that picks up the same
        // bytes.
        Block b = zeroBlock();
        f.write(b);
        S expected;
        f.expect(expected);
        EXPECT_EQ(parseTelemetry(b.data()), expected);
    }
}

// The counterpart of the one-field test: with all fields filled at once, a read that runs into a
// neighbour meets data instead of zeros. The order of writing doesn't matter because the fields'
// byte ranges do not overlap.
TEST(TelemetryReader, AllFieldsTogether) {
    Block b = zeroBlock();
    S expected;
    for (const Field& f : allFields()) {
        f.write(b);
        f.expect(expected);
    }
    EXPECT_EQ(parseTelemetry(b.data()), expected);
}

TEST(TelemetryReader, AnAllZeroBlockGivesTheDefaultSnapshot) {
    Block b = zeroBlock();
    EXPECT_EQ(parseTelemetry(b.data()), S{});
    // Byte 0 is the sdkActive flag. Setting it alone must not change how the remaining zeros are
    // read.
    b[0] = 1;
    S onlyActive;
    onlyActive.sdkActive = true;
    EXPECT_EQ(parseTelemetry(b.data()), onlyActive);
}

TEST(TelemetryReader, FieldsTheClientDoesNotUseAreIgnored) {
    // Every byte outside the fields read is set; the snapshot stays default.
    Block b(kTelemetryBlockSize, 0xEE);
    // Only the field's own width is cleared. For the flag at 0 that is one byte, and bytes 1 to 3
    // keep 0xEE, so a four-byte read of the flag would give true and fail.
    for (const Field& f : allFields()) std::memset(b.data() + f.offset, 0, f.width);
    EXPECT_EQ(parseTelemetry(b.data()), S{});
}

TEST(TelemetryReader, MultiplayerOffsetIsWidenedWithItsSign) {
    Block b = zeroBlock();
    // Stored as 0xFFFFFFC4. Widened to 64 bits without its sign it would come out as 4294967236.
    put(b, 32, std::int32_t{-60});
    // Bytes 36..39 are not part of the field.
    b[36] = b[37] = b[38] = b[39] = 0xFF;
    EXPECT_EQ(parseTelemetry(b.data()).multiplayerTimeOffsetMinutes, -60);
    put(b, 32, std::int32_t{INT32_MIN});
    EXPECT_EQ(parseTelemetry(b.data()).multiplayerTimeOffsetMinutes, INT32_MIN);
    // This value exposes an eight-byte read. Bytes 36 to 39 are still 0xFF, which merely looks
    // like sign extension behind -60 or INT32_MIN, but behind 0x7FFFFFFF it would turn the result
    // negative.
    put(b, 32, std::int32_t{INT32_MAX});
    EXPECT_EQ(parseTelemetry(b.data()).multiplayerTimeOffsetMinutes, INT32_MAX);
}

TEST(TelemetryReader, TextsAtFullWidthKeepEveryByteAndStopAtTheField) {
    struct Wide {
        std::size_t offset;
        std::size_t width;
        std::string S::*member;
    };
    // The offsets and widths are typed a second time here rather than taken from allFields. The
    // order matters only in that both loops below walk it the same way.
    const Wide fields[] = {
        {2300, 64, &S::truckBrandId}, {2364, 64, &S::truckBrand}, {2428, 64, &S::truckId},
        {2492, 64, &S::truckName}, {2556, 64, &S::cargoId}, {2620, 64, &S::cargoName},
        {2684, 64, &S::destinationCityId}, {2748, 64, &S::destinationCityName},
        {2812, 64, &S::destinationCompanyId}, {2876, 64, &S::destinationCompanyName},
        {2940, 64, &S::sourceCityId}, {3004, 64, &S::sourceCityName}, {3068, 64, &S::sourceCompanyId},
        {3132, 64, &S::sourceCompanyName}, {3212, 64, &S::licensePlate},
        {3340, 64, &S::licensePlateCountry}, {3404, 32, &S::jobMarket}, {3436, 32, &S::fineOffence},
        {3468, 64, &S::ferrySourceName}, {3532, 64, &S::ferryTargetName}, {3596, 64, &S::ferrySourceId},
        {3660, 64, &S::ferryTargetId}, {3724, 64, &S::trainSourceName}, {3788, 64, &S::trainTargetName},
        {3852, 64, &S::trainSourceId}, {3916, 64, &S::trainTargetId}, {4310, 64, &S::pluginBuildId},
    };
    // Fill the whole region 2300..4399 with non-NUL bytes, each field with a
    // letter of its own, so a read over the bound would pick up a neighbour.
    Block b = zeroBlock();
    // Covers the gaps too, such as 3196 to 3211 before licensePlate, where no letter is written
    // later. It also overwrites the amounts and flags in this range, so only the texts are checked
    // afterwards.
    std::memset(b.data() + 2300, '#', 4400 - 2300);
    char letter = 'A';
    for (const Wide& w : fields) {
        std::memset(b.data() + w.offset, letter, w.width);
        // There are 27 fields, one more than the capital letters, so the last one, pluginBuildId,
        // gets 'a'.
        letter = letter == 'Z' ? 'a' : static_cast<char>(letter + 1);
    }
    const S s = parseTelemetry(b.data());
    // Must restart at 'A' so that the second loop deals out the same letters as the first.
    letter = 'A';
    for (const Wide& w : fields) {
        SCOPED_TRACE(w.offset);
        // No field contains a NUL here, so the width alone has to end the text.
        EXPECT_EQ(s.*(w.member), std::string(w.width, letter));
        letter = letter == 'Z' ? 'a' : static_cast<char>(letter + 1);
    }
}

TEST(TelemetryReader, ShortTextsAndTheBuildId) {
    Block b = zeroBlock();
    putText(b, 3404, "cargo_market_twenty");  // 19 characters then zeros
    // Replaces the first zero after the 19 characters, so the text must grow to 20 and end at the
    // next zero.
    putText(b, 3404 + 19, "x");
    putText(b, 4310, "haulwyn-20261217-2358-999dc929");
    putText(b, 2620, "Stroje");  // a NUL ends the text
    // "Stroje" fills 2620 to 2625, so the NUL lands at 2626 and the rest lies behind it, still
    // inside the field. The explicit length 7 is needed because the constructor would otherwise
    // stop at the leading NUL and write nothing.
    putText(b, 2626, std::string("\0hidden", 7));
    const S s = parseTelemetry(b.data());
    EXPECT_EQ(s.jobMarket, "cargo_market_twentyx");
    EXPECT_EQ(s.jobMarket.size(), 20u);
    EXPECT_EQ(s.pluginBuildId, "haulwyn-20261217-2358-999dc929");
    EXPECT_EQ(s.cargoName, "Stroje");
}

TEST(TelemetryReader, OnlyTrailerZeroIsRead) {
    Block b = zeroBlock();
    b[6000 + 80] = 1;
    put(b, 6000 + 152, 0.25f);
    // Trailers lie 1560 bytes apart from 6000 on, with the flag at +80 and the damage at +152;
    // trailer 1, for example, has its flag at 7640. All nine others get values that differ from
    // trailer 0.
    for (int n = 1; n < 10; ++n) {
        b[6000 + 1560 * n + 80] = 1;
        put(b, 6000 + 1560 * n + 152, 0.75f);
    }
    S s = parseTelemetry(b.data());
    EXPECT_TRUE(s.trailerAttached);
    EXPECT_EQ(s.trailerCargoDamage, 0.25f);

    // Only trailer 0 is cleared while the others stay attached, so falling back to a later trailer
    // would show up as true and 0.75.
    b[6000 + 80] = 0;
    put(b, 6000 + 152, 0.0f);
    s = parseTelemetry(b.data());
    EXPECT_FALSE(s.trailerAttached);
    EXPECT_EQ(s.trailerCargoDamage, 0.0f);
}

// Plain equality can't prove these cases: a NaN is unequal even to itself, and -0.0f equals 0.0f.
// Hence the NaN is compared by its bits and the zero by its sign.
TEST(TelemetryReader, NumberFieldsAreCopiedBitForBit) {
    Block b = zeroBlock();
    const std::uint32_t nanBits = 0x7FC00001;
    std::memcpy(b.data() + 948, &nanBits, 4);
    put(b, 952, -0.0f);
    // Far beyond the range of a float, so a detour through float would turn it into infinity.
    put(b, 2200, 1e300);
    const S s = parseTelemetry(b.data());
    std::uint32_t speedBits;
    std::memcpy(&speedBits, &s.speedMps, 4);
    EXPECT_EQ(speedBits, nanBits);
    EXPECT_TRUE(std::signbit(s.engineRpm));
    EXPECT_EQ(s.positionX, 1e300);
}

// readString keeps valid UTF-8 and replaces what is broken, so no document
// built from block texts can be invalid.
TEST(TelemetryReader, ReadStringRepairsInvalidAndCutUtf8) {
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, so that a case can carry a NUL in the middle.
        std::string field;  // bytes placed in a 64-byte field
        std::string expected;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string r = "\xC5\x98";  // Ř
    // One replacement stands for each longest start of a valid sequence, or for a single byte that
    // can't start or continue one. E2 82 is a good beginning and gives one mark, but 80 may not
    // follow E0, so E0 80 AF gives three. Some literals are split because a hex escape would
    // swallow a following letter such as 'b' or 'e'.
    const Case cases[] = {
        {"ascii", "Praha", "Praha"},
        {"czech", "\xC5\x98" "ezno " "\xC4\x8C" "esk\xC3\xA9", "\xC5\x98" "ezno " "\xC4\x8C" "esk\xC3\xA9"},
        {"four-byte", "\xF0\x9F\x9A\x9A truck", "\xF0\x9F\x9A\x9A truck"},
        {"stray continuation", "a\x80" "b", "a" + fffd + "b"},
        {"invalid byte", "\xFF\xFE", fffd + fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"overlong three-byte", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"lead without its tail", "\xE2\x82" "x", fffd + "x"},
        {"cut at the NUL", std::string("ab\xE2\x82\0z", 6), "ab" + fffd},
        // 63 ASCII bytes and the first byte of a two-byte letter: the field
        // ends inside the letter.
        {"cut by the field width", std::string(63, 'k') + r, std::string(63, 'k') + fffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b = zeroBlock();
        // The last case is 65 bytes long. Without the cut its final byte would land at 2556, the
        // start of cargoId; with it the field ends in a lone lead byte.
        putText(b, 2492, c.field.substr(0, 64));
        EXPECT_EQ(readString(b.data(), 2492, 64), c.expected);
        // The same bytes must come out the same through the full parse, where 2492 is the offset
        // of truckName.
        EXPECT_EQ(parseTelemetry(b.data()).truckName, c.expected);
    }
}

// The array has no NUL, so only the width stops the read. The last call ends exactly at the final
// element, and a width of 0 gives an empty text although a character is there.
TEST(TelemetryReader, ReadStringHonoursItsBound) {
    const std::uint8_t bytes[] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(readString(bytes, 1, 3), "bcd");
    EXPECT_EQ(readString(bytes, 0, 0), "");
    EXPECT_EQ(readString(bytes, 4, 1), "e");
}

}  // namespace
}  // namespace haulwyn::scs
