#pragma once
// How long a test's wait for a condition may take before it fails: far
// beyond what an idle machine needs, so that a machine busy with other
// builds and tests still passes. Waits end as soon as their condition holds,
// so a green run never spends it.
#include <chrono>

namespace haulwyn::testing {

inline constexpr std::chrono::milliseconds kBound{90'000};

}  // namespace haulwyn::testing
