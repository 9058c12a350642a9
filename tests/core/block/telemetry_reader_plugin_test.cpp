// The reader against a block written by the real haulwyn.dll, driven by the
// fake game: the client's offsets must agree with the plug-in's writer.
// Uses the fixed block name, so it runs alone (SERIAL).
#include <gtest/gtest.h>

#include <string>

#include "core/block/shared_memory_win.h"
#include "core/block/telemetry_reader.h"
#include "fake_game.h"

namespace haulwyn {
namespace {

using namespace haulwyn::test;

// U+FFFD, the replacement character, as its three UTF-8 bytes; expected where a field's bound cuts
// a letter in two.
const std::string kFffd = "\xEF\xBF\xBD";

// Runs the fake game with the plug-in loaded and sends it one known set of values. The helpers
// that send and expectedSnapshot() belong together: a value changed in one must be changed in the
// other.
class PluginBlock : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test reads a block that was
    // not set up.
    void SetUp() override {
        ASSERT_TRUE(game_.loaded());
        ASSERT_EQ(game_.init(), SCS_RESULT_ok);  // Euro Truck Simulator 2, telemetry 1.18
    }

    // Ids and names differ in each pair, if only by case, so two swapped fields would show.
    void configureTruck() {
        AttributeList truck;
        truck.text("brand_id", "scania").text("brand", "Scania").text("id", "vehicle.scania.s_2016");
        // Expected back as 64 letters, the first 64 of the 70.
        truck.text("name", std::string(70, 'N'));  // longer than the field
        truck.text("license.plate", "1AB 2345").text("license.plate.country", "\xC4\x8C" "esko");
        game_.sendConfiguration("truck", truck);
    }

    // Sent twice by the main test, because the job has to be there again after the events have
    // ended it.
    void configureJob() {
        AttributeList job;
        job.text("cargo.id", "machinery").text("cargo", "Stroje").add("cargo.mass", floatValue(18250.5f));
        job.text("destination.city.id", "brno").text("destination.city", "Brno");
        job.text("source.city.id", "plzen").text("source.city", "Plze\xC5\x88");
        job.text("destination.company.id", "tradeaux").text("destination.company", "Tradeaux");
        // 63 letters and a two-byte letter: the plug-in cuts inside it.
        job.text("source.company.id", "stokes").text("source.company", std::string(63, 'S') + "\xC5\x98");
        // The income is 2^63 + 5, beyond the signed 64-bit range, so a reader that took it as
        // signed or passed it through a double would not give it back.
        job.add("income", u64Value(9223372036854775813ull)).add("delivery.time", u32Value(5000));
        // The 25 bytes come back as the first 20, "freight_market_and_m".
        job.add("cargo.loaded", boolValue(true)).text("job.market", "freight_market_and_more_x");  // 25 bytes
        job.add("is.special.job", boolValue(true)).add("cargo.unit.count", u32Value(12));
        job.add("cargo.unit.mass", floatValue(1520.875f)).add("planned_distance.km", u32Value(845));
        game_.sendConfiguration("job", job);
    }

    // Sends each event once; the matching toggles are expected to be true afterwards. What the
    // events carry, such as revenue, penalty and fine, must still be in the block after the next
    // job has been configured.
    void gameplayEvents() {
        AttributeList cancelled;
        // Negative on purpose, like the train fare below: both amounts must be read as signed.
        cancelled.add("cancel.penalty", s64Value(-1500));
        game_.sendGameplayEvent("job.cancelled", cancelled);
        AttributeList delivered;
        delivered.add("revenue", s64Value(12000)).add("earned.xp", s32Value(350));
        delivered.add("cargo.damage", floatValue(0.0625f)).add("distance.km", floatValue(851.5f));
        delivered.add("auto.park.used", boolValue(true)).add("auto.load.used", boolValue(true));
        game_.sendGameplayEvent("job.delivered", delivered);
        AttributeList fined;
        // Longer than its field: 32 of the 40 letters are expected.
        fined.text("fine.offence", std::string(40, 'o')).add("fine.amount", s64Value(500));
        game_.sendGameplayEvent("player.fined", fined);
        AttributeList toll;
        toll.add("pay.amount", s64Value(120));
        game_.sendGameplayEvent("player.tollgate.paid", toll);
        AttributeList ferry;
        // Ferry and train carry the same four texts under the same attribute names, so different
        // places are used to tell their fields apart.
        ferry.add("pay.amount", s64Value(300)).text("source.name", "Calais").text("target.name", "Dover");
        ferry.text("source.id", "calais").text("target.id", "dover");
        game_.sendGameplayEvent("player.use.ferry", ferry);
        AttributeList train;
        train.add("pay.amount", s64Value(-7)).text("source.name", "Folkestone").text("target.name", "Coquelles");
        train.text("source.id", "folkestone").text("target.id", "coquelles");
        game_.sendGameplayEvent("player.use.train", train);
    }

