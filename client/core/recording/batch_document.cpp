/*
 * Builds the JSON text of a batch from telemetry snapshots, detected events and finished sample
 * texts. Each builder fills a string of its own through an object writer whose lifetime is the
 * extent of the JSON object: construction opens the brace and destruction closes it, so the block
 * scopes decide the nesting. An event's text embeds the job payload and, for some types, the
 * gameplay values; the batch then joins event and sample texts into two arrays. No state is kept
 * between calls, and the clock is the only input that does not come from the arguments or constant
 * tables.
 */
#include "core/recording/batch_document.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/base/json_text.h"
#include "core/block/games.h"
#include "core/recording/event_kinds.h"

namespace haulwyn {

namespace {

constexpr int kPositionPrecision = 3;  // world metres
constexpr int kValuePrecision = 6;     // every other floating-point value

// Writes one JSON object member by member into a growing buffer. Keys are
// fixed texts of this file and need no escaping.
class ObjectWriter {
public:
    // The writer keeps a reference, so the string must outlive it. A nested writer opened on the
    // same string must be gone before its parent writes again.
    explicit ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }
    // Closing here is why the builders that return a string put their writer in an inner block:
    // the brace has to be in the string before the return statement takes it.
    ~ObjectWriter() { out_.push_back('}'); }
    // A copy would append a second closing brace to the same string.
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Writes the separator and the key, then hands back the buffer so that the caller appends
    // exactly one value. The comma depends on this object's own flag: the first key gives "a": and
    // the second ,"b":, while a nested object starts its own count.
    std::string& key(std::string_view name) {
        if (!first_) out_.push_back(',');
        first_ = false;
        out_.push_back('"');
        out_ += name;
        out_ += "\":";
        return out_;
    }
    // No quotes are added here, so json::quote has to supply them along with the escaping.
    void text(std::string_view name, std::string_view value) { key(name) += json::quote(value); }
    void boolean(std::string_view name, bool value) { key(name) += value ? "true" : "false"; }
    void uint(std::string_view name, std::uint64_t value) { key(name) += std::to_string(value); }
    // Kept apart from uint because a negative amount converted to unsigned would be written as a
    // huge number: -1 would become 18446744073709551615.
    void sint(std::string_view name, std::int64_t value) { key(name) += std::to_string(value); }
    void fixed6(std::string_view name, double value) { key(name) += json::number(value, kValuePrecision); }
    void fixed3(std::string_view name, double value) { key(name) += json::number(value, kPositionPrecision); }
    // Inserts the text unchecked and unescaped; it must already be one complete JSON value.
    void raw(std::string_view name, std::string_view json) { key(name) += json; }

private:
    std::string& out_;
    bool first_ = true;
};

// A type that the lookup does not find gives a null kind and counts as having no gameplay object.
bool hasGameplayObject(std::string_view type) {
    const EventKind* kind = eventKindNamed(type);
    return kind && kind->hasGameplayObject;
}

// Integer division drops the remainder: 1999 microseconds give 1 ms. Events and samples both use
// this function, so equal simulation times give equal values in both.
std::uint64_t gameTimeMs(const scs::TelemetrySnapshot& s) { return s.simulationTimeUs / 1000; }

// The nested writer appends to the parent's buffer straight after the key and closes when the
// function returns, before the parent can add its next member.
void writeXyz(ObjectWriter& parent, std::string_view name, double x, double y, double z, int precision) {
    std::string& out = parent.key(name);
    ObjectWriter o(out);
    o.key("x") += json::number(x, precision);
    o.key("y") += json::number(y, precision);
    o.key("z") += json::number(z, precision);
}

// A nested object of six-digit values, in the wire order given.
void writeValues(ObjectWriter& parent, std::string_view name,
                 std::initializer_list<std::pair<std::string_view, double>> values) {
    ObjectWriter o(parent.key(name));
    for (const auto& [key, value] : values) o.fixed6(key, value);
}

// Ferry and train share this shape. No member is left out when an id or name is empty, so the
// object has the same five keys either way.
void writeCrossing(ObjectWriter& parent, std::string_view name, const std::string& sourceId,
                   const std::string& sourceName, const std::string& targetId, const std::string& targetName,
                   std::int64_t payAmount) {
    ObjectWriter o(parent.key(name));
    o.text("sourceId", sourceId);
    o.text("sourceName", sourceName);
    o.text("targetId", targetId);
    o.text("targetName", targetName);
    o.sint("payAmount", payAmount);
}

}  // namespace

const char* gameKey(std::uint32_t game) {
    const scs::GameInfo* info = scs::gameInfo(game);
    return info ? info->key : scs::kUnknownGameKey;
}

