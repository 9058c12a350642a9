// Configuration attributes as tables, one per configuration kind, and the
// classification of the configuration id.
#include "configuration.h"

#include <cstddef>
#include <cstring>
#include <span>

#include "plugin_state.h"
#include "telemetry_block.h"
#include "value_store.h"

namespace haulwyn {
namespace {

using detail::AttributeRow;
using detail::flagRow;
using detail::textRow;
using detail::value32Row;
using detail::value64Row;
using detail::vectorRow;
using detail::wheelVectorRow;
using scs::TelemetryBlock;
using scs::TrailerRecord;

// Offsets from the start of TelemetryBlock. Rows hold offsets instead of pointers, so the tables
// can be constexpr and do not depend on where the block is mapped.
#define BLOCK_FIELD(field) offsetof(TelemetryBlock, field)
// Expands to two arguments, offset and size, so textRow gets the room of the very field it names
// and a resized text field needs no change in the tables.
#define BLOCK_TEXT(field) offsetof(TelemetryBlock, field), sizeof(TelemetryBlock::field)
// Counted from the start of one TrailerRecord, not of the block. Such an offset is right only with
// the record address that targetOf returns for ConfigKind::Trailer; in another table it would
// point at unrelated fields.
#define TRAILER_FIELD(field) offsetof(TrailerRecord, field)
#define TRAILER_TEXT(field) offsetof(TrailerRecord, field), sizeof(TrailerRecord::field)

// Element counts for the rows of indexed arrays. They bound the index the game sends, so they must
// not exceed the length of the arrays in TelemetryBlock: with 32 slots the last usable index is
// 31.
constexpr std::uint32_t kHShifterSlots = 32;
constexpr std::uint32_t kForwardRatios = 24;
constexpr std::uint32_t kReverseRatios = 8;

// The offset is that of the whole array but the size is that of one element, because the index
// picks the element. The size of the whole array would let one id run over those after it.
constexpr AttributeRow kSubstanceRows[] = {
    textRow("id", offsetof(TelemetryBlock, substanceIds), sizeof(TelemetryBlock::substanceIds[0]),
            scs::kSubstanceCount),
};

constexpr AttributeRow kControlsRows[] = {
    textRow("shifter.type", BLOCK_TEXT(shifterType)),
};

// The type in a row is the one the game must send. A value of another type is dropped, yet
// dispatchConfigAttribute still returns true, so a wrong type here shows as an unchanged field and
// not as a warning.
constexpr AttributeRow kHShifterRows[] = {
    value32Row("selector.count", SCS_VALUE_TYPE_u32, BLOCK_FIELD(selectorCount)),
    value32Row("slot.gear", SCS_VALUE_TYPE_s32, BLOCK_FIELD(slotGear), kHShifterSlots),
    value32Row("slot.handle.position", SCS_VALUE_TYPE_u32, BLOCK_FIELD(slotHandlePosition), kHShifterSlots),
    value32Row("slot.selectors", SCS_VALUE_TYPE_u32, BLOCK_FIELD(slotSelectors), kHShifterSlots),
};

// Rows with a count hold one value per wheel or gear. onConfiguration does not zero the truck
// fields first, so an attribute left out keeps its former value.
constexpr AttributeRow kTruckRows[] = {
    textRow("brand_id", BLOCK_TEXT(truckBrandId)),
    textRow("brand", BLOCK_TEXT(truckBrand)),
    textRow("id", BLOCK_TEXT(truckId)),
    textRow("name", BLOCK_TEXT(truckName)),
    value32Row("fuel.capacity", SCS_VALUE_TYPE_float, BLOCK_FIELD(fuelCapacity)),
    value32Row("fuel.warning.factor", SCS_VALUE_TYPE_float, BLOCK_FIELD(fuelWarningFactor)),
    value32Row("adblue.capacity", SCS_VALUE_TYPE_float, BLOCK_FIELD(adblueCapacity)),
    value32Row("adblue.warning.factor", SCS_VALUE_TYPE_float, BLOCK_FIELD(adblueWarningFactor)),
    value32Row("brake.air.pressure.warning", SCS_VALUE_TYPE_float, BLOCK_FIELD(airPressureWarningThreshold)),
    value32Row("brake.air.pressure.emergency", SCS_VALUE_TYPE_float,
               BLOCK_FIELD(airPressureEmergencyThreshold)),
    value32Row("oil.pressure.warning", SCS_VALUE_TYPE_float, BLOCK_FIELD(oilPressureWarningThreshold)),
    value32Row("water.temperature.warning", SCS_VALUE_TYPE_float,
               BLOCK_FIELD(waterTemperatureWarningThreshold)),
    value32Row("battery.voltage.warning", SCS_VALUE_TYPE_float, BLOCK_FIELD(batteryVoltageWarningThreshold)),
    value32Row("rpm.limit", SCS_VALUE_TYPE_float, BLOCK_FIELD(rpmLimit)),
    value32Row("gears.forward", SCS_VALUE_TYPE_u32, BLOCK_FIELD(gearsForward)),
    value32Row("gears.reverse", SCS_VALUE_TYPE_u32, BLOCK_FIELD(gearsReverse)),
    value32Row("retarder.steps", SCS_VALUE_TYPE_u32, BLOCK_FIELD(retarderSteps)),
    vectorRow("cabin.position", BLOCK_FIELD(cabinPosition)),
    vectorRow("head.position", BLOCK_FIELD(headPosition)),
    vectorRow("hook.position", BLOCK_FIELD(hookPosition)),
    value32Row("wheels.count", SCS_VALUE_TYPE_u32, BLOCK_FIELD(wheelCount)),
    wheelVectorRow("wheel.position", BLOCK_FIELD(wheelPositionX)),
    flagRow("wheel.steerable", BLOCK_FIELD(wheelSteerable), scs::kWheelCount),
    flagRow("wheel.simulated", BLOCK_FIELD(wheelSimulated), scs::kWheelCount),
    value32Row("wheel.radius", SCS_VALUE_TYPE_float, BLOCK_FIELD(wheelRadius), scs::kWheelCount),
    flagRow("wheel.powered", BLOCK_FIELD(wheelPowered), scs::kWheelCount),
    flagRow("wheel.liftable", BLOCK_FIELD(wheelLiftable), scs::kWheelCount),
    value32Row("differential.ratio", SCS_VALUE_TYPE_float, BLOCK_FIELD(differentialRatio)),
    value32Row("forward.ratio", SCS_VALUE_TYPE_float, BLOCK_FIELD(forwardRatio), kForwardRatios),
    value32Row("reverse.ratio", SCS_VALUE_TYPE_float, BLOCK_FIELD(reverseRatio), kReverseRatios),
    textRow("license.plate", BLOCK_TEXT(licensePlate)),
    textRow("license.plate.country", BLOCK_TEXT(licensePlateCountry)),
    textRow("license.plate.country.id", BLOCK_TEXT(licensePlateCountryId)),
};

// Offsets inside the trailer record.
constexpr AttributeRow kTrailerRows[] = {
    textRow("id", TRAILER_TEXT(id)),
    textRow("cargo.accessory.id", TRAILER_TEXT(cargoAccessoryId)),
    vectorRow("hook.position", TRAILER_FIELD(hookPosition)),
    value32Row("wheels.count", SCS_VALUE_TYPE_u32, TRAILER_FIELD(wheelCount)),
    wheelVectorRow("wheel.position", TRAILER_FIELD(wheelPositionX)),
    flagRow("wheel.steerable", TRAILER_FIELD(wheelSteerable), scs::kWheelCount),
    flagRow("wheel.simulated", TRAILER_FIELD(wheelSimulated), scs::kWheelCount),
    value32Row("wheel.radius", SCS_VALUE_TYPE_float, TRAILER_FIELD(wheelRadius), scs::kWheelCount),
    flagRow("wheel.powered", TRAILER_FIELD(wheelPowered), scs::kWheelCount),
    flagRow("wheel.liftable", TRAILER_FIELD(wheelLiftable), scs::kWheelCount),
    textRow("body.type", TRAILER_TEXT(bodyType)),
    textRow("brand_id", TRAILER_TEXT(brandId)),
    textRow("brand", TRAILER_TEXT(brand)),
    textRow("name", TRAILER_TEXT(name)),
    textRow("chain.type", TRAILER_TEXT(chainType)),
    textRow("license.plate", TRAILER_TEXT(licensePlate)),
    textRow("license.plate.country", TRAILER_TEXT(licensePlateCountry)),
    textRow("license.plate.country.id", TRAILER_TEXT(licensePlateCountryId)),
};

// Not zeroed by onConfiguration either; clearJobFields does that when an attribute of a delivery
// or cancellation is dispatched. A new field that should vanish with the job also needs an entry
// in kJobFields.
constexpr AttributeRow kJobRows[] = {
    textRow("cargo.id", BLOCK_TEXT(cargoId)),
    textRow("cargo", BLOCK_TEXT(cargoName)),
    value32Row("cargo.mass", SCS_VALUE_TYPE_float, BLOCK_FIELD(cargoMassKg)),
    textRow("destination.city.id", BLOCK_TEXT(destinationCityId)),
    textRow("destination.city", BLOCK_TEXT(destinationCityName)),
    textRow("source.city.id", BLOCK_TEXT(sourceCityId)),
    textRow("source.city", BLOCK_TEXT(sourceCityName)),
    textRow("destination.company.id", BLOCK_TEXT(destinationCompanyId)),
    textRow("destination.company", BLOCK_TEXT(destinationCompanyName)),
    textRow("source.company.id", BLOCK_TEXT(sourceCompanyId)),
    textRow("source.company", BLOCK_TEXT(sourceCompanyName)),
    value64Row("income", SCS_VALUE_TYPE_u64, BLOCK_FIELD(income)),
    value32Row("delivery.time", SCS_VALUE_TYPE_u32, BLOCK_FIELD(deliveryTimeMinutes)),
    flagRow("cargo.loaded", BLOCK_FIELD(cargoLoaded)),
    // The field has 32 bytes, of which the market id gets 20.
    textRow("job.market", BLOCK_FIELD(jobMarket), scs::kJobMarketBytes),
    flagRow("is.special.job", BLOCK_FIELD(specialJob)),
    value32Row("cargo.unit.count", SCS_VALUE_TYPE_u32, BLOCK_FIELD(unitCount)),
    value32Row("cargo.unit.mass", SCS_VALUE_TYPE_float, BLOCK_FIELD(unitMassKg)),
    value32Row("planned_distance.km", SCS_VALUE_TYPE_u32, BLOCK_FIELD(plannedDistanceKm)),
};

#undef BLOCK_FIELD
#undef BLOCK_TEXT
#undef TRAILER_FIELD
#undef TRAILER_TEXT

// Indexed by ConfigKind.
constexpr std::span<const AttributeRow> kConfigAttributeTables[] = {
    kSubstanceRows, kControlsRows, kHShifterRows, kTruckRows, kTrailerRows, kJobRows,
};

struct NamedKind {
    const char* id;
    ConfigKind kind;
};

// In the order the ids are tried; every other id may be a trailer.
constexpr NamedKind kNamedKinds[] = {
    {"substances", ConfigKind::Substances},
    {"controls", ConfigKind::Controls},
    {"hshifter", ConfigKind::HShifter},
    {"truck", ConfigKind::Truck},
    {"job", ConfigKind::Job},
};

constexpr char kTrailerId[] = "trailer";

// Ignored is dropped without a log line, Unknown and BadTrailerNumber are logged as errors, and
// only Known lets onConfiguration go on to the attributes.
enum class IdVerdict { Known, Ignored, Unknown, BadTrailerNumber };

// kind and trailer mean something only when verdict is Known; the other results just fill them.
// trailer is 0 for kinds other than Trailer.
struct Classification {
    IdVerdict verdict;
    ConfigKind kind;
    std::uint32_t trailer;
};

// Tries the exact names first and then the trailer forms, which depend on the game version. On a
// newer game "job" gives Known with kind Job, "trailer.3" gives Known with record 3, "trailer"
// gives Ignored and "trailer.x" gives BadTrailerNumber.
Classification classify(const char* id) {
    for (const NamedKind& named : kNamedKinds)
        if (std::strcmp(id, named.id) == 0) return {IdVerdict::Known, named.kind, 0};

    // Older versions have one trailer, with the plain id.
    if (gameMinorAtMost(13, 0)) {
        if (std::strcmp(id, kTrailerId) == 0) return {IdVerdict::Known, ConfigKind::Trailer, 0};
        return {IdVerdict::Unknown, ConfigKind::Trailer, 0};
    }
    // A match anywhere in the id is enough. It also proves that the id is not empty, which
    // strlen(id) - 1 below relies on: for an empty id the subtraction would wrap and the read
    // would fall outside the string.
    if (std::strstr(id, kTrailerId) == nullptr) return {IdVerdict::Unknown, ConfigKind::Trailer, 0};
    // Newer versions also send the plain id, for the trailer the others
    // already describe one by one.
    if (std::strcmp(id, kTrailerId) == 0) return {IdVerdict::Ignored, ConfigKind::Trailer, 0};
    // The number is the last character. Read it unsigned: a UTF-8 byte must
    // not turn into a negative number that passes a signed range test.
    const unsigned char last = static_cast<unsigned char>(id[std::strlen(id) - 1]);
    // Characters below '0' are refused on their own, so the difference is not negative when it is
    // cast. With ten records '9' gives 9 and passes, while ':' gives 10 and is refused.
    if (last < '0' || static_cast<std::size_t>(last - '0') >= scs::kTrailerRecordCount)
        return {IdVerdict::BadTrailerNumber, ConfigKind::Trailer, 0};
    return {IdVerdict::Known, ConfigKind::Trailer, static_cast<std::uint32_t>(last - '0')};
}

// The trailer number must already be below kTrailerRecordCount, as it is not checked here.
std::byte* targetOf(scs::TelemetryBlock& block, ConfigKind kind, std::uint32_t trailer) {
    if (kind == ConfigKind::Trailer) return reinterpret_cast<std::byte*>(&block.trailers[trailer]);
    return reinterpret_cast<std::byte*>(&block);
}

}  // namespace

// Declared in the header for use without onConfiguration, so it checks the kind, the name and the
// trailer number itself before it indexes a table or a record.
bool dispatchConfigAttribute(const scs_named_value_t& attribute, ConfigKind kind, std::uint32_t trailer) {
    const auto table = static_cast<std::size_t>(kind);
    if (table >= std::size(kConfigAttributeTables) || attribute.name == nullptr) return false;
    if (kind == ConfigKind::Trailer && trailer >= scs::kTrailerRecordCount) return false;
    scs::TelemetryBlock* block = telemetryBlock();
    std::byte* base = block != nullptr ? targetOf(*block, kind, trailer) : nullptr;
    return detail::storeAttribute(kConfigAttributeTables[table], attribute, base);
}

// The order of the steps matters: classify the id, zero the record if it is a trailer, store the
// attributes, then derive the job state from whether there were any. Zeroing later would wipe what
// was just stored.
void SCSAPI onConfiguration(scs_event_t, const void* eventInfo, scs_context_t) {
    scs::TelemetryBlock* block = telemetryBlock();
    if (block == nullptr || eventInfo == nullptr) return;
    const auto& configuration = *static_cast<const scs_telemetry_configuration_t*>(eventInfo);
    // An empty id matches no name and contains no "trailer", so it ends up as Unknown and is
    // logged.
    const char* id = configuration.id != nullptr ? configuration.id : "";

    const Classification found = classify(id);
    switch (found.verdict) {
    case IdVerdict::Ignored: return;
    case IdVerdict::Unknown:
        logToGame(SCS_LOG_TYPE_error, "Something went wrong with this configuration %s", id);
        return;
    case IdVerdict::BadTrailerNumber:
        logToGame(SCS_LOG_TYPE_error, "Something went wrong while parsing trailer id");
        return;
    case IdVerdict::Known: break;
    }

    // A trailer configuration describes the whole trailer: what it leaves
    // out, and the channel values, start again from 0.
    if (found.kind == ConfigKind::Trailer)
        std::memset(&block->trailers[found.trailer], 0, sizeof(scs::TrailerRecord));

    // Turns false at the first attribute, before the dispatch, so even a name the job table lacks
    // counts as a sign that there is a job.
    bool empty = true;
    if (configuration.attributes != nullptr) {
        // The array carries no length; an entry with a null name ends it.
        for (const scs_named_value_t* attribute = configuration.attributes; attribute->name != nullptr;
             ++attribute) {
            empty = false;
            if (!dispatchConfigAttribute(*attribute, found.kind, found.trailer))
                logWarning("attribute not handled id: %i attribute: %s", static_cast<int>(found.kind),
                           attribute->name);
        }
    }

    if (found.kind != ConfigKind::Job) return;
    // If onGameplayEvent has already ended the job, onJob is 0 and this branch is skipped. Without
    // that test the same end would flip jobEndToggle a second time and bring it back to its old
    // value.
    if (empty && block->onJob == 1) {
        block->onJob = 0;
        block->jobEndToggle ^= 1;
    } else if (!empty && block->onJob == 0) {
        // Reached only on the change from no job to a job, so a further configuration during the
        // same job leaves the start time alone. The attributes are already stored at this point.
        block->onJob = 1;
        block->jobStartGameTimeMinutes = block->gameTimeMinutes;
    }
}

}  // namespace haulwyn