    // Most of the fractions are sums of powers of two, which a float holds exactly, so they can be
    // compared without a tolerance.
    void channels() {
        game_.sendChannel("game.time", u32Value(4321));
        // Negative, to show that the offset is read as signed; the gear below does the same.
        game_.sendChannel("multiplayer.time.offset", s32Value(-60));
        game_.sendChannel("truck.speed", floatValue(22.25f));
        game_.sendChannel("truck.local.acceleration.linear", fvectorValue(0.25f, -9.75f, 1.5f));
        // The position is given with double precision: 12345.678 would come back changed if it
        // passed through a float. The three rotation values are exact in both types.
        game_.sendChannel("truck.world.placement",
                          dplacementValue(12345.678, 45.5, -10234.0625, 0.25f, -0.125f, 0.0625f));
        game_.sendChannel("truck.engine.gear", s32Value(-2));
        game_.sendChannel("truck.engine.rpm", floatValue(1450.0f));
        game_.sendChannel("truck.fuel.amount", floatValue(412.5f));
        game_.sendChannel("truck.fuel.consumption.average", floatValue(0.3125f));
        game_.sendChannel("truck.fuel.range", floatValue(1375.0f));
        game_.sendChannel("truck.input.steering", floatValue(-0.125f));
        // 0.1 has no exact float form, but the expected value is the same 0.1f, so exact
        // comparison still holds.
        game_.sendChannel("truck.input.throttle", floatValue(0.1f));
        game_.sendChannel("truck.input.brake", floatValue(0.5f));
        game_.sendChannel("truck.input.clutch", floatValue(0.75f));
        // The effective values differ from the input ones above, so a reader that mixed up the two
        // groups would fail.
        game_.sendChannel("truck.effective.steering", floatValue(-0.25f));
        game_.sendChannel("truck.effective.throttle", floatValue(0.375f));
        game_.sendChannel("truck.effective.brake", floatValue(0.625f));
        game_.sendChannel("truck.effective.clutch", floatValue(0.875f));  // not read by the client
        game_.sendChannel("truck.electric.enabled", boolValue(true));
        game_.sendChannel("truck.engine.enabled", boolValue(true));
        game_.sendChannel("truck.wear.engine", floatValue(0.015625f));
        game_.sendChannel("truck.wear.transmission", floatValue(0.0078125f));
        game_.sendChannel("truck.wear.cabin", floatValue(0.5f));
        game_.sendChannel("truck.wear.chassis", floatValue(0.03125f));
        game_.sendChannel("truck.wear.wheels", floatValue(0.0625f));
        game_.sendChannel("truck.odometer", floatValue(123456.5f));
        // Also the source of the cruiseControl flag, which is derived at a frame start; the
        // channel therefore has to be sent before the frames.
        game_.sendChannel("truck.cruise_control", floatValue(22.5f));
        game_.sendChannel("truck.navigation.speed.limit", floatValue(25.0f));
        game_.sendChannel("truck.navigation.distance", floatValue(84500.25f));
        game_.sendChannel("truck.navigation.time", floatValue(3600.0f));
        game_.sendChannel("local.scale", floatValue(19.0f));
        game_.sendChannel("job.cargo.damage", floatValue(0.046875f));
        game_.sendChannel("trailer.0.connected", boolValue(true));
        game_.sendChannel("trailer.0.cargo.damage", floatValue(0.25f));
        // The snapshot has one trailer damage, and it must be the 0.25 of trailer 0; 0.75 would
        // mean that the second trailer was read.
        game_.sendChannel("trailer.1.connected", boolValue(true));
        game_.sendChannel("trailer.1.cargo.damage", floatValue(0.75f));
    }

