#include "core/base/http_request.h"

#include "core/base/utf16.h"
#include "core/base/win_handles.h"

#include "core/base/system_calls.h"

#include <utility>
#include <vector>

namespace haulwyn {
namespace {

HttpResult failure(const char* code) {
    HttpResult result;
    result.error = code;
    return result;
}

}  // namespace

namespace detail {

bool systemSetHttpTimeouts(void* session, const HttpTimeouts& timeouts) {
    return WinHttpSetTimeouts(static_cast<HINTERNET>(session), timeouts.resolveMs, timeouts.connectMs, timeouts.sendMs,
                              timeouts.receiveMs) != FALSE;
}

HttpResult systemHttpRequest(std::string_view method, std::string_view url, std::string_view body,
                             std::string_view token) {
    // A control byte in the token would end the header line and start a new
    // header of the token's choosing.
    if (!detail::isHeaderSafeToken(token)) return failure("invalid_token");

    const std::wstring wideUrl = widen(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (wideUrl.empty() || !WinHttpCrackUrl(wideUrl.c_str(), static_cast<DWORD>(wideUrl.size()), 0, &parts))
        return failure("invalid_api_url");

    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.dwUrlPathLength);
    if (path.empty()) path = L"/";
    const bool loopback = detail::isLoopbackHost(host);
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

    const std::wstring agent = widen(kUserAgent);
    win::InternetHandle session(WinHttpOpen(agent.c_str(),
                                       loopback ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return failure("winhttp_open_failed");
    // Not checked: the system's own defaults still bound the exchange.
    systemCalls().setHttpTimeouts(session.get(), kHttpTimeouts);

    // The token must never travel in the clear beyond this machine.
    if (!loopback && !secure) return failure("https_required");

    if (parts.dwExtraInfoLength > 0) path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    win::InternetHandle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return failure("winhttp_connect_failed");

    const std::wstring wideMethod = widen(method);
    win::InternetHandle request(WinHttpOpenRequest(connection.get(), wideMethod.c_str(), path.c_str(), nullptr,
                                              WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                              secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return failure("winhttp_open_request_failed");

    // A redirect is the caller's to judge (it might lead the token elsewhere).
    DWORD redirectPolicy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &redirectPolicy, sizeof redirectPolicy);

    std::wstring headers = L"Content-Type: application/json; charset=utf-8\r\n";
    if (!token.empty()) headers += L"Authorization: Bearer " + widen(token) + L"\r\n";

    const DWORD bodyLength = static_cast<DWORD>(body.size());
    if (!WinHttpSendRequest(request.get(), headers.c_str(), static_cast<DWORD>(-1),
                            bodyLength ? const_cast<char*>(body.data()) : WINHTTP_NO_REQUEST_DATA, bodyLength,
                            bodyLength, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr))
        return failure("winhttp_request_failed");

    HttpResult result;
    DWORD status = 0;
    DWORD statusSize = sizeof status;
    if (WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX))
        result.status = static_cast<std::int32_t>(status);

    std::vector<char> buffer;
    for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request.get(), &available) || available == 0) break;
        if (result.body.size() + available > kMaxReplyBodyBytes) return failure("reply_too_large");
        buffer.resize(available);
        DWORD read = 0;
        if (!WinHttpReadData(request.get(), buffer.data(), available, &read) || read == 0) break;
        result.body.append(buffer.data(), read);
    }
    result.ok = true;
    return result;
}

}  // namespace detail
}  // namespace haulwyn
