/*
 * Pins the JSON text of recorded batches byte for byte, so key order, number spelling and escaping
 * all count as part of the format. One filled snapshot feeds the event and sample builders, and
 * their output goes through the batch writer and is compared with text typed by hand. A strict
 * parser then reads the result back, which catches a text that matches but is not valid JSON. The
 * remaining tests take one rule at a time: clock order, which event types carry gameplay data,
 * integer limits, non-finite numbers and damaged text. Tests that need exact times pass in a
 * scripted clock, whose readings are used up in call order.
 */
#include "core/recording/batch_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/json_checks.h"

namespace haulwyn {
namespace {

using haulwyn::testing::expectValidJson;
using haulwyn::testing::parseStrict;

// The golden document spells out this id and the hash again instead of splicing them in, so a
// change here needs the same change there.
const std::string kJobId = "4c1f0a52-7d3e-4b8e-9a61-2f5d8c3b7e10";
const std::string kHash = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// A snapshot with a value in every member the documents carry, picked so
// that the number rules show: ties to even, a float widened exactly, -0,
// whole values without a point, an income above the signed range.
scs::TelemetrySnapshot fullSnapshot() {
    // Members not set below, such as the ferry texts, the tollgate amount and the special job
    // flag, keep their defaults, and the expected texts list them as empty, 0 or false.
    scs::TelemetrySnapshot s;
    s.sdkActive = true;
    s.pausedSimulationTimeUs = 5000;
    s.simulationTimeUs = 123456789;
    s.multiplayerTimeOffsetMinutes = -60;
    s.game = 1;
    s.gameTimeMinutes = 4321;
    s.deliveryTimeMinutes = 5000;
    s.unitCount = 12;
    s.plannedDistanceKm = 845;
    s.gear = -2;
    s.earnedXp = 350;
    s.localScale = 19.0f;
    s.cargoMassKg = 18250.5f;
    s.unitMassKg = 1520.875f;
    s.speedMps = 22.25f;
    s.engineRpm = 1450.0f;
    s.inputSteer = -0.125f;
    // The nearest float is about 0.1000000015. The expected text is 0.1, so the digits that come
    // from widening to double must be rounded away and the trailing zeros dropped.
    s.inputThrottle = 0.1f;
    s.inputBrake = 0.0f;
    s.gameSteer = -0.125f;
    s.gameThrottle = 1.0f / 3.0f;
    s.gameBrake = 0.0f;
    s.cruiseControlSpeed = 22.5f;
    s.inputClutch = 0.75f;
    s.fuelLitres = 412.5f;
    s.fuelAvgConsumption = 0.3125f;
    s.fuelRangeKm = 1375.0f;
    s.wearEngine = 0.015625f;
    // A tie at six decimals: 0.0078125 lies halfway between 0.007812 and 0.007813, and the even
    // last digit wins, giving 0.007812.
    s.wearTransmission = 0.0078125f;
    s.wearCabin = 0.5f;
    s.wearChassis = 0.03125f;
    s.wearWheels = 0.0f;
    s.truckOdometerKm = 123456.5f;
    s.routeDistanceM = 84500.25f;
    s.routeTimeS = 3600.0f;
    s.accelerationX = 0.25f;
    s.accelerationY = -9.75f;
    // Too small for six decimals, so it is expected as a plain 0 and not in exponent form.
    s.accelerationZ = 1e-7f;
    s.speedLimitMps = 25.0f;
    s.cargoDamage = 0.046875f;
    s.electricEnabled = true;
    s.engineEnabled = true;
    s.cruiseControl = true;
    s.positionX = 12.3456;
    s.positionY = 45.0;
    // Positions are written with three decimals, and this is a tie: -10234.0625 goes to the even
    // -10234.062. The x value 12.3456 is an ordinary rounding to 12.346.
    s.positionZ = -10234.0625;
    s.rotationX = 0.25;
    // The sign of a negative zero survives, so the sample shows -0, which is valid JSON.
    s.rotationY = -0.0;
    s.rotationZ = 0.001;
    s.truckBrandId = "scania";
    s.truckBrand = "Scania";
    s.truckId = "vehicle.scania.s_2016";
    s.truckName = "S \"Highline\"";
    s.cargoId = "machinery\x01";
    s.cargoName = "Stroje\\d\xC3\xADly";
    s.destinationCityId = "brno";
    s.destinationCityName = "Brno";
    s.destinationCompanyId = "tradeaux";
    s.destinationCompanyName = "Trade\tAux";
    s.sourceCityId = "plzen";
    s.sourceCityName = "Plze\xC5\x88";
    s.sourceCompanyId = "stokes";
    s.sourceCompanyName = "Stokes";
    s.licensePlate = "1AB 2345";
    s.licensePlateCountry = "Czechia";
    s.jobMarket = "freight_market";
    // This is 2^63 + 5. A signed 64-bit conversion would turn it negative, and a double would lose
    // the 5, since doubles of this size are 2048 apart.
    s.income = 9223372036854775813ull;
    s.penalty = -1500;
    s.revenue = 0;
    s.pluginBuildId = "haulwyn-20261217-2358-999dc929";
    s.onJob = true;
    s.trailerAttached = true;
    s.trailerCargoDamage = 0.25f;
    s.fineAmount = 500;
    s.fineOffence = "speeding";
    s.trainSourceId = "calais";
    s.trainSourceName = "Calais";
    s.trainTargetId = "folkestone";
    s.trainTargetName = "Folkestone";
    s.trainPayAmount = 320;
    s.autoparkUsed = true;
    return s;
}

// The expected texts are typed in from the wire format, key by key.
std::string expectedPayload(bool attachedMidJob) {
    // The flag comes from the event and not from the snapshot, so it is a parameter. The raw
    // literals are broken off around the UTF-8 bytes because \x escapes are not processed inside a
    // raw string.
    return std::string(R"({"job":{"attachedMidJob":)") + (attachedMidJob ? "true" : "false") +
           R"(,"onJob":true,"cargoId":"machinery\u0001","cargoName":"Stroje\\d)" "\xC3\xAD" R"(ly",)"
           R"("cargoMassKg":18250.5,"unitCount":12,"unitMassKg":1520.875,"sourceCityId":"plzen",)"
           R"("sourceCityName":"Plze)" "\xC5\x88" R"(","sourceCompanyId":"stokes","sourceCompanyName":"Stokes",)"
           R"("destinationCityId":"brno","destinationCityName":"Brno","destinationCompanyId":"tradeaux",)"
           R"("destinationCompanyName":"Trade\tAux","jobMarket":"freight_market","specialJob":false,)"
           R"("plannedDistanceKm":845,"deliveryTimeMinutes":5000,"penalty":-1500,"revenue":0,)"
           R"("income":9223372036854775813,"earnedXp":350,"deliveredDistanceKm":0,"deliveredCargoDamage":0,)"
           R"("autoparkUsed":true,"autoloadUsed":false},)"
           R"("truck":{"brandId":"scania","brand":"Scania","id":"vehicle.scania.s_2016","name":"S \"Highline\"",)"
           R"("licensePlate":"1AB 2345","licensePlateCountry":"Czechia"}})";
}

// Matches the values in fullSnapshot. The ferry keys stay present with empty texts and a 0 amount
// even though the event is about a fine.
const std::string kExpectedGameplay =
    R"({"fineOffence":"speeding","fineAmount":500,"tollgatePayAmount":0,)"
    R"("ferry":{"sourceId":"","sourceName":"","targetId":"","targetName":"","payAmount":0},)"
    R"("train":{"sourceId":"calais","sourceName":"Calais","targetId":"folkestone","targetName":"Folkestone","payAmount":320},)"
    R"("position":{"x":12.346,"y":45,"z":-10234.062}})";

// Everything of a sample after its speed.
const std::string kExpectedSampleTail =
    R"("paused":false,"gameTimeMinutes":4321,"multiplayerTimeOffsetMinutes":-60,"localScale":19,"gear":-2,)"
    R"("engineRpm":1450,"inputs":{"steer":-0.125,"throttle":0.1,"brake":0,"clutch":0.75},)"
    R"("gameInputs":{"steer":-0.125,"throttle":0.333333,"brake":0},"cruiseControlSpeed":22.5,)"
    R"("fuelLitres":412.5,"fuelAvgConsumption":0.3125,"fuelRangeKm":1375,)"
    R"("wear":{"engine":0.015625,"transmission":0.007812,"cabin":0.5,"chassis":0.03125,"wheels":0},)"
    R"("truckOdometerKm":123456.5,"routeDistanceM":84500.25,"accelerationX":0.25,"accelerationY":-9.75,)"
    R"("accelerationZ":0,"routeTimeS":3600,"speedLimitMps":25,"cargoDamage":0.046875,"trailerAttached":true,)"
    R"("trailerCargoDamage":0.25,"electricEnabled":true,"engineEnabled":true,"cruiseControl":true})";

// The pair covers both branches of two choices: a missing and a given event time, and a type
// without and with a gameplay object. Their order here is their order in the document.
std::vector<PendingEvent> goldenEvents() {
    PendingEvent started;
    started.type = "job_started";
    started.snapshot = fullSnapshot();
    started.clientJobId = kJobId;
    started.eventId = "e1000000-0000-4000-8000-000000000001";
    started.attachedMidJob = true;  // occurredAt left empty: the document's event time

    PendingEvent fined;
    fined.type = "player_fined";
    fined.snapshot = fullSnapshot();
    fined.snapshot.simulationTimeUs = 1999;  // 1 ms, truncated
    fined.clientJobId = kJobId;
    fined.eventId = "e1000000-0000-4000-8000-000000000002";
    // A time set on the event takes precedence, so this event must not use up a clock reading.
    fined.occurredAt = "2026-12-31T09:59:58Z";

    std::vector<PendingEvent> events;
    events.push_back(std::move(started));
    events.push_back(std::move(fined));
    return events;
}

std::vector<std::string> goldenSamples() {
    // Only fields written before kExpectedSampleTail are changed, which lets both samples share
    // that tail. The empty job id passed for this one must appear as an empty text, not as null or
    // a missing key.
    scs::TelemetrySnapshot second = fullSnapshot();
    second.simulationTimeUs = 0;
    second.speedMps = 2.5f;
    second.positionX = 80.0;
    return {sampleToJson(fullSnapshot(), "2026-12-31T09:59:57Z", kJobId),
            sampleToJson(second, "2026-12-31T09:59:59Z", "")};
}

// A clock that gives the listed readings in turn.
std::function<std::string()> fixedClock(std::vector<std::string> readings) {
    // std::function may be copied, so the position is held in a shared pointer and all copies
    // advance the same one. Asking for more readings than were listed makes at() throw, which
    // fails the test instead of repeating a time.
    auto next = std::make_shared<std::size_t>(0);
    return [readings, next] { return readings.at((*next)++); };
}

TEST(BatchDocument, GoldenDocument) {
    // Two readings are enough: the first becomes sentAt, the second the occurredAt of the event
    // that has none. A third call, for instance one made for the event with its own time, would
    // throw.
    const std::string document = detail::batchToJson(
        "0f8e7d6c-5b4a-4938-8271-605f4e3d2c1b", "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", "0.2.0", fullSnapshot(),
        goldenEvents(), goldenSamples(), kHash, fixedClock({"2026-12-31T10:00:00Z", "2026-12-31T10:00:01Z"}));

    const std::string expected =
        R"({"clientBatchId":"0f8e7d6c-5b4a-4938-8271-605f4e3d2c1b","deviceId":"9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d",)"
        R"("clientVersion":"0.2.0","pluginBuildId":"haulwyn-20261217-2358-999dc929",)"
        R"("pluginFileSha256":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",)"
        R"("game":"ets2","sessionContext":"unknown","sentAt":"2026-12-31T10:00:00Z","events":[)"
        R"({"type":"job_started","gameTimeMs":123456,"eventId":"e1000000-0000-4000-8000-000000000001",)"
        R"("clientJobId":"4c1f0a52-7d3e-4b8e-9a61-2f5d8c3b7e10","occurredAt":"2026-12-31T10:00:01Z","payload":)" +
        expectedPayload(true) +
        R"(,"gameplay":null},)"
        R"({"type":"player_fined","gameTimeMs":1,"eventId":"e1000000-0000-4000-8000-000000000002",)"
        R"("clientJobId":"4c1f0a52-7d3e-4b8e-9a61-2f5d8c3b7e10","occurredAt":"2026-12-31T09:59:58Z","payload":)" +
        expectedPayload(false) + R"(,"gameplay":)" + kExpectedGameplay +
        R"(}],"samples":[)"
        R"({"gameTimeMs":123456,"clientJobId":"4c1f0a52-7d3e-4b8e-9a61-2f5d8c3b7e10","capturedAt":"2026-12-31T09:59:57Z",)"
        R"("position":{"x":12.346,"y":45,"z":-10234.062},"rotation":{"x":0.25,"y":-0,"z":0.001},"speedMps":22.25,)" +
        kExpectedSampleTail +
        R"(,{"gameTimeMs":0,"clientJobId":"","capturedAt":"2026-12-31T09:59:59Z",)"
        R"("position":{"x":80,"y":45,"z":-10234.062},"rotation":{"x":0.25,"y":-0,"z":0.001},"speedMps":2.5,)" +
        kExpectedSampleTail + "]}";