// The job fields are written whatever onJob says; a snapshot without a job gives the same keys
// with the values it happens to hold.
std::string jobPayloadToJson(const scs::TelemetrySnapshot& s, bool attachedMidJob) {
    std::string out;
    {
        ObjectWriter payload(out);
        {
            // This writer must close before the truck key is written, or that key would land
            // inside the job object. In order, the buffer grows by {"job":{...} then
            // ,"truck":{...} then the last brace.
            ObjectWriter job(payload.key("job"));
            job.boolean("attachedMidJob", attachedMidJob);
            job.boolean("onJob", s.onJob);
            job.text("cargoId", s.cargoId);
            job.text("cargoName", s.cargoName);
            job.fixed6("cargoMassKg", s.cargoMassKg);
            job.uint("unitCount", s.unitCount);
            job.fixed6("unitMassKg", s.unitMassKg);
            job.text("sourceCityId", s.sourceCityId);
            job.text("sourceCityName", s.sourceCityName);
            job.text("sourceCompanyId", s.sourceCompanyId);
            job.text("sourceCompanyName", s.sourceCompanyName);
            job.text("destinationCityId", s.destinationCityId);
            job.text("destinationCityName", s.destinationCityName);
            job.text("destinationCompanyId", s.destinationCompanyId);
            job.text("destinationCompanyName", s.destinationCompanyName);
            job.text("jobMarket", s.jobMarket);
            job.boolean("specialJob", s.specialJob);
            job.uint("plannedDistanceKm", s.plannedDistanceKm);
            job.uint("deliveryTimeMinutes", s.deliveryTimeMinutes);
            job.sint("penalty", s.penalty);
            job.sint("revenue", s.revenue);
            job.uint("income", s.income);
            job.sint("earnedXp", s.earnedXp);
            job.fixed6("deliveredDistanceKm", s.deliveredDistanceKm);
            job.fixed6("deliveredCargoDamage", s.deliveredCargoDamage);
            job.boolean("autoparkUsed", s.autoparkUsed);
            job.boolean("autoloadUsed", s.autoloadUsed);
        }
        {
            ObjectWriter truck(payload.key("truck"));
            truck.text("brandId", s.truckBrandId);
            truck.text("brand", s.truckBrand);
            truck.text("id", s.truckId);
            truck.text("name", s.truckName);
            truck.text("licensePlate", s.licensePlate);
            truck.text("licensePlateCountry", s.licensePlateCountry);
        }
    }
    return out;
}

// The function is not told the event's type, so fine, toll, ferry and train values are all
// written, whichever of them the event concerns.
std::string gameplayPayloadToJson(const scs::TelemetrySnapshot& s) {
    std::string out;
    {
        ObjectWriter o(out);
        o.text("fineOffence", s.fineOffence);
        o.sint("fineAmount", s.fineAmount);
        o.sint("tollgatePayAmount", s.tollgatePayAmount);
        writeCrossing(o, "ferry", s.ferrySourceId, s.ferrySourceName, s.ferryTargetId, s.ferryTargetName,
                      s.ferryPayAmount);
        writeCrossing(o, "train", s.trainSourceId, s.trainSourceName, s.trainTargetId, s.trainTargetName,
                      s.trainPayAmount);
        writeXyz(o, "position", s.positionX, s.positionY, s.positionZ, kPositionPrecision);
    }
    return out;
}

std::string eventToJson(const PendingEvent& event, const std::string& fallbackTime) {
    std::string out;
    {
        ObjectWriter o(out);
        o.text("type", event.type);
        o.uint("gameTimeMs", gameTimeMs(event.snapshot));
        o.text("eventId", event.eventId);
        o.text("clientJobId", event.clientJobId);
        // Only an empty occurredAt takes the fallback; a filled one is written as it stands,
        // without a check of its form.
        o.text("occurredAt", event.occurredAt.empty() ? fallbackTime : event.occurredAt);
        // Taken from the event's own snapshot, not the batch's, so events of one batch can carry
        // different job values.
        o.raw("payload", jobPayloadToJson(event.snapshot, event.attachedMidJob));
        // The key is written in both branches: a type without gameplay values gets null, not a
        // missing member.
        if (hasGameplayObject(event.type)) {
            o.raw("gameplay", gameplayPayloadToJson(event.snapshot));
        } else {
            o.raw("gameplay", "null");
        }
    }
    return out;
}

