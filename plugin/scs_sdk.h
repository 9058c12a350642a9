// Declarations of the game's telemetry interface, written by hand for exactly
// what this plug-in (and its test game) uses. The layouts must match what the
// game passes on x64, so every size and member offset is checked below: a
// wrong declaration here would otherwise be shared by the plug-in and the
// test game and pass every test.
#ifndef HAULWYN_PLUGIN_SCS_SDK_H
#define HAULWYN_PLUGIN_SCS_SDK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
// The header compiles as C and as C++. The macro lets each layout check below be written once,
// since C++ spells the assertion static_assert.
#define SCS_STATIC_ASSERT(cond, text) static_assert(cond, text)
extern "C" {
#else
// The keyword form _Static_assert needs C11, so a C build of this header must use that standard or
// a later one.
#define SCS_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif

// x64 has a single calling convention; the marker keeps the declarations
// readable next to the game's documentation.
#define SCSAPI

// Fixed-width types keep the struct layouts independent of the compiler's int and long; on 64-bit
// Windows, for example, long has only 32 bits.
typedef uint8_t scs_u8_t;
typedef uint16_t scs_u16_t;
typedef int32_t scs_s32_t;
typedef uint32_t scs_u32_t;
typedef uint64_t scs_u64_t;
typedef int64_t scs_s64_t;
typedef float scs_float_t;
typedef double scs_double_t;
// Holds just an address. Copying a struct that contains one copies 8 bytes and no text, so text
// that is to be kept has to be copied separately.
typedef const char* scs_string_t;
// Opaque pointer given at registration and handed back to the callback. For channels it is an
// address inside the mapped block, which is why the view must not move while channels are
// registered.
typedef void* scs_context_t;
typedef scs_u64_t scs_timestamp_t;

// Signed, with 0 for success and each error below it.
typedef scs_s32_t scs_result_t;
#define SCS_RESULT_ok ((scs_result_t)0)
#define SCS_RESULT_unsupported ((scs_result_t)-1)
#define SCS_RESULT_invalid_parameter ((scs_result_t)-2)
#define SCS_RESULT_already_registered ((scs_result_t)-3)
#define SCS_RESULT_not_found ((scs_result_t)-4)
#define SCS_RESULT_unsupported_type ((scs_result_t)-5)
#define SCS_RESULT_not_now ((scs_result_t)-6)
#define SCS_RESULT_generic_error ((scs_result_t)-7)

// All 32 bits set, 4294967295. It can mean "no index" because 0 is already needed for the first
// element of an indexed value.
#define SCS_U32_NIL ((scs_u32_t)0xFFFFFFFFu)

// Major goes into the upper 16 bits and minor into the lower 16, so packed versions compare in the
// right order: 1.1 gives 0x00010001. A minor above 65535 would spill into the major half.
#define SCS_MAKE_VERSION(major, minor) (((scs_u32_t)(major) << 16) | (scs_u32_t)(minor))
#define SCS_GET_MAJOR_VERSION(version) (((scs_u32_t)(version) >> 16) & 0xFFFFu)
#define SCS_GET_MINOR_VERSION(version) ((scs_u32_t)(version) & 0xFFFFu)

#define SCS_TELEMETRY_VERSION_1_00 SCS_MAKE_VERSION(1, 0)
#define SCS_TELEMETRY_VERSION_1_01 SCS_MAKE_VERSION(1, 1)

typedef scs_s32_t scs_log_type_t;
// The games' own numbers: warning 1, error 2.
#define SCS_LOG_TYPE_message ((scs_log_type_t)0)
#define SCS_LOG_TYPE_warning ((scs_log_type_t)1)
#define SCS_LOG_TYPE_error ((scs_log_type_t)2)

// One callback may serve several events, as onPausedOrStarted does. With event_info null for both
// of its events, this number is what tells them apart.
typedef scs_u32_t scs_event_t;
#define SCS_TELEMETRY_EVENT_invalid ((scs_event_t)0)
#define SCS_TELEMETRY_EVENT_frame_start ((scs_event_t)1)
#define SCS_TELEMETRY_EVENT_frame_end ((scs_event_t)2)
#define SCS_TELEMETRY_EVENT_paused ((scs_event_t)3)
#define SCS_TELEMETRY_EVENT_started ((scs_event_t)4)
#define SCS_TELEMETRY_EVENT_configuration ((scs_event_t)5)
#define SCS_TELEMETRY_EVENT_gameplay ((scs_event_t)6)

// Separate bits that may be combined: each_frame with no_value gives 3. A callback registered with
// no_value has to check its value pointer before reading through it.
#define SCS_TELEMETRY_CHANNEL_FLAG_none ((scs_u32_t)0)
#define SCS_TELEMETRY_CHANNEL_FLAG_each_frame ((scs_u32_t)1)
#define SCS_TELEMETRY_CHANNEL_FLAG_no_value ((scs_u32_t)2)

// A bit in scs_telemetry_frame_start_t::flags, so test it with & and not by comparing the whole
// field.
#define SCS_TELEMETRY_FRAME_START_FLAG_timer_restart ((scs_u32_t)1)

// The tag that says which member of the union in scs_value_t is valid. The numbers are part of the
// binary interface and follow no grouping: s64 is 13, far from u64 at 4, so no range check selects
// the integer types.
typedef scs_u32_t scs_value_type_t;
#define SCS_VALUE_TYPE_INVALID ((scs_value_type_t)0)
#define SCS_VALUE_TYPE_bool ((scs_value_type_t)1)
#define SCS_VALUE_TYPE_s32 ((scs_value_type_t)2)
#define SCS_VALUE_TYPE_u32 ((scs_value_type_t)3)
#define SCS_VALUE_TYPE_u64 ((scs_value_type_t)4)
#define SCS_VALUE_TYPE_float ((scs_value_type_t)5)
#define SCS_VALUE_TYPE_double ((scs_value_type_t)6)
#define SCS_VALUE_TYPE_fvector ((scs_value_type_t)7)
#define SCS_VALUE_TYPE_dvector ((scs_value_type_t)8)
#define SCS_VALUE_TYPE_euler ((scs_value_type_t)9)
#define SCS_VALUE_TYPE_fplacement ((scs_value_type_t)10)
#define SCS_VALUE_TYPE_dplacement ((scs_value_type_t)11)
#define SCS_VALUE_TYPE_string ((scs_value_type_t)12)
#define SCS_VALUE_TYPE_s64 ((scs_value_type_t)13)

// Each wrapper has the size of its single member. The bool fills just one byte, so reading a bool
// value through value_u32 would also pick up three bytes the bool does not define.
typedef struct scs_value_bool_t { scs_u8_t value; } scs_value_bool_t;
typedef struct scs_value_s32_t { scs_s32_t value; } scs_value_s32_t;
typedef struct scs_value_u32_t { scs_u32_t value; } scs_value_u32_t;
typedef struct scs_value_u64_t { scs_u64_t value; } scs_value_u64_t;
typedef struct scs_value_s64_t { scs_s64_t value; } scs_value_s64_t;
typedef struct scs_value_float_t { scs_float_t value; } scs_value_float_t;
typedef struct scs_value_double_t { scs_double_t value; } scs_value_double_t;
typedef struct scs_value_string_t { scs_string_t value; } scs_value_string_t;

typedef struct scs_value_fvector_t {
    scs_float_t x;
    scs_float_t y;
    scs_float_t z;
} scs_value_fvector_t;

// The doubles need 8-byte alignment, which passes on to each struct and union that contains this
// type.
typedef struct scs_value_dvector_t {
    scs_double_t x;
    scs_double_t y;
    scs_double_t z;
} scs_value_dvector_t;

typedef struct scs_value_euler_t {
    scs_float_t heading;
    scs_float_t pitch;
    scs_float_t roll;
} scs_value_euler_t;

typedef struct scs_value_fplacement_t {
    scs_value_fvector_t position;
    scs_value_euler_t orientation;
} scs_value_fplacement_t;

// Position is in doubles but the angles are still floats, so the members take 24 + 12 = 36 bytes.
typedef struct scs_value_dplacement_t {
    scs_value_dvector_t position;
    scs_value_euler_t orientation;
    // Names the four bytes needed to round 36 up to 40, the next multiple of the 8-byte alignment.
    scs_u32_t padding;
} scs_value_dplacement_t;

// Tagged value: read type first, then only the union member it names. The 8 bytes before the union
// and its largest member, the 40-byte dplacement, give 48 bytes.
typedef struct scs_value_t {
    scs_value_type_t type;
    // The union is 8-byte aligned because of its 64-bit members, so it starts at 8 and not right
    // after the 4-byte type.
    scs_u32_t padding;
    // Anonymous, so members are reached directly, as in value.value_float. All of them start at
    // the same address.
    union {
        scs_value_bool_t value_bool;
        scs_value_s32_t value_s32;
        scs_value_u32_t value_u32;
        scs_value_u64_t value_u64;
        scs_value_s64_t value_s64;
        scs_value_float_t value_float;
        scs_value_double_t value_double;
        scs_value_fvector_t value_fvector;
        scs_value_dvector_t value_dvector;
        scs_value_euler_t value_euler;
        scs_value_fplacement_t value_fplacement;
        scs_value_dplacement_t value_dplacement;
        scs_value_string_t value_string;
    };
} scs_value_t;

// One attribute of a configuration or gameplay event; arrays of them end
// with an entry whose name is null.
typedef struct scs_named_value_t {
    // Check this for null before reading the rest of the entry; nothing passes the length of the
    // array.
    scs_string_t name;
    // Comes from the game, so it has to be compared with the bound of the target array, such as
    // kWheelCount or kSubstanceCount, before it selects an element.
    scs_u32_t index;
    scs_u32_t padding;
    scs_value_t value;
} scs_named_value_t;

typedef struct scs_telemetry_frame_start_t {
    scs_u32_t flags;
    scs_u32_t padding;
    scs_timestamp_t render_time;
    scs_timestamp_t simulation_time;
    scs_timestamp_t paused_simulation_time;
} scs_telemetry_frame_start_t;

// id says which configuration the attributes belong to. The same event number is used for every
// kind, so the id has to be compared as text.
typedef struct scs_telemetry_configuration_t {
    scs_string_t id;
    const scs_named_value_t* attributes;
} scs_telemetry_configuration_t;

// Has the same layout as the configuration struct, so the event number, not the data, decides
// which of the two event_info points to.
typedef struct scs_telemetry_gameplay_event_t {
    scs_string_t id;
    const scs_named_value_t* attributes;
} scs_telemetry_gameplay_event_t;

// Takes a finished message and no arguments, which is why logToGame formats its text beforehand.
typedef void(SCSAPI* scs_log_t)(scs_log_type_t type, scs_string_t message);

// event_info is null for paused and started.
typedef void(SCSAPI* scs_telemetry_event_callback_t)(scs_event_t event, const void* event_info,
                                                     scs_context_t context);
typedef scs_result_t(SCSAPI* scs_telemetry_register_for_event_t)(
    scs_event_t event, scs_telemetry_event_callback_t callback, scs_context_t context);
typedef scs_result_t(SCSAPI* scs_telemetry_unregister_from_event_t)(scs_event_t event);

// value is null when the channel was registered with the no_value flag and
// the game currently has no value for it.
typedef void(SCSAPI* scs_telemetry_channel_callback_t)(scs_string_t name, scs_u32_t index,
                                                       const scs_value_t* value,
                                                       scs_context_t context);
// Name, index and type identify the registration: unregistering takes these three again, but not
// the flags, callback or context.
typedef scs_result_t(SCSAPI* scs_telemetry_register_for_channel_t)(
    scs_string_t name, scs_u32_t index, scs_value_type_t type, scs_u32_t flags,
    scs_telemetry_channel_callback_t callback, scs_context_t context);
typedef scs_result_t(SCSAPI* scs_telemetry_unregister_from_channel_t)(scs_string_t name,
                                                                     scs_u32_t index,
                                                                     scs_value_type_t type);

// The initialisation parameters of telemetry API 1.00; 1.01 has the same layout.
typedef struct scs_telemetry_init_params_t {
    scs_string_t game_name;
    scs_string_t game_id;
    // Packed as by SCS_MAKE_VERSION, whereas the block's header keeps major and minor in two
    // separate fields.
    scs_u32_t game_version;
    scs_u32_t padding;
    scs_log_t log;
    scs_telemetry_register_for_event_t register_for_event;
    scs_telemetry_unregister_from_event_t unregister_from_event;
    scs_telemetry_register_for_channel_t register_for_channel;
    scs_telemetry_unregister_from_channel_t unregister_from_channel;
} scs_telemetry_init_params_t;

typedef scs_result_t(SCSAPI* scs_telemetry_init_t)(scs_u32_t version,
                                                   const scs_telemetry_init_params_t* params);
// In C, empty parentheses would leave the parameters unspecified before C23, so void is written
// out.
typedef void(SCSAPI* scs_telemetry_shutdown_t)(void);

// With 4-byte pointers the offsets checked below would differ; this check names the cause
// directly.
SCS_STATIC_ASSERT(sizeof(void*) == 8, "these declarations describe the x64 interface");

SCS_STATIC_ASSERT(sizeof(scs_value_bool_t) == 1, "scs_value_bool_t");
SCS_STATIC_ASSERT(sizeof(scs_value_fvector_t) == 12, "scs_value_fvector_t");
SCS_STATIC_ASSERT(sizeof(scs_value_dvector_t) == 24, "scs_value_dvector_t");
SCS_STATIC_ASSERT(sizeof(scs_value_euler_t) == 12, "scs_value_euler_t");
SCS_STATIC_ASSERT(sizeof(scs_value_fplacement_t) == 24, "scs_value_fplacement_t");
SCS_STATIC_ASSERT(offsetof(scs_value_fplacement_t, orientation) == 12, "fplacement.orientation");
SCS_STATIC_ASSERT(sizeof(scs_value_dplacement_t) == 40, "scs_value_dplacement_t");
SCS_STATIC_ASSERT(offsetof(scs_value_dplacement_t, orientation) == 24, "dplacement.orientation");
SCS_STATIC_ASSERT(offsetof(scs_value_dplacement_t, padding) == 36, "dplacement.padding");

// Sizes alone do not prove a layout, because two swapped members of equal size keep the total.
// That is why the offsets are checked by name as well.
SCS_STATIC_ASSERT(sizeof(scs_value_t) == 48, "scs_value_t");
SCS_STATIC_ASSERT(offsetof(scs_value_t, type) == 0, "scs_value_t.type");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_bool) == 8, "scs_value_t.value_bool");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_s32) == 8, "scs_value_t.value_s32");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_u32) == 8, "scs_value_t.value_u32");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_u64) == 8, "scs_value_t.value_u64");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_s64) == 8, "scs_value_t.value_s64");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_float) == 8, "scs_value_t.value_float");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_double) == 8, "scs_value_t.value_double");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_fvector) == 8, "scs_value_t.value_fvector");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_dplacement) == 8, "scs_value_t.value_dplacement");
SCS_STATIC_ASSERT(offsetof(scs_value_t, value_string) == 8, "scs_value_t.value_string");

