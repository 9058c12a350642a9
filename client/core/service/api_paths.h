#pragma once
// The service's API as the client calls it: paths below the API base, and
// the limits the client asks for and keeps to.

#include <cstddef>
#include <string_view>

namespace haulwyn {

inline constexpr std::string_view kTelemetryBatchPath = "/api/v1/telemetry/batches";
inline constexpr std::string_view kLoginPath = "/api/v1/auth/login";
inline constexpr std::string_view kAccountPath = "/api/v1/auth/me";

// The account's recent jobs: the service lists at most kJobHistoryLimit, and
// the reader and the published state keep no more than that.
inline constexpr std::size_t kJobHistoryLimit = 100;
inline constexpr std::string_view kJobHistoryPath = "/api/v1/jobs?limit=100";

}  // namespace haulwyn