    // The text comparison is what fixes key order and number format; parsing alone would accept
    // 845.0 for 845 or keys in another order.
    EXPECT_EQ(document, expected);
    expectValidJson(document);

    // The parser agrees on the structure and the exact values.
    const auto parsed = parseStrict(document);
    EXPECT_EQ(parsed["events"].size(), 2u);
    // Read as an unsigned 64-bit number, because a signed or floating point read could not confirm
    // the exact value.
    EXPECT_EQ(parsed["events"][0]["payload"]["job"]["income"].get<std::uint64_t>(), 9223372036854775813ull);
    EXPECT_EQ(parsed["events"][0]["payload"]["job"]["cargoName"].get<std::string>(), "Stroje\\d\xC3\xADly");
    EXPECT_EQ(parsed["events"][0]["payload"]["job"]["cargoId"].get<std::string>(), "machinery\x01");
    EXPECT_TRUE(parsed["events"][0]["gameplay"].is_null());
    EXPECT_TRUE(parsed["events"][1]["gameplay"].is_object());
}

TEST(BatchDocument, EmptyBatchCarriesTheHeadAndEmptyArrays) {
    struct Case {
        std::uint32_t game;
        const char* key;
    };
    // Only 1 and 2 have keys of their own. Zero, the next number up and the largest 32-bit value
    // all have to fall back to unknown.
    const Case cases[] = {{0, "unknown"}, {1, "ets2"}, {2, "ats"}, {3, "unknown"}, {0xFFFFFFFF, "unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        scs::TelemetrySnapshot s;
        s.game = c.game;
        // With no events only T1 is used, and T2 is left over. The clock's text is inserted as it
        // is, so any short marker will do.
        const std::string document =
            detail::batchToJson("b", "d", "0.2.0", s, {}, {}, "", fixedClock({"T1", "T2"}));
        EXPECT_EQ(document, std::string(R"({"clientBatchId":"b","deviceId":"d","clientVersion":"0.2.0",)"
                                         R"("pluginBuildId":"","pluginFileSha256":"","game":")") +
                                c.key + R"(","sessionContext":"unknown","sentAt":"T1","events":[],"samples":[]})");
        expectValidJson(document);
    }
}

