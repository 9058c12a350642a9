// Gameplay events as a table: id, toggle, ring kind, amount field and the
// attribute rows of each event.
#include "gameplay.h"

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
using scs::GameplayEventKind;
using scs::TelemetryBlock;

#define BLOCK_FIELD(field) offsetof(TelemetryBlock, field)
#define BLOCK_TEXT(field) offsetof(TelemetryBlock, field), sizeof(TelemetryBlock::field)

constexpr AttributeRow kCancelledRows[] = {
    value64Row("cancel.penalty", SCS_VALUE_TYPE_s64, BLOCK_FIELD(penalty)),
};

// These fields are separate from the job's own, such as deliveredDeliveryTimeMinutes beside
// deliveryTimeMinutes. They must stay out of kJobFields: dispatchGameplayAttribute clears those
// before each attribute and would wipe the values stored just before.
constexpr AttributeRow kDeliveredRows[] = {
    value64Row("revenue", SCS_VALUE_TYPE_s64, BLOCK_FIELD(revenue)),
    value32Row("earned.xp", SCS_VALUE_TYPE_s32, BLOCK_FIELD(earnedXp)),
    value32Row("cargo.damage", SCS_VALUE_TYPE_float, BLOCK_FIELD(deliveredCargoDamage)),
    value32Row("distance.km", SCS_VALUE_TYPE_float, BLOCK_FIELD(deliveredDistanceKm)),
    value32Row("delivery.time", SCS_VALUE_TYPE_u32, BLOCK_FIELD(deliveredDeliveryTimeMinutes)),
    flagRow("auto.park.used", BLOCK_FIELD(autoparkUsed)),
    flagRow("auto.load.used", BLOCK_FIELD(autoloadUsed)),
};

constexpr AttributeRow kFinedRows[] = {
    textRow("fine.offence", BLOCK_TEXT(fineOffence)),
    value64Row("fine.amount", SCS_VALUE_TYPE_s64, BLOCK_FIELD(fineAmount)),
};

constexpr AttributeRow kTollgateRows[] = {
    value64Row("pay.amount", SCS_VALUE_TYPE_s64, BLOCK_FIELD(tollgatePayAmount)),
};

// Ferry and train use the same attribute names, and the tollgate shares pay.amount; a table for
// each event sends them to different fields.
constexpr AttributeRow kFerryRows[] = {
    value64Row("pay.amount", SCS_VALUE_TYPE_s64, BLOCK_FIELD(ferryPayAmount)),
    textRow("source.name", BLOCK_TEXT(ferrySourceName)),
    textRow("target.name", BLOCK_TEXT(ferryTargetName)),
    textRow("source.id", BLOCK_TEXT(ferrySourceId)),
    textRow("target.id", BLOCK_TEXT(ferryTargetId)),
};

constexpr AttributeRow kTrainRows[] = {
    value64Row("pay.amount", SCS_VALUE_TYPE_s64, BLOCK_FIELD(trainPayAmount)),
    textRow("source.name", BLOCK_TEXT(trainSourceName)),
    textRow("target.name", BLOCK_TEXT(trainTargetName)),
    textRow("source.id", BLOCK_TEXT(trainSourceId)),
    textRow("target.id", BLOCK_TEXT(trainTargetId)),
};

// The position of a row is the GameplayEvent value and the number in the warning; kind is the
// separate number the ring record gets. amount must name an eight-byte field, because
// onGameplayEvent copies that many bytes from it.
struct GameplayEventRow {
    const char* id;
    std::size_t toggle;  // block offset of the toggle byte
    GameplayEventKind kind;
    std::size_t amount;  // block offset of the int64 the ring record copies
    std::span<const AttributeRow> attributes;
};

// In the order of GameplayEvent, which is also the order ids are tried.
constexpr GameplayEventRow kGameplayEvents[] = {
    {"job.cancelled", BLOCK_FIELD(jobCancelledToggle), GameplayEventKind::JobCancelled, BLOCK_FIELD(penalty),
     kCancelledRows},
    {"job.delivered", BLOCK_FIELD(jobDeliveredToggle), GameplayEventKind::JobDelivered, BLOCK_FIELD(revenue),
     kDeliveredRows},
    {"player.fined", BLOCK_FIELD(playerFinedToggle), GameplayEventKind::PlayerFined, BLOCK_FIELD(fineAmount),
     kFinedRows},
    {"player.tollgate.paid", BLOCK_FIELD(tollgatePaidToggle), GameplayEventKind::TollgatePaid,
     BLOCK_FIELD(tollgatePayAmount), kTollgateRows},
    {"player.use.ferry", BLOCK_FIELD(ferryUsedToggle), GameplayEventKind::FerryUsed, BLOCK_FIELD(ferryPayAmount),
     kFerryRows},
    {"player.use.train", BLOCK_FIELD(trainUsedToggle), GameplayEventKind::TrainUsed, BLOCK_FIELD(trainPayAmount),
     kTrainRows},
};

struct FieldSpan {
    std::size_t offset;
    std::size_t size;
};

#define JOB_FIELD(field) {offsetof(TelemetryBlock, field), sizeof(TelemetryBlock::field)}

