#pragma once
// Blocking JSON requests to the service's API over WinHTTP. Network failures
// never throw: every request returns an HttpResult.
#include <cstdint>
#include <string>
#include <string_view>

namespace haulwyn {

struct HttpResult {
    // The request was sent and the status line and headers arrived, whatever
    // the status. A body cut off while reading leaves ok true with the part
    // read so far.
    bool ok = false;
    std::int32_t status = 0;
    std::string body;
    // One of "invalid_api_url", "https_required", "invalid_token",
    // "winhttp_open_failed", "winhttp_connect_failed",
    // "winhttp_open_request_failed", "winhttp_request_failed"; empty when ok.
    std::string error;
};

inline constexpr std::string_view kUserAgent = "HaulwynClient/0.1";
inline constexpr std::string_view kTelemetryBatchPath = "/api/v1/telemetry/batches";
inline constexpr std::string_view kLoginPath = "/api/v1/auth/login";

// One request with a JSON body to an absolute url (query included). An empty
// token sends no Authorization header. Plain HTTP only to 127.0.0.1,
// localhost or ::1; redirects are returned, never followed.
HttpResult requestJson(std::string_view method, std::string_view url, std::string_view body,
                       std::string_view token);
HttpResult getJson(std::string_view url, std::string_view token);
HttpResult postJson(std::string_view url, std::string_view body, std::string_view token);
HttpResult postTelemetryBatch(std::string_view apiBase, std::string_view body, std::string_view token);
HttpResult postLogin(std::string_view apiBase, std::string_view body);

namespace detail {

// The base with every trailing "/" removed, then the path unchanged.
std::string joinUrl(std::string_view base, std::string_view path);

// Hosts to which plain HTTP is allowed (compared case-sensitively).
bool isLoopbackHost(std::wstring_view host);

// A bearer token that can stand in a header line: visible ASCII only.
bool isHeaderSafeToken(std::string_view token);

}  // namespace detail
}  // namespace haulwyn
