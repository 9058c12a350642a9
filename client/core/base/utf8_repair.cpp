#include "core/base/utf8_repair.h"

#include <cstddef>

namespace haulwyn::detail {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct LeadRule {
    int continuationCount;      // 0: the byte cannot start a sequence
    unsigned char secondLow;    // allowed range of the second byte, which
    unsigned char secondHigh;   // excludes overlongs, surrogates and > U+10FFFF
};

LeadRule ruleFor(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::string repairUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const LeadRule rule = ruleFor(lead);
        if (rule.continuationCount == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // Count how many of the expected continuation bytes are present and
        // fit; a short count ends the subpart there.
        int matched = 0;
        while (matched < rule.continuationCount && i + 1 + matched < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i + 1 + matched]);
            const unsigned char low = matched == 0 ? rule.secondLow : 0x80;
            const unsigned char high = matched == 0 ? rule.secondHigh : 0xBF;
            if (c < low || c > high) break;
            ++matched;
        }
        const std::size_t length = 1 + static_cast<std::size_t>(matched);
        if (matched == rule.continuationCount) {
            out.append(bytes.substr(i, length));
        } else {
            out += kReplacement;
        }
        i += length;
    }
    return out;
}

}  // namespace haulwyn::detail
