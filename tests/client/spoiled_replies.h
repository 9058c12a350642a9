#pragma once
// The ways a reply can go wrong, each as a change to the reply the stand-in
// service made: error statuses, broken bodies, hostile values and
// connections that end early or not at all.
#include <chrono>
#include <string>
#include <vector>

#include "fakes/fake_http_server.h"

namespace haulwyn::testing {

enum class Spoil {
    Status500,
    Status401,
    Status404,
    Status409,
    CutBody,
    WrongJsonType,
    NullFields,
    WildNumbers,
    HostileTexts,
    NeverEnds,
    ClosedConnection,
};

struct SpoilKind {
    Spoil spoil;
    const char* name;
};

inline const std::vector<SpoilKind>& spoilKinds() {
    static const std::vector<SpoilKind> kinds = {
        {Spoil::Status500, "Status500"},       {Spoil::Status401, "Status401"},
        {Spoil::Status404, "Status404"},       {Spoil::Status409, "Status409"},
        {Spoil::CutBody, "CutBody"},           {Spoil::WrongJsonType, "WrongJsonType"},
        {Spoil::NullFields, "NullFields"},     {Spoil::WildNumbers, "WildNumbers"},
        {Spoil::HostileTexts, "HostileTexts"}, {Spoil::NeverEnds, "NeverEnds"},
        {Spoil::ClosedConnection, "ClosedConnection"},
    };
    return kinds;
}

// WinHTTP under Wine ignores the receive time-out, so a reply that never
// ends is held this long and then dropped: longer than the client waits
// for any reply it needs, shorter than the test's own deadline.
inline constexpr std::chrono::seconds kNeverEndsHold{40};

// Changes `response` (the service's own reply) as `spoil` says.
void spoilReply(Spoil spoil, fakes::FakeResponse& response);

}  // namespace haulwyn::testing
