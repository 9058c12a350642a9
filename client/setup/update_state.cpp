/*
 * Holds the update checker's decisions as functions without state: which feed address may reach
 * the library, what a check's answer amounts to and which error text is shown. isAllowedFeedUrl
 * strips the scheme and leaves the remainder to the host tests.
 */
#include "setup/update_state.h"

namespace haulwyn::velopack {
namespace {

bool hostAndRestAreSound(std::string_view rest) {
    // A host is required; no user info (a "@" before the path) is accepted.
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    for (char c : rest)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\\') return false;
    return authority[0] != ':';
}

bool isLoopbackAuthority(std::string_view rest) {
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The port is cut off before the exact comparison, so "localhost:8080" passes.
    const std::string_view host = authority.substr(0, authority.find(':'));
    return host == "127.0.0.1" || host == "localhost";
}

}  // namespace

bool isAllowedFeedUrl(std::string_view url, bool allowLoopbackHttp) {
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kHttp = "http://";
    if (url.substr(0, kHttps.size()) == kHttps) return hostAndRestAreSound(url.substr(kHttps.size()));
    if (allowLoopbackHttp && url.substr(0, kHttp.size()) == kHttp) {
        const std::string_view rest = url.substr(kHttp.size());
        return hostAndRestAreSound(rest) && isLoopbackAuthority(rest);
    }
    return false;
}

CheckVerdict judgeCheck(const CheckAnswer& answer) {
    if (answer.code == 1 || answer.code == 2) return CheckVerdict::NoUpdate;
    // Found promises a target with a version text, which performCheck then reads without testing
    // again; code 0 without one counts as Failed.
    if (answer.code == 0 && answer.hasInfo && answer.hasTarget && answer.hasVersion) return CheckVerdict::Found;
    return CheckVerdict::Failed;
}

std::string failureText(const std::string& libraryText, std::string_view fallback) {
    return libraryText.empty() ? std::string(fallback) : libraryText;
}

}  // namespace haulwyn::velopack
