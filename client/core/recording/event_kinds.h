#pragma once
// The kinds of event the engine sends, once: the wire name, the record kind
// the plug-in's gameplay event ring gives it (0: the ring carries none),
// whether its payload has a gameplay object, and whether it changes the
// account's jobs (so the job history is fetched again after its upload).

#include <cstdint>
#include <string_view>

namespace haulwyn {

struct EventKind {
    const char* type;
    std::uint8_t ringKind;
    bool hasGameplayObject;
    bool touchesJobs;
};

inline constexpr EventKind kEventKinds[] = {
    {"telemetry_started", 0, false, false},
    {"job_started", 0, false, true},
    {"job_delivered", 1, false, true},
    {"job_cancelled", 2, false, true},
    {"player_fined", 3, true, false},
    {"tollgate_paid", 4, true, false},
    {"ferry_used", 5, true, false},
    {"train_used", 6, true, false},
    {"trailer_attached", 0, false, false},
    {"trailer_detached", 0, false, false},
};

// Ring record kinds with a meaning of their own to recognition.
inline constexpr std::uint8_t kRingJobDelivered = 1;
inline constexpr std::uint8_t kRingJobCancelled = 2;

// The kind a ring record stands for; null for a record kind the table lacks.
constexpr const EventKind* eventKindOfRing(std::uint8_t ringKind) {
    if (ringKind == 0) return nullptr;
    for (const EventKind& kind : kEventKinds)
        if (kind.ringKind == ringKind) return &kind;
    return nullptr;
}

// The kind of a wire name; null for a name the table lacks.
constexpr const EventKind* eventKindNamed(std::string_view type) {
    for (const EventKind& kind : kEventKinds)
        if (type == kind.type) return &kind;
    return nullptr;
}

}  // namespace haulwyn
