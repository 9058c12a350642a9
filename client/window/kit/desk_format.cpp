/*
 * Turns numbers, ISO times and place names into display text, and cuts strings to a width without
 * splitting a surrogate pair. The cuts build on the two surrogate tests: the line shortener takes
 * a whole head and drops characters from its end, while the edit-field trim drops them from the
 * front. Both ask the caller's measure about each candidate, and nothing is kept between calls.
 */
#include "window/kit/desk_format.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace haulwyn::ui::desk {

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool isLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::size_t wholeHeadUnits(std::wstring_view text, std::size_t units) {
    // Returning here also keeps text[units] below within range.
    if (units >= text.size()) return text.size();
    if (units > 0 && isHighSurrogate(text[units - 1]) && isLowSurrogate(text[units])) return units - 1;
    return units;
}

std::wstring firstCharacter(std::wstring_view text) {
    if (text.empty()) return {};
    const bool pair = text.size() >= 2 && isHighSurrogate(text[0]) && isLowSurrogate(text[1]);
    return std::wstring(text.substr(0, pair ? 2 : 1));
}

void dropLastCharacter(std::wstring& text) {
    if (text.empty()) return;
    const std::size_t size = text.size();
    const bool pair = size >= 2 && isHighSurrogate(text[size - 2]) && isLowSurrogate(text[size - 1]);
    text.resize(size - (pair ? 2 : 1));
}

void dropFirstCharacter(std::wstring& text) {
    text.erase(0, firstCharacter(text).size());
}

std::wstring km(double value) {
    // Held to ±1e15 first: far past any distance, and 1e300 or infinity
    // would not fit the buffer ("%.0f" writes every digit); not a number
    // shows as 0.
    constexpr double kLimit = 1e15;
    // Must come before the clamp, which would let it through since its comparisons are all false.
    if (std::isnan(value)) value = 0.0;
    value = std::clamp(value, -kLimit, kLimit);
    double rounded = std::round(value);  // halves away from zero
    if (rounded == 0.0) {
        rounded = 0.0;  // -0.4 rounds to -0.0, which would print as "-0"
    }
    // The longest result, "-1000000000000000 km", is 20 units plus the terminator.
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.0f km", rounded);
    return text;
}

std::wstring date(const std::wstring& isoDateTime) {
    if (isoDateTime.size() < 10) {
        return {};
    }
    return isoDateTime.substr(8, 2) + L". " + isoDateTime.substr(5, 2) + L". " + isoDateTime.substr(0, 4);
}

std::wstring route(const std::wstring& from, const std::wstring& to) {
    const std::wstring dash = L"\u2014";
    return (from.empty() ? dash : from) + L"  \u2192  " + (to.empty() ? dash : to);
}

std::wstring shortenToWidth(const std::wstring& text, float maxWidth, const Measure& measure) {
    // Cutting first bounds the loop below, which measures once for each character dropped.
    std::wstring head = text.substr(0, wholeHeadUnits(text, kMaxLineUnits));
    if (measure(head) <= maxWidth) {
        return head;
    }
    while (!head.empty()) {
        std::wstring candidate = head + L"\u2026";
        if (measure(candidate) <= maxWidth) {
            return candidate;
        }
        dropLastCharacter(head);
    }
    return L"\u2026";
}

std::wstring trimLeadingToWidth(const std::wstring& text, float maxWidth, const Measure& measure) {
    std::wstring tail = text;
    // The emptiness test comes first, so a negative width ends the loop instead of repeating it
    // for ever.
    while (!tail.empty() && measure(tail) > maxWidth) {
        dropFirstCharacter(tail);
    }
    return tail;
}

float batchBarWidth(std::int32_t batchSamples, std::int32_t samplesPerBatch, float trackWidth) {
    const double ratio = static_cast<double>(batchSamples) / static_cast<double>(std::max<std::int32_t>(1, samplesPerBatch));
    if (!(ratio > 0.0)) {
        return 0.0f;
    }
    // On a track of 200, 3 of 10 fills 60, while 1 of 100 would be 2 and is raised to 6 to stay
    // visible.
    return std::max(6.0f, static_cast<float>(std::min(1.0, ratio) * trackWidth));
}

}  // namespace haulwyn::ui::desk
