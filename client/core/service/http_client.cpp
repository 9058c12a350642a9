#include "core/service/http_client.h"

#include "core/base/system_calls.h"

namespace haulwyn {
namespace detail {

std::string joinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string url(base);
    url.append(path);
    return url;
}

}  // namespace detail

HttpResult requestJson(std::string_view method, std::string_view url, std::string_view body,
                       std::string_view token) {
    return systemCalls().httpRequest(method, url, body, token);
}

HttpResult getJson(std::string_view url, std::string_view token) { return requestJson("GET", url, {}, token); }

HttpResult postJson(std::string_view url, std::string_view body, std::string_view token) {
    return requestJson("POST", url, body, token);
}

HttpResult postTelemetryBatch(std::string_view apiBase, std::string_view body, std::string_view token) {
    return postJson(detail::joinUrl(apiBase, kTelemetryBatchPath), body, token);
}

HttpResult postLogin(std::string_view apiBase, std::string_view body) {
    return postJson(detail::joinUrl(apiBase, kLoginPath), body, {});
}

}  // namespace haulwyn
