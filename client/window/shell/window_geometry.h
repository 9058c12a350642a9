#pragma once
// Where the main window goes and where its title-bar buttons are: plain
// arithmetic on sizes, so it is tested without a window.
#include <cstdint>
#include <optional>
#include <string>

namespace haulwyn::ui {

// A rectangle in client pixels; left and top inside, right and bottom outside.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(const PixelRect&) const = default;
};

struct WindowPlacement {
    float scale = 1.0f;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// A work area too small for any sensible window still gets this scale, so the
// window keeps a client area and nothing divides by a zero scale.
inline constexpr float kMinimumScale = 0.1f;

// The window centred in the work area: the canvas scaled by the smallest of
// the work area less 16 pixels in each direction and the system DPI.
WindowPlacement placeWindow(int workLeft, int workTop, int workWidth, int workHeight, unsigned dpi);

// Title-bar buttons for a client width and the renderer's scale.
PixelRect closeButtonPixels(int clientWidth, float scale);
PixelRect minimiseButtonPixels(int clientWidth, float scale);
// The height of the title bar in client pixels: where a press starts a drag.
int titlebarPixels(float scale);

// The toast box of the desk, in canvas units (left and top inside).
inline constexpr float kToastLeft = 224.0f;
inline constexpr float kToastTop = 682.0f;
inline constexpr float kToastRight = 912.0f;
inline constexpr float kToastBottom = 729.0f;

// Whether a click at (x, y) in canvas units lands on the toast while the desk
// shows it: such a click belongs to the toast, not to the view under it.
bool toastTakesClick(bool deskShown, bool hasToast, std::uint64_t nowMs, std::uint64_t toastUntilMs, float x, float y);

// The page after one wheel turn: towards the user (delta 0 or less) the next
// page, away from the user the previous one, never below 0.
int pageAfterWheel(int page, int wheelDelta);

// The built-in language from "HAULWYN_LANG" (when set) or the user's UI
// language: Czech exactly when the variable starts with "cs", or, without the
// variable, when the UI language's primary language is Czech.
bool chooseCzech(const std::optional<std::wstring>& haulwynLang, std::uint16_t userUiLanguage);

// The start view from "HAULWYN_TAB": its number (read as atoi reads it) when
// it lies in 0 to 6, else nothing.
std::optional<int> startTab(const std::optional<std::wstring>& haulwynTab);

}  // namespace haulwyn::ui