TEST(BatchDocument, TheClockGivesSentAtAndTheEventTime) {
    std::vector<PendingEvent> events(1);
    // occurredAt stays empty so that the writer has to take the time from its clock, here the
    // default one because none is passed.
    events[0].type = "telemetry_started";
    const std::string document = batchToJson("b", "d", "0.2.0", scs::TelemetrySnapshot{}, events, {}, "");
    const auto parsed = parseStrict(document);
    const std::string sentAt = parsed["sentAt"];
    const std::string occurredAt = parsed["events"][0]["occurredAt"];
    // A time such as 2026-12-31T10:00:00Z has exactly 20 characters, with T at index 10 and no
    // fraction of a second. The ASSERT also guards the indexing that follows.
    ASSERT_EQ(sentAt.size(), 20u);
    EXPECT_EQ(sentAt[10], 'T');
    EXPECT_EQ(sentAt.back(), 'Z');
    ASSERT_EQ(occurredAt.size(), 20u);
    // Fixed-width times with the largest unit first sort as plain text in time order. Both
    // readings often fall in the same second, so equality has to pass.
    EXPECT_LE(sentAt, occurredAt);  // the event time is read after sentAt
    expectValidJson(document);
}

TEST(BatchDocument, OnlyTheFourGameplayTypesCarryAGameplayObject) {
    const struct {
        const char* type;
        bool object;
    } cases[] = {
        {"telemetry_started", false}, {"telemetry_stopped", false}, {"job_started", false},
        {"job_delivered", false},     {"job_cancelled", false},     {"player_fined", true},
        {"tollgate_paid", true},      {"ferry_used", true},         {"train_used", true},
        {"trailer_attached", false},  {"trailer_detached", false},  {"Player_fined", false},
        {"player_fined ", false},
    };
    // The type must match exactly: a capital letter or a trailing space already gives null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        PendingEvent e;
        e.type = c.type;
        // Each case gets the same filled snapshot, so a null gameplay can only come from the type
        // and not from a lack of data.
        e.snapshot = fullSnapshot();
        const std::string text = eventToJson(e, "T");
        expectValidJson(text);
        const auto parsed = parseStrict(text);
        if (c.object) {
            // Both sides pass through the same parser and dump, so this compares content. The
            // search after it looks at the raw text, where a quoted JSON string in place of the
            // object would show up.
            EXPECT_EQ(parsed["gameplay"].dump(), parseStrict(kExpectedGameplay).dump());
            EXPECT_NE(text.find(R"("gameplay":{)"), std::string::npos);
        } else {
            EXPECT_TRUE(parsed["gameplay"].is_null());
            EXPECT_NE(text.find(R"("gameplay":null})"), std::string::npos);  // the literal, not a text
        }
    }
}

