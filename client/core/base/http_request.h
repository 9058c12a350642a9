#pragma once
// One HTTP exchange with a JSON body over WinHTTP, as the system call table
// makes it (core/base/system_calls.h), and the rules it keeps.
#include <cstddef>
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
    // "winhttp_open_request_failed", "winhttp_request_failed",
    // "reply_too_large"; empty when ok.
    std::string error;
};

inline constexpr std::string_view kUserAgent = "HaulwynClient/0.1";

// Each bounds one step of an exchange, in milliseconds.
struct HttpTimeouts {
    int resolveMs;
    int connectMs;
    int sendMs;
    int receiveMs;
};
inline constexpr HttpTimeouts kHttpTimeouts{4000, 4000, 6000, 8000};

// The most of a reply body that is read; a longer one fails with
// "reply_too_large", so an endless reply cannot exhaust memory. The largest
// reply the service sends (a job list or a job's evidence) is far smaller.
inline constexpr std::size_t kMaxReplyBodyBytes = 16u * 1024u * 1024u;

namespace detail {

// Hosts to which plain HTTP is allowed (compared case-sensitively).
bool isLoopbackHost(std::wstring_view host);

// A bearer token that can stand in a header line: visible ASCII only.
bool isHeaderSafeToken(std::string_view token);

// The exchange over WinHTTP: the system call table's default HTTP request.
HttpResult systemHttpRequest(std::string_view method, std::string_view url, std::string_view body,
                             std::string_view token);

}  // namespace detail
}  // namespace haulwyn
