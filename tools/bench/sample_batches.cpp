/*
 * Builds telemetry batch documents from one fixed snapshot of a truck on a job. sampleBatch()
 * renders that snapshot into sample texts that differ only in their timestamps, then hands them to
 * batchToJson() together with the snapshot itself. No clock or game is read here, so repeated runs
 * work on the same readings.
 */
#include "sample_batches.h"

#include <vector>

#include "core/recording/batch_document.h"
#include "core/recording/tick.h"

namespace haulwyn::bench {

scs::TelemetrySnapshot drivingSnapshot() {
    scs::TelemetrySnapshot s;
    s.sdkActive = true;
    s.game = 1;
    s.simulationTimeUs = 3'600'000'000;
    s.pausedSimulationTimeUs = 3'600'000'000;
    // In minutes: 510 now and 580 for delivery, which leaves 70.
    s.gameTimeMinutes = 8 * 60 + 30;
    s.deliveryTimeMinutes = 9 * 60 + 40;
    s.plannedDistanceKm = 350;
    s.gear = 11;
    s.localScale = 19.0f;
    s.cargoMassKg = 18000.0f;
    // About 88.6 km/h, just under the 25 m/s (90 km/h) limit set below.
    s.speedMps = 24.6f;
    s.engineRpm = 1384.0f;
    s.gameThrottle = 0.42f;
    s.fuelLitres = 388.5f;
    s.fuelAvgConsumption = 0.31f;
    s.fuelRangeKm = 1250.0f;
    s.truckOdometerKm = 120034.5f;
    s.routeDistanceM = 301200.0f;
    s.routeTimeS = 12400.0f;
    s.speedLimitMps = 25.0f;
    s.electricEnabled = true;
    s.engineEnabled = true;
    s.positionX = 10234.56;
    s.positionY = 40.1;
    s.positionZ = -3001.2;
    s.rotationX = 0.25;
    s.truckBrandId = "scania";
    s.truckBrand = "Scania";
    s.truckId = "vehicle.scania.s_2016";
    s.truckName = "S";
    s.cargoId = "apples";
    s.cargoName = "Apples";
    s.destinationCityId = "berlin";
    s.destinationCityName = "Berlin";
    s.destinationCompanyId = "posped";
    s.destinationCompanyName = "Posped";
    s.sourceCityId = "prague";
    s.sourceCityName = "Prague";
    s.sourceCompanyId = "tradeaux";
    s.sourceCompanyName = "Tradeaux";
    s.licensePlate = "HW 2026";
    s.licensePlateCountry = "czech";
    s.jobMarket = "cargo_market";
    s.income = 12000;
    s.onJob = true;
    s.trailerAttached = true;
    return s;
}

std::string sampleBatch(const std::string& batchId, int samples) {
    const scs::TelemetrySnapshot snapshot = drivingSnapshot();
    std::vector<std::string> texts;
    // The modulo keeps the seconds at one digit: an eleventh sample (i = 10) would carry :00
    // again.
    for (int i = 0; i < samples; ++i)
        texts.push_back(sampleToJson(snapshot, "2026-12-31T10:00:0" + std::to_string(i % 10) + "Z",
                                     "6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f"));
    // The fixed clock reads one second after the tenth sample (:09).
    return detail::batchToJson(batchId, "bench-device", kClientVersion, snapshot, {}, texts,
                               std::string(64, 'a'), [] { return std::string("2026-12-31T10:00:10Z"); });
}

}  // namespace haulwyn::bench
