#include "window/shell/window_geometry.h"

#include <algorithm>
#include <cwctype>

namespace haulwyn::ui {

namespace {
constexpr float kCanvasW = 940.0f;
constexpr float kCanvasH = 748.0f;
constexpr int kWorkMargin = 16;
constexpr float kTitlebarH = 36.0f;
constexpr float kButtonW = 46.0f;
constexpr std::uint16_t kLangCzech = 0x05;  // LANG_CZECH
}  // namespace

WindowPlacement placeWindow(int workLeft, int workTop, int workWidth, int workHeight, unsigned dpi) {
    const float byHeight = static_cast<float>(workHeight - kWorkMargin) / kCanvasH;
    const float byWidth = static_cast<float>(workWidth - kWorkMargin) / kCanvasW;
    const float byDpi = static_cast<float>(dpi) / 96.0f;
    WindowPlacement p;
    p.scale = std::min({byHeight, byWidth, byDpi});
    // A work area of 16 pixels or less (or a DPI of 0) would give a window
    // with no client area, and a zero scale that hit tests divide by.
    if (!(p.scale >= kMinimumScale)) p.scale = kMinimumScale;
    p.width = static_cast<int>(kCanvasW * p.scale);
    p.height = static_cast<int>(kCanvasH * p.scale + 0.5f);
    p.x = workLeft + (workWidth - p.width) / 2;
    p.y = workTop + (workHeight - p.height) / 2;
    return p;
}

PixelRect closeButtonPixels(int clientWidth, float scale) {
    const int w = static_cast<int>(kButtonW * scale);
    return {clientWidth - w, 0, clientWidth, titlebarPixels(scale)};
}

PixelRect minimiseButtonPixels(int clientWidth, float scale) {
    const int w = static_cast<int>(kButtonW * scale);
    return {clientWidth - 2 * w, 0, clientWidth - w, titlebarPixels(scale)};
}

int titlebarPixels(float scale) { return static_cast<int>(kTitlebarH * scale); }

bool toastTakesClick(bool deskShown, bool hasToast, std::uint64_t nowMs, std::uint64_t toastUntilMs, float x, float y) {
    return deskShown && hasToast && nowMs < toastUntilMs && kToastLeft <= x && x < kToastRight && kToastTop <= y &&
           y < kToastBottom;
}

int pageAfterWheel(int page, int wheelDelta) {
    const int next = wheelDelta <= 0 ? page + 1 : page - 1;
    return std::max(0, next);
}

bool chooseCzech(const std::optional<std::wstring>& haulwynLang, std::uint16_t userUiLanguage) {
    if (haulwynLang) return haulwynLang->size() >= 2 && (*haulwynLang)[0] == L'c' && (*haulwynLang)[1] == L's';
    return (userUiLanguage & 0x3FF) == kLangCzech;
}

std::optional<int> startTab(const std::optional<std::wstring>& haulwynTab) {
    if (!haulwynTab) return std::nullopt;
    // atoi: leading white space, an optional sign, then digits; anything else
    // ends the number, and no digits at all read as 0.
    const std::wstring& s = *haulwynTab;
    std::size_t i = 0;
    while (i < s.size() && std::iswspace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
    long long value = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) {
        value = value * 10 + (s[i] - L'0');
        if (value > 1000) break;  // far outside 0 to 6 already
    }
    if (negative) value = -value;
    if (value < 0 || value > 6) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace haulwyn::ui
