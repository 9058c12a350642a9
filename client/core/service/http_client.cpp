#include "core/service/http_client.h"

namespace haulwyn {
namespace detail {

std::string joinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string url(base);
    url.append(path);
    return url;
}

bool isLoopbackHost(std::wstring_view host) { return host == L"127.0.0.1" || host == L"localhost" || host == L"::1"; }

bool isHeaderSafeToken(std::string_view token) {
    for (char c : token)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

}  // namespace detail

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
