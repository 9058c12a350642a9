#include "core/base/json_lookup.h"

namespace haulwyn {
namespace {

constexpr auto npos = std::string_view::npos;

// Position just after the first `"key":`, or npos.
std::size_t afterKeyAndColon(std::string_view text, std::string_view key) {
    std::string needle;
    needle.reserve(key.size() + 3);
    needle.push_back('"');
    needle.append(key);
    needle += "\":";
    const auto at = text.find(needle);
    return at == npos ? npos : at + needle.size();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Position just after the colon of the first quoted text equal to `key` that
// is followed by optional blanks and a colon. Strings are walked whole, with
// their escapes, so the key text inside a value is never taken for the key.
std::size_t afterKeyColon(std::string_view json, std::string_view key) {
    std::size_t i = 0;
    while (i < json.size()) {
        if (json[i] != '"') {
            ++i;
            continue;
        }
        const std::size_t start = i + 1;
        std::size_t end = start;
        while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
        if (end >= json.size()) return npos;  // unterminated string
        std::size_t next = end + 1;
        while (next < json.size() && isBlank(json[next])) ++next;
        if (next < json.size() && json[next] == ':' && json.substr(start, end - start) == key) return next + 1;
        i = end + 1;
    }
    return npos;
}

}  // namespace

bool configBool(std::string_view text, std::string_view key, bool fallback) {
    auto at = afterKeyAndColon(text, key);
    if (at == npos) return fallback;
    while (at < text.size() && text[at] == ' ') ++at;
    return text.substr(at, 4) == "true";
}

std::string configString(std::string_view text, std::string_view key) {
    auto at = afterKeyAndColon(text, key);
    if (at == npos) return {};
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at >= text.size() || text[at] != '"') return {};
    const auto start = at + 1;
    const auto end = text.find('"', start);
    return std::string(text.substr(start, end == npos ? npos : end - start));
}

std::string extractJsonString(std::string_view json, std::string_view key) {
    auto open = afterKeyColon(json, key);
    if (open == npos) return {};
    // A value that is not a string (a number, null, an object) counts as
    // absent: the next quotation mark would belong to another key.
    while (open < json.size() && isBlank(json[open])) ++open;
    if (open >= json.size() || json[open] != '"') return {};
    const auto close = json.find('"', open + 1);
    if (close == npos) return {};
    return std::string(json.substr(open + 1, close - open - 1));
}

}  // namespace haulwyn
