// Placeholders for channel registration and the configuration and gameplay
// callbacks until their own files exist; the build drops this file then.
#include "plugin_state.h"

namespace haulwyn {

#ifdef HAULWYN_STUB_CHANNELS
void registerChannels(scs_telemetry_register_for_channel_t) {}
#endif
#ifdef HAULWYN_STUB_CONFIGURATION
void SCSAPI onConfiguration(scs_event_t, const void*, scs_context_t) {}
#endif
#ifdef HAULWYN_STUB_GAMEPLAY
void SCSAPI onGameplayEvent(scs_event_t, const void*, scs_context_t) {}
#endif

}  // namespace haulwyn