TEST(BatchDocument, EventTimeFallback) {
    PendingEvent e;
    e.type = "job_delivered";
    // An empty occurredAt takes the second argument. Once the event has a time of its own, the
    // same argument is ignored.
    EXPECT_NE(eventToJson(e, "2026-01-02T03:04:05Z").find(R"("occurredAt":"2026-01-02T03:04:05Z")"),
              std::string::npos);
    expectValidJson(eventToJson(e, "2026-01-02T03:04:05Z"));
    e.occurredAt = "2025-05-05T05:05:05Z";
    EXPECT_NE(eventToJson(e, "2026-01-02T03:04:05Z").find(R"("occurredAt":"2025-05-05T05:05:05Z")"),
              std::string::npos);
}

TEST(BatchDocument, GameTimeIsTruncatedToMilliseconds) {
    const struct {
        std::uint64_t us;
        const char* ms;
    } cases[] = {{0, "0"}, {999, "0"}, {1000, "1"}, {1999, "1"}, {18446744073709551615ull, "18446744073709551"}};
    for (const auto& c : cases) {
        scs::TelemetrySnapshot s;
        s.simulationTimeUs = c.us;
        const std::string sample = sampleToJson(s, "", "");
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test. The comma after the number keeps an expected 1 from matching 1999.
        EXPECT_EQ(sample.rfind(std::string(R"({"gameTimeMs":)") + c.ms + ",", 0), 0u) << c.us;
        expectValidJson(sample);
    }
}