    // What the block should read as after the whole sequence of the main test. The build id is
    // left unset, since it depends on the plug-in that is loaded; the test fills it in.
    static scs::TelemetrySnapshot expectedSnapshot() {
        scs::TelemetrySnapshot s;
        s.sdkActive = true;
        // False only because the test sends the start event; a fresh block reads as paused.
        s.paused = false;
        // Both times count from the first frame: 977 - 200 = 777 here, and 128456 - 5000 = 123456
        // for the simulation time.
        s.pausedSimulationTimeUs = 777;
        s.simulationTimeUs = 123456;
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
        s.inputThrottle = 0.1f;
        s.inputBrake = 0.5f;
        s.gameSteer = -0.25f;
        s.gameThrottle = 0.375f;
        s.gameBrake = 0.625f;
        s.cruiseControlSpeed = 22.5f;
        s.inputClutch = 0.75f;
        s.fuelLitres = 412.5f;
        s.fuelAvgConsumption = 0.3125f;
        s.fuelRangeKm = 1375.0f;
        s.wearEngine = 0.015625f;
        s.wearTransmission = 0.0078125f;
        s.wearCabin = 0.5f;
        s.wearChassis = 0.03125f;
        s.wearWheels = 0.0625f;
        s.truckOdometerKm = 123456.5f;
        s.routeDistanceM = 84500.25f;
        s.routeTimeS = 3600.0f;
        s.accelerationX = 0.25f;
        s.accelerationY = -9.75f;
        s.accelerationZ = 1.5f;
        s.speedLimitMps = 25.0f;
        s.deliveredCargoDamage = 0.0625f;
        s.deliveredDistanceKm = 851.5f;
        s.cargoDamage = 0.046875f;
        s.specialJob = true;
        s.electricEnabled = true;
        s.engineEnabled = true;
        s.cruiseControl = true;  // derived by the plug-in at frame start
        s.positionX = 12345.678;
        s.positionY = 45.5;
        s.positionZ = -10234.0625;
        s.rotationX = 0.25;
        s.rotationY = -0.125;
        s.rotationZ = 0.0625;
        s.truckBrandId = "scania";
        s.truckBrand = "Scania";
        s.truckId = "vehicle.scania.s_2016";
        // The field is filled to its last byte, with no room for a terminator, so the reader has
        // to stop at the bound.
        s.truckName = std::string(64, 'N');
        s.cargoId = "machinery";
        s.cargoName = "Stroje";
        s.destinationCityId = "brno";
        s.destinationCityName = "Brno";
        s.destinationCompanyId = "tradeaux";
        s.destinationCompanyName = "Tradeaux";
        s.sourceCityId = "plzen";
        s.sourceCityName = "Plze\xC5\x88";
        s.sourceCompanyId = "stokes";
        // The 65 bytes sent are cut to 64, which leaves 63 letters and the lone byte C5; the
        // reader turns that byte into the replacement character.
        s.sourceCompanyName = std::string(63, 'S') + kFffd;
        s.licensePlate = "1AB 2345";
        s.licensePlateCountry = "\xC4\x8C" "esko";
        s.jobMarket = "freight_market_and_m";
        s.income = 9223372036854775813ull;
        s.penalty = -1500;
        s.revenue = 12000;
        // True through the second job configuration, although the cancelled and delivered toggles
        // below are set as well.
        s.onJob = true;
        s.jobCancelledToggle = true;
        s.jobDeliveredToggle = true;
        s.trailerAttached = true;
        s.trailerCargoDamage = 0.25f;
        s.playerFinedToggle = true;
        s.tollgatePaidToggle = true;
        s.ferryUsedToggle = true;
        s.trainUsedToggle = true;
        s.fineAmount = 500;
        s.tollgatePayAmount = 120;
        s.ferryPayAmount = 300;
        s.trainPayAmount = -7;
        s.fineOffence = std::string(32, 'o');
        s.ferrySourceName = "Calais";
        s.ferryTargetName = "Dover";
        s.ferrySourceId = "calais";
        s.ferryTargetId = "dover";
        s.trainSourceName = "Folkestone";
        s.trainTargetName = "Coquelles";
        s.trainSourceId = "folkestone";
        s.trainTargetId = "coquelles";
        s.autoparkUsed = true;
        s.autoloadUsed = true;
        return s;
    }

