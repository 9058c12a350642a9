#include "window/shell/service_base.h"

#include "core/base/environment.h"
#include "core/base/utf16.h"
#include "core/service/service_addresses.h"

namespace haulwyn::ui {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isPathChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '.' || c == '_' || c == '~' ||
           c == '-' || c == '/';
}

}  // namespace

std::optional<std::string> loopbackTestBase(std::string_view text) {
    constexpr std::string_view kScheme = "http://";
    if (text.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    std::string_view rest = text.substr(kScheme.size());
    std::size_t hostLength = 0;
    for (std::string_view host : {std::string_view("127.0.0.1"), std::string_view("localhost")}) {
        if (rest.substr(0, host.size()) == host) hostLength = host.size();
    }
    if (hostLength == 0) return std::nullopt;
    rest.remove_prefix(hostLength);
    if (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
        std::size_t digits = 0;
        while (digits < rest.size() && isDigit(rest[digits])) ++digits;
        if (digits == 0 || digits > 5) return std::nullopt;
        rest.remove_prefix(digits);
    }
    // "127.0.0.1.evil.example" or "localhost@host" must not pass: after the
    // host and port only a path may follow.
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    for (char c : rest) {
        if (!isPathChar(c)) return std::nullopt;
    }
    if (!rest.empty() && rest.back() == '/') return std::nullopt;
    return std::string(text);
}

const std::string& serviceApiBase() {
    static const std::string base = [] {
#ifdef HAULWYN_TEST_SERVICE
        if (auto value = haulwyn::detail::environmentVariable(L"HAULWYN_TEST_API_BASE")) {
            if (auto test = loopbackTestBase(haulwyn::narrowUtf8(*value))) return *test;
        }
#endif
        return std::string(kDefaultApiBase);
    }();
    return base;
}

}  // namespace haulwyn::ui