TEST(BatchDocument, ExtremeIntegersKeepTheirSign) {
    scs::TelemetrySnapshot s;
    // The lowest signed values have no positive counterpart in their type, so a writer that
    // negates them before printing the digits would overflow.
    s.gear = std::numeric_limits<std::int32_t>::min();
    s.multiplayerTimeOffsetMinutes = std::numeric_limits<std::int32_t>::min();
    s.penalty = std::numeric_limits<std::int64_t>::min();
    s.fineAmount = -500;
    // Must be written as unsigned; read as signed, the same bits would be -1.
    s.income = std::numeric_limits<std::uint64_t>::max();
    const std::string sample = sampleToJson(s, "", "");
    EXPECT_NE(sample.find(R"("gear":-2147483648,)"), std::string::npos);
    EXPECT_NE(sample.find(R"("multiplayerTimeOffsetMinutes":-2147483648,)"), std::string::npos);
    const std::string payload = jobPayloadToJson(s, false);
    EXPECT_NE(payload.find(R"("penalty":-9223372036854775808,)"), std::string::npos);
    EXPECT_NE(payload.find(R"("income":18446744073709551615,)"), std::string::npos);
    EXPECT_NE(gameplayPayloadToJson(s).find(R"("fineAmount":-500,)"), std::string::npos);
    expectValidJson(sample);
    expectValidJson(payload);
}

