// Gameplay events: deliveries, cancellations, fines, tolls, ferries and
// trains, each recorded as a flipped toggle, its attributes and one record
// in the event ring.
//
// The event callback (onGameplayEvent) is declared in plugin_state.h.
#ifndef HAULWYN_PLUGIN_GAMEPLAY_H
#define HAULWYN_PLUGIN_GAMEPLAY_H

#include <cstdint>

#include "scs_sdk.h"

namespace haulwyn {

// Numbered as the game log's warning reports them (not the ring kinds).
enum class GameplayEvent : std::uint32_t {
    JobCancelled = 0,
    JobDelivered = 1,
    PlayerFined = 2,
    TollgatePaid = 3,
    FerryUsed = 4,
    TrainUsed = 5,
};

// Stores one attribute of `event`; for a cancellation or delivery the job
// fields are cleared first. False when the event's table has no such name.
bool dispatchGameplayAttribute(const scs_named_value_t& attribute, GameplayEvent event);

// Zeroes the job's fields (income, times, masses, counts, damage, texts and
// the whole market id); the special-job flag stays.
void clearJobFields();

}  // namespace haulwyn

#endif
