// Channel stores: the callbacks the game calls whenever a registered channel
// changes. Each registration passes the address of its block field as the
// context, so a store is one copy into that address and nothing more; the
// game calls them on its own thread inside its frame loop.
//
// Registration itself (registerChannels) is declared in plugin_state.h.
#ifndef HAULWYN_PLUGIN_CHANNELS_H
#define HAULWYN_PLUGIN_CHANNELS_H

#include "scs_sdk.h"

namespace haulwyn {

// Without a value the byte becomes 0; a null context is ignored.
void SCSAPI storeBool(scs_string_t name, scs_u32_t index, const scs_value_t* value, scs_context_t context);

// These leave the field unchanged without a value.
// int32, uint32 and float: the four bytes as they are.
void SCSAPI storeScalar32(scs_string_t name, scs_u32_t index, const scs_value_t* value, scs_context_t context);
// Three float32.
void SCSAPI storeFVector(scs_string_t name, scs_u32_t index, const scs_value_t* value, scs_context_t context);
// Position x, y, z, then heading, pitch, roll: six float32.
void SCSAPI storeFPlacement(scs_string_t name, scs_u32_t index, const scs_value_t* value,
                            scs_context_t context);
// Position as three float64, then the three float32 angles widened to float64.
void SCSAPI storeDPlacement(scs_string_t name, scs_u32_t index, const scs_value_t* value,
                            scs_context_t context);

}  // namespace haulwyn

#endif