// Garbage in a number field reaches the payloads unchecked (only samples are
// checked before they are taken): the document must stay valid JSON.
TEST(BatchDocument, NonFiniteValuesAreWrittenAsZero) {
    // The three kinds of non-finite value are spread over floats and a double, and over the job,
    // gameplay and sample texts, so each writer meets at least one.
    scs::TelemetrySnapshot s = fullSnapshot();
    s.cargoMassKg = std::numeric_limits<float>::quiet_NaN();
    s.deliveredDistanceKm = std::numeric_limits<float>::infinity();
    s.positionX = -std::numeric_limits<double>::infinity();
    s.speedMps = std::numeric_limits<float>::quiet_NaN();
    const std::string payload = jobPayloadToJson(s, false);
    EXPECT_NE(payload.find(R"("cargoMassKg":0,)"), std::string::npos);
    EXPECT_NE(payload.find(R"("deliveredDistanceKm":0,)"), std::string::npos);
    EXPECT_NE(gameplayPayloadToJson(s).find(R"("position":{"x":0,)"), std::string::npos);

    std::vector<PendingEvent> events(1);
    // This type has a null gameplay, so in the full document the infinite position is reached
    // through the sample. The gameplay text is checked separately above.
    events[0].type = "job_delivered";
    events[0].snapshot = s;
    const std::string document =
        batchToJson("b", "d", "0.2.0", s, events, {sampleToJson(s, "T", "")}, kHash);
    // The search covers the whole document, so a key or fixture text containing "nan" or "inf"
    // would also fail here.
    EXPECT_EQ(document.find("nan"), std::string::npos);
    EXPECT_EQ(document.find("inf"), std::string::npos);
    expectValidJson(document);
}

// Texts as they come out of the block, broken UTF-8 included: the reader
// repairs them, so the document built from them is valid.
TEST(BatchDocument, TextsFromABrokenBlockGiveAValidDocument) {
    // Zero filling leaves the fields that are not written below as empty texts and zero numbers.
    std::vector<std::uint8_t> block(scs::kTelemetryBlockSize, 0);
    block[0] = 1;
    // 63 letters and one lead byte make exactly 64 bytes. The second byte of the two-byte letter
    // is lost, and no NUL is left to end the text.
    const std::string cut = std::string(63, 'x') + "\xC5";      // cut inside a letter
    // Covers different faults: FF and FE never occur in UTF-8, C0 AF is an overlong form of a
    // slash, and ED A0 80 encodes a surrogate.
    const std::string garbage = "\xFF\xFE\xC0\xAF\xED\xA0\x80";  // never valid
    // Valid UTF-8 that needs JSON escaping, so it must come back unchanged after parsing, unlike
    // the broken texts, which are repaired.
    const std::string control = "a\x01\x1F\"\\b";
    std::memcpy(block.data() + 2620, cut.data(), 64);         // cargoName, full width
    std::memcpy(block.data() + 3004, garbage.data(), garbage.size());  // sourceCityName
    std::memcpy(block.data() + 3436, control.data(), control.size());  // fineOffence
    std::memset(block.data() + 4310, 0x80, 64);               // pluginBuildId with no NUL
    const scs::TelemetrySnapshot s = scs::parseTelemetry(block.data());

    std::vector<PendingEvent> events(1);
    // A fine is one of the types with a gameplay object; with most other types fineOffence would
    // not be written at all.
    events[0].type = "player_fined";
    events[0].snapshot = s;
    const std::string document = batchToJson("b", "d", "0.2.0", s, events, {sampleToJson(s, "T", "")}, "");
    expectValidJson(document);
    const auto parsed = parseStrict(document);
    // The lone lead byte becomes U+FFFD, which takes three bytes, so the repaired text has 66
    // bytes and is longer than the 64 it was read from.
    EXPECT_EQ(parsed["events"][0]["payload"]["job"]["cargoName"].get<std::string>(),
              std::string(63, 'x') + "\xEF\xBF\xBD");
    EXPECT_EQ(parsed["events"][0]["gameplay"]["fineOffence"].get<std::string>(), control);
}

TEST(BatchDocument, NonAsciiTextPassesUnchanged) {
    scs::TelemetrySnapshot s;
    // The literal is split where the next letter could be taken for a hex digit: without the
    // break, the e after \x8C would become part of the escape.
    s.destinationCityName = "\xC4\x8C" "esk\xC3\xA9 Bud\xC4\x9B" "jovice";
    // A four-byte character, a slash and DEL. JSON requires no escape for any of them, so the
    // bytes are expected to pass as they are.
    s.cargoName = "\xF0\x9F\x9A\x9A/\x7F";
    const std::string payload = jobPayloadToJson(s, false);
    EXPECT_NE(payload.find(std::string(R"("destinationCityName":")") + s.destinationCityName + "\""),
              std::string::npos);
    EXPECT_NE(payload.find(std::string(R"("cargoName":")") + s.cargoName + "\""), std::string::npos);
    expectValidJson(payload);
}

}  // namespace
}  // namespace haulwyn
