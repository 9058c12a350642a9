#pragma once
// The system calls whose failures the outbox, the session file and the
// uploader must survive, behind one table as SQLite keeps its OS interface:
// the HTTP exchange (and the time-outs it sets), data protection both ways,
// the file replace, the wall clock and the monotonic clock. Every entry starts
// as the system's own function; detail::protectText, detail::unprotectToken,
// detail::replaceFileContents, requestJson, json::utcNowIso and the engine's
// once-a-minute plug-in hash call through it. A test swaps an entry to fail a call of
// its choosing and puts the defaults back before any other thread runs.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/http_request.h"

namespace haulwyn {

struct SystemCalls {
    HttpResult (*httpRequest)(std::string_view method, std::string_view url, std::string_view body,
                              std::string_view token);
    std::string (*protect)(std::string_view plaintext);  // Base64 of the protected bytes; empty on failure
    std::string (*unprotect)(std::string_view base64);   // the plaintext; empty on failure
    bool (*replaceFile)(const std::filesystem::path& target, std::string_view bytes);
    std::chrono::system_clock::time_point (*now)();
    // Sets the time-outs of one WinHTTP session (a HINTERNET) during the
    // exchange; false when the system refuses them.
    bool (*setHttpTimeouts)(void* session, const HttpTimeouts& timeouts);
    std::chrono::steady_clock::time_point (*steadyNow)();
};

// The system's own functions.
SystemCalls defaultSystemCalls();

// The table the callers go through.
SystemCalls& systemCalls();

namespace detail {

// The Windows bodies of the defaults (on the host build: its stand-ins).
std::string systemProtectText(std::string_view plaintext);
std::string systemUnprotectToken(std::string_view base64);
bool systemReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);
bool systemSetHttpTimeouts(void* session, const HttpTimeouts& timeouts);

}  // namespace detail
}  // namespace haulwyn