// The result is finished text that the batch later copies in unchanged, so a sample keeps the
// values of the reading it was built from.
std::string sampleToJson(const scs::TelemetrySnapshot& s, const std::string& capturedAt,
                         const std::string& clientJobId) {
    std::string out;
    {
        ObjectWriter o(out);
        o.uint("gameTimeMs", gameTimeMs(s));
        o.text("clientJobId", clientJobId);
        o.text("capturedAt", capturedAt);
        writeXyz(o, "position", s.positionX, s.positionY, s.positionZ, kPositionPrecision);
        // Rotation keeps six digits like the other floating-point values; only the position is cut
        // to three.
        writeXyz(o, "rotation", s.rotationX, s.rotationY, s.rotationZ, kValuePrecision);
        o.fixed6("speedMps", s.speedMps);
        o.boolean("paused", s.paused);
        o.uint("gameTimeMinutes", s.gameTimeMinutes);
        o.sint("multiplayerTimeOffsetMinutes", s.multiplayerTimeOffsetMinutes);
        o.fixed6("localScale", s.localScale);
        o.sint("gear", s.gear);
        o.fixed6("engineRpm", s.engineRpm);
        // This object and gameInputs share the keys steer, throttle and brake; the nesting keeps
        // them apart, and only this one has a clutch.
        writeValues(o, "inputs",
                    {{"steer", s.inputSteer}, {"throttle", s.inputThrottle}, {"brake", s.inputBrake},
                     {"clutch", s.inputClutch}});
        writeValues(o, "gameInputs", {{"steer", s.gameSteer}, {"throttle", s.gameThrottle}, {"brake", s.gameBrake}});
        o.fixed6("cruiseControlSpeed", s.cruiseControlSpeed);
        o.fixed6("fuelLitres", s.fuelLitres);
        o.fixed6("fuelAvgConsumption", s.fuelAvgConsumption);
        o.fixed6("fuelRangeKm", s.fuelRangeKm);
        writeValues(o, "wear",
                    {{"engine", s.wearEngine}, {"transmission", s.wearTransmission}, {"cabin", s.wearCabin},
                     {"chassis", s.wearChassis}, {"wheels", s.wearWheels}});
        o.fixed6("truckOdometerKm", s.truckOdometerKm);
        o.fixed6("routeDistanceM", s.routeDistanceM);
        // The wire order puts the accelerations before the route time.
        o.fixed6("accelerationX", s.accelerationX);
        o.fixed6("accelerationY", s.accelerationY);
        o.fixed6("accelerationZ", s.accelerationZ);
        o.fixed6("routeTimeS", s.routeTimeS);
        o.fixed6("speedLimitMps", s.speedLimitMps);
        o.fixed6("cargoDamage", s.cargoDamage);
        o.boolean("trailerAttached", s.trailerAttached);
        o.fixed6("trailerCargoDamage", s.trailerCargoDamage);
        o.boolean("electricEnabled", s.electricEnabled);
        o.boolean("engineEnabled", s.engineEnabled);
        o.boolean("cruiseControl", s.cruiseControl);
    }
    return out;
}

namespace detail {

// The clock is called exactly twice, whether or not an event needs the second reading. With a
// clock that gives A and then B, sentAt is A and an event with an empty occurredAt gets B. The
// build id and the game come from `snapshot`, not from the events.
std::string batchToJson(const std::string& clientBatchId, const std::string& deviceId,
                        const std::string& clientVersion, const scs::TelemetrySnapshot& snapshot,
                        const std::vector<PendingEvent>& events, const std::vector<std::string>& samples,
                        const std::string& pluginFileSha256, const std::function<std::string()>& clock) {
    std::string out;
    {
        ObjectWriter o(out);
        o.text("clientBatchId", clientBatchId);
        o.text("deviceId", deviceId);
        o.text("clientVersion", clientVersion);
        o.text("pluginBuildId", snapshot.pluginBuildId);
        o.text("pluginFileSha256", pluginFileSha256);
        o.text("game", gameKey(snapshot.game));
        o.text("sessionContext", "unknown");
        o.text("sentAt", clock());
        // A second reading: it may be a second later than sentAt.
        const std::string eventTime = clock();
        // This is the whole document's buffer, not a separate one. The reference stays valid while
        // the text grows, because it names the string object and not its characters.
        std::string& list = o.key("events");
        list.push_back('[');
        for (std::size_t i = 0; i < events.size(); ++i) {
            // Array items do not pass through key(), so the comma is set here: none before item 0,
            // one before each later item. Without events the array is [].
            if (i) list.push_back(',');
            list += eventToJson(events[i], eventTime);
        }
        list.push_back(']');
        // Names the same buffer as `list`, so the events array has to be closed before this key is
        // added.
        std::string& sampleList = o.key("samples");
        sampleList.push_back('[');
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i) sampleList.push_back(',');
            // Each text must be a complete JSON object already; an empty one would leave two
            // separators with nothing between them.
            sampleList += samples[i];
        }
        sampleList.push_back(']');
    }
    return out;
}

}  // namespace detail

std::string batchToJson(const std::string& clientBatchId, const std::string& deviceId,
                        const std::string& clientVersion, const scs::TelemetrySnapshot& snapshot,
                        const std::vector<PendingEvent>& events, const std::vector<std::string>& samples,
                        const std::string& pluginFileSha256) {
    return detail::batchToJson(clientBatchId, deviceId, clientVersion, snapshot, events, samples,
                               pluginFileSha256, [] { return json::utcNowIso(); });
}

}  // namespace haulwyn
