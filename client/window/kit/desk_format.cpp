#include "window/kit/desk_format.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace haulwyn::ui::desk {

std::wstring km(double value) {
    // Held to ±1e15 first: far past any distance, and 1e300 or infinity
    // would not fit the buffer ("%.0f" writes every digit); not a number
    // shows as 0.
    constexpr double kLimit = 1e15;
    if (std::isnan(value)) value = 0.0;
    value = std::clamp(value, -kLimit, kLimit);
    double rounded = std::round(value);  // halves away from zero
    if (rounded == 0.0) {
        rounded = 0.0;  // -0.4 rounds to -0.0, which would print as "-0"
    }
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
    std::wstring head = text.substr(0, kMaxLineUnits);
    if (measure(head) <= maxWidth) {
        return head;
    }
    while (!head.empty()) {
        std::wstring candidate = head + L"\u2026";
        if (measure(candidate) <= maxWidth) {
            return candidate;
        }
        head.pop_back();
    }
    return L"\u2026";
}

std::wstring trimLeadingToWidth(const std::wstring& text, float maxWidth, const Measure& measure) {
    std::wstring tail = text;
    while (!tail.empty() && measure(tail) > maxWidth) {
        tail.erase(0, 1);
    }
    return tail;
}

float batchBarWidth(std::int32_t batchSamples, std::int32_t samplesPerBatch, float trackWidth) {
    const double ratio = static_cast<double>(batchSamples) / static_cast<double>(std::max<std::int32_t>(1, samplesPerBatch));
    if (!(ratio > 0.0)) {
        return 0.0f;
    }
    return std::max(6.0f, static_cast<float>(std::min(1.0, ratio) * trackWidth));
}

}  // namespace haulwyn::ui::desk