// Also the stride of attribute arrays: the third entry must start at byte 128, or a loop over them
// would read names from the middle of a value.
SCS_STATIC_ASSERT(sizeof(scs_named_value_t) == 64, "scs_named_value_t");
SCS_STATIC_ASSERT(offsetof(scs_named_value_t, name) == 0, "scs_named_value_t.name");
SCS_STATIC_ASSERT(offsetof(scs_named_value_t, index) == 8, "scs_named_value_t.index");
SCS_STATIC_ASSERT(offsetof(scs_named_value_t, value) == 16, "scs_named_value_t.value");

SCS_STATIC_ASSERT(sizeof(scs_telemetry_frame_start_t) == 32, "scs_telemetry_frame_start_t");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_frame_start_t, flags) == 0, "frame_start.flags");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_frame_start_t, render_time) == 8, "frame_start.render_time");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_frame_start_t, simulation_time) == 16,
                  "frame_start.simulation_time");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_frame_start_t, paused_simulation_time) == 24,
                  "frame_start.paused_simulation_time");

SCS_STATIC_ASSERT(sizeof(scs_telemetry_configuration_t) == 16, "scs_telemetry_configuration_t");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_configuration_t, id) == 0, "configuration.id");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_configuration_t, attributes) == 8,
                  "configuration.attributes");
SCS_STATIC_ASSERT(sizeof(scs_telemetry_gameplay_event_t) == 16, "scs_telemetry_gameplay_event_t");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_gameplay_event_t, id) == 0, "gameplay.id");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_gameplay_event_t, attributes) == 8, "gameplay.attributes");

// 24 bytes up to log plus five pointers of 8 bytes make 64. Swapping two of the function pointers
// would keep that size, and only the offset checks would notice.
SCS_STATIC_ASSERT(sizeof(scs_telemetry_init_params_t) == 64, "scs_telemetry_init_params_t");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, game_name) == 0, "init.game_name");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, game_id) == 8, "init.game_id");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, game_version) == 16, "init.game_version");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, log) == 24, "init.log");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, register_for_event) == 32,
                  "init.register_for_event");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, unregister_from_event) == 40,
                  "init.unregister_from_event");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, register_for_channel) == 48,
                  "init.register_for_channel");
SCS_STATIC_ASSERT(offsetof(scs_telemetry_init_params_t, unregister_from_channel) == 56,
                  "init.unregister_from_channel");

#ifdef __cplusplus
}
#endif

#endif