// What clearJobFields zeroes. The market id is cleared over its whole
// 32 bytes although only 20 are ever written.
constexpr FieldSpan kJobFields[] = {
    JOB_FIELD(income),
    JOB_FIELD(deliveryTimeMinutes),
    JOB_FIELD(cargoMassKg),
    JOB_FIELD(unitCount),
    JOB_FIELD(unitMassKg),
    JOB_FIELD(cargoDamage),
    JOB_FIELD(cargoLoaded),
    JOB_FIELD(plannedDistanceKm),
    JOB_FIELD(cargoId),
    JOB_FIELD(cargoName),
    JOB_FIELD(destinationCityId),
    JOB_FIELD(destinationCityName),
    JOB_FIELD(destinationCompanyId),
    JOB_FIELD(destinationCompanyName),
    JOB_FIELD(sourceCityId),
    JOB_FIELD(sourceCityName),
    JOB_FIELD(sourceCompanyId),
    JOB_FIELD(sourceCompanyName),
    JOB_FIELD(jobMarket),
};

#undef JOB_FIELD
#undef BLOCK_FIELD
#undef BLOCK_TEXT

bool endsJob(GameplayEvent event) {
    return event == GameplayEvent::JobCancelled || event == GameplayEvent::JobDelivered;
}

// The value goes from 0 to 1 and back to 0, so a reader has to compare it with the one it saw
// last. Two flips between two looks cancel out.
void flip(std::uint8_t& toggle) { toggle ^= 1u; }

}  // namespace

// Works by offset and length whatever the field's type, since zero bytes are an empty text as well
// as 0 and 0.0f.
void clearJobFields() {
    TelemetryBlock* block = telemetryBlock();
    if (block == nullptr) return;
    auto* bytes = reinterpret_cast<std::byte*>(block);
    for (const FieldSpan& field : kJobFields) std::memset(bytes + field.offset, 0, field.size);
}

bool dispatchGameplayAttribute(const scs_named_value_t& attribute, GameplayEvent event) {
    const auto number = static_cast<std::size_t>(event);
    if (number >= std::size(kGameplayEvents) || attribute.name == nullptr) return false;
    // Runs for each attribute of the event, not once. The values stored before it survive because
    // no field in kCancelledRows or kDeliveredRows is listed in kJobFields.
    if (endsJob(event)) clearJobFields();
    return detail::storeAttribute(kGameplayEvents[number].attributes, attribute,
                                  reinterpret_cast<std::byte*>(telemetryBlock()));
}

// Finds the event's row, flips its toggle, ends the job if the event does so, stores the
// attributes and then appends the ring record. The record must wait for the attributes, because
// its amount and delivery flags are read back from the block.
void SCSAPI onGameplayEvent(scs_event_t, const void* eventInfo, scs_context_t) {
    TelemetryBlock* block = telemetryBlock();
    if (block == nullptr || eventInfo == nullptr) return;
    const auto& info = *static_cast<const scs_telemetry_gameplay_event_t*>(eventInfo);
    const char* id = info.id != nullptr ? info.id : "";

    // Ends at the position of the matching row, which becomes the GameplayEvent below:
    // "player.fined" stops at 2. Reaching the size of the table means that no id matched.
    std::size_t number = 0;
    while (number < std::size(kGameplayEvents) && std::strcmp(id, kGameplayEvents[number].id) != 0) ++number;
    if (number == std::size(kGameplayEvents)) {
        logToGame(SCS_LOG_TYPE_error, "Something went wrong with this gameplay event %s", id);
        return;
    }
    const GameplayEventRow& row = kGameplayEvents[number];
    const auto event = static_cast<GameplayEvent>(number);
    auto* bytes = reinterpret_cast<std::byte*>(block);

    // The toggle and the end of the job come before the attributes: a reader
    // that follows toggles may see them first; the ring record comes last.
    flip(*reinterpret_cast<std::uint8_t*>(bytes + row.toggle));
    // onJob goes to 0 here so that a later job configuration without attributes does not flip
    // jobEndToggle again in onConfiguration. The end time is the game time last stored in the
    // block.
    if (endsJob(event)) {
        block->jobEndGameTimeMinutes = block->gameTimeMinutes;
        block->onJob = 0;
        flip(block->jobEndToggle);
    }

    // An attribute the game leaves out keeps the previous event's value,
    // and so does the ring record built from it.
    if (info.attributes != nullptr) {
        // The list is ended by an entry with a null name.
        for (const scs_named_value_t* attribute = info.attributes; attribute->name != nullptr; ++attribute) {
            if (!dispatchGameplayAttribute(*attribute, event))
                logWarning("attribute not handled id: %i attribute: %s", static_cast<int>(number), attribute->name);
        }
    }

    std::uint8_t flags = 0;
    // The two bytes keep their value after a delivery, so they are read for that event only;
    // otherwise a later fine or toll would carry the flags of the last delivery.
    if (event == GameplayEvent::JobDelivered) {
        if (block->autoparkUsed != 0) flags |= scs::kDeliveryFlagAutoPark;
        if (block->autoloadUsed != 0) flags |= scs::kDeliveryFlagAutoLoad;
    }
    std::int64_t amount = 0;
    // Reads the amount through the row's offset, so one line serves all events: a toll of 250
    // stored in tollgatePayAmount gives a record with amount 250. Copying bytes avoids an int64
    // pointer into the byte view.
    std::memcpy(&amount, bytes + row.amount, sizeof amount);
    pushGameplayEvent(static_cast<std::uint8_t>(row.kind), flags, amount);
}

}  // namespace haulwyn