    // Google Test builds a new fixture for each test, so each one starts with its own game.
    FakeGame game_;
};

// Compares the complete snapshot, so a field that moves in the plug-in or in the reader shows up
// by name.
TEST_F(PluginBlock, EveryMemberAgreesWithThePlugInsWriter) {
    configureTruck();
    // The job ends through the two events (which clear the job fields), then
    // a new one starts.
    configureJob();
    // Has to stand between the two job configurations: sent after the second, the events would
    // clear the job fields that are expected to be filled.
    gameplayEvents();
    configureJob();
    channels();
    // Ends the paused state the block starts in.
    game_.start();
    // Two frames are needed: the first sets the base for the times, and the second gives a
    // distance from it that is not zero.
    game_.frameStart(1000, 5000, 200);
    game_.frameStart(2000, 5000 + 123456, 200 + 777);

    // Without an argument it opens the fixed block name, the one the plug-in writes to.
    const SharedMemoryReadResult block = mapTelemetryBlock();
    ASSERT_TRUE(block.ok) << block.error << " " << block.lastError;
    scs::TelemetrySnapshot s = scs::parseTelemetry(block.bytes());

    // rfind with position 0 tests for a prefix; the rest of the id may differ from build to build.
    EXPECT_EQ(s.pluginBuildId.rfind("haulwyn-", 0), 0u) << s.pluginBuildId;
    scs::TelemetrySnapshot expected = expectedSnapshot();
    // Taken over from the block itself, so that the comparison as a whole does not fail on the
    // build id.
    expected.pluginBuildId = s.pluginBuildId;

    // Member by member first, for a readable failure, then as a whole.
#define HW_EXPECT_MEMBER(m) EXPECT_EQ(s.m, expected.m) << #m
    // A new snapshot member needs a value sent by the helpers, its expected value and an entry in
    // this list.
    HW_EXPECT_MEMBER(sdkActive); HW_EXPECT_MEMBER(paused); HW_EXPECT_MEMBER(pausedSimulationTimeUs);
    HW_EXPECT_MEMBER(simulationTimeUs); HW_EXPECT_MEMBER(multiplayerTimeOffsetMinutes); HW_EXPECT_MEMBER(game);
    HW_EXPECT_MEMBER(gameTimeMinutes); HW_EXPECT_MEMBER(deliveryTimeMinutes); HW_EXPECT_MEMBER(unitCount);
    HW_EXPECT_MEMBER(plannedDistanceKm); HW_EXPECT_MEMBER(gear); HW_EXPECT_MEMBER(earnedXp);
    HW_EXPECT_MEMBER(localScale); HW_EXPECT_MEMBER(cargoMassKg); HW_EXPECT_MEMBER(unitMassKg);
    HW_EXPECT_MEMBER(speedMps); HW_EXPECT_MEMBER(engineRpm); HW_EXPECT_MEMBER(inputSteer);
    HW_EXPECT_MEMBER(inputThrottle); HW_EXPECT_MEMBER(inputBrake); HW_EXPECT_MEMBER(gameSteer);
    HW_EXPECT_MEMBER(gameThrottle); HW_EXPECT_MEMBER(gameBrake); HW_EXPECT_MEMBER(cruiseControlSpeed);
    HW_EXPECT_MEMBER(inputClutch); HW_EXPECT_MEMBER(fuelLitres); HW_EXPECT_MEMBER(fuelAvgConsumption);
    HW_EXPECT_MEMBER(fuelRangeKm); HW_EXPECT_MEMBER(wearEngine); HW_EXPECT_MEMBER(wearTransmission);
    HW_EXPECT_MEMBER(wearCabin); HW_EXPECT_MEMBER(wearChassis); HW_EXPECT_MEMBER(wearWheels);
    HW_EXPECT_MEMBER(truckOdometerKm); HW_EXPECT_MEMBER(routeDistanceM); HW_EXPECT_MEMBER(routeTimeS);
    HW_EXPECT_MEMBER(accelerationX); HW_EXPECT_MEMBER(accelerationY); HW_EXPECT_MEMBER(accelerationZ);
    HW_EXPECT_MEMBER(speedLimitMps); HW_EXPECT_MEMBER(deliveredCargoDamage); HW_EXPECT_MEMBER(deliveredDistanceKm);
    HW_EXPECT_MEMBER(cargoDamage); HW_EXPECT_MEMBER(specialJob); HW_EXPECT_MEMBER(electricEnabled);
    HW_EXPECT_MEMBER(engineEnabled); HW_EXPECT_MEMBER(cruiseControl); HW_EXPECT_MEMBER(positionX);
    HW_EXPECT_MEMBER(positionY); HW_EXPECT_MEMBER(positionZ); HW_EXPECT_MEMBER(rotationX);
    HW_EXPECT_MEMBER(rotationY); HW_EXPECT_MEMBER(rotationZ); HW_EXPECT_MEMBER(truckBrandId);
    HW_EXPECT_MEMBER(truckBrand); HW_EXPECT_MEMBER(truckId); HW_EXPECT_MEMBER(truckName);
    HW_EXPECT_MEMBER(cargoId); HW_EXPECT_MEMBER(cargoName); HW_EXPECT_MEMBER(destinationCityId);
    HW_EXPECT_MEMBER(destinationCityName); HW_EXPECT_MEMBER(destinationCompanyId);
    HW_EXPECT_MEMBER(destinationCompanyName); HW_EXPECT_MEMBER(sourceCityId); HW_EXPECT_MEMBER(sourceCityName);
    HW_EXPECT_MEMBER(sourceCompanyId); HW_EXPECT_MEMBER(sourceCompanyName); HW_EXPECT_MEMBER(licensePlate);
    HW_EXPECT_MEMBER(licensePlateCountry); HW_EXPECT_MEMBER(jobMarket); HW_EXPECT_MEMBER(income);
    HW_EXPECT_MEMBER(penalty); HW_EXPECT_MEMBER(revenue); HW_EXPECT_MEMBER(onJob);
    HW_EXPECT_MEMBER(jobCancelledToggle); HW_EXPECT_MEMBER(jobDeliveredToggle); HW_EXPECT_MEMBER(trailerAttached);
    HW_EXPECT_MEMBER(trailerCargoDamage); HW_EXPECT_MEMBER(playerFinedToggle); HW_EXPECT_MEMBER(tollgatePaidToggle);
    HW_EXPECT_MEMBER(ferryUsedToggle); HW_EXPECT_MEMBER(trainUsedToggle); HW_EXPECT_MEMBER(fineAmount);
    HW_EXPECT_MEMBER(tollgatePayAmount); HW_EXPECT_MEMBER(ferryPayAmount); HW_EXPECT_MEMBER(trainPayAmount);
    HW_EXPECT_MEMBER(fineOffence); HW_EXPECT_MEMBER(ferrySourceName); HW_EXPECT_MEMBER(ferryTargetName);
    HW_EXPECT_MEMBER(ferrySourceId); HW_EXPECT_MEMBER(ferryTargetId); HW_EXPECT_MEMBER(trainSourceName);
    HW_EXPECT_MEMBER(trainTargetName); HW_EXPECT_MEMBER(trainSourceId); HW_EXPECT_MEMBER(trainTargetId);
    HW_EXPECT_MEMBER(autoparkUsed); HW_EXPECT_MEMBER(autoloadUsed);
#undef HW_EXPECT_MEMBER
    // Meant for a member the list above leaves out, as far as operator== compares it.
    EXPECT_EQ(s, expected);
}

// Follows one block through its life: just created, shut down with a reader still attached, and
// gone after the unload.
TEST_F(PluginBlock, FreshBlockThenShutdownThenGone) {
    {
        // The inner scope matters: this mapping keeps the named object alive and must be released
        // before the test can expect the name to be gone.
        const SharedMemoryReadResult block = mapTelemetryBlock();
        ASSERT_TRUE(block.ok);
        const scs::TelemetrySnapshot fresh = scs::parseTelemetry(block.bytes());
        EXPECT_TRUE(fresh.sdkActive);
        EXPECT_TRUE(fresh.paused);  // until the game's first start event
        EXPECT_EQ(fresh.game, 1u);
        EXPECT_FALSE(fresh.pluginBuildId.empty());
        // No truck configuration has been sent, so the text is empty.
        EXPECT_TRUE(fresh.truckName.empty());

        // After shutdown the reader still holds the object and sees the
        // last values with the telemetry inactive.
        game_.sendChannel("truck.speed", floatValue(13.5f));
        // Unlike the speed, the game time is not kept: after the shutdown it must read 0, not 99.
        game_.sendChannel("game.time", u32Value(99));
        game_.shutdown();
        // Parses the mapping opened before the shutdown again, without opening the name anew.
        const scs::TelemetrySnapshot after = scs::parseTelemetry(block.bytes());
        EXPECT_FALSE(after.sdkActive);
        EXPECT_EQ(after.gameTimeMinutes, 0u);
        EXPECT_EQ(after.speedMps, 13.5f);
    }
    // The name disappears only when the last handle and view are closed, so this also shows that
    // the plug-in let go of its own.
    game_.unload();
    const SharedMemoryReadResult gone = mapTelemetryBlock();
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.error, "scs_shared_memory_not_found");
}

}  // namespace
}  // namespace haulwyn
