// Configuration events: the game's slowly changing descriptions (truck,
// trailers, job, H-shifter, controls, substances) stored at fixed places in
// the block, and the job state derived from the job configuration.
//
// The event callback (onConfiguration) is declared in plugin_state.h.
#ifndef HAULWYN_PLUGIN_CONFIGURATION_H
#define HAULWYN_PLUGIN_CONFIGURATION_H

#include <cstdint>

#include "scs_sdk.h"

namespace haulwyn {

// Numbered as the game log's warning reports them.
enum class ConfigKind : std::uint32_t {
    Substances = 0,
    Controls = 1,
    HShifter = 2,
    Truck = 3,
    Trailer = 4,
    Job = 5,
};

// Stores one attribute of a configuration of `kind` (for trailers into
// record `trailer`, 0..9). False when the kind's table has no such name;
// true when it has, also when the value was dropped for a wrong type or an
// index beyond the field.
bool dispatchConfigAttribute(const scs_named_value_t& attribute, ConfigKind kind, std::uint32_t trailer);

}  // namespace haulwyn

#endif
