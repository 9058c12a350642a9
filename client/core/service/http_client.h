#pragma once
// Blocking JSON requests to the service's API. Network failures never throw:
// every request returns an HttpResult. The exchange itself is the system
// call table's HTTP request (core/base/system_calls.h).
#include <string>
#include <string_view>

#include "core/base/http_request.h"
#include "core/service/api_paths.h"

namespace haulwyn {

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

}  // namespace detail
}  // namespace haulwyn
