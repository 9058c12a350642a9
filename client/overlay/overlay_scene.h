#pragma once
// What the overlay draws, as a value: the shapes and texts of the compact
// strip, the full panel or the delivery card, in the overlay's units, for
// English or Czech. The window's paint only walks the list. No Windows header.

#include <cstdint>
#include <string>
#include <vector>

#include "core/recording/ui_state.h"
#include "overlay/overlay_placement.h"

namespace haulwyn::ui {

// Opaque colours as 0xRRGGBB.
namespace overlay_colours {
inline constexpr std::uint32_t key = 0xFF00FF;  // the window's colour key: transparent
inline constexpr std::uint32_t panel = 0x0D1626;
inline constexpr std::uint32_t light = 0xEDF2FA;
inline constexpr std::uint32_t muted = 0x8FA0BC;
inline constexpr std::uint32_t track = 0x24354F;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t grey = 0x788296;
inline constexpr std::uint32_t green = 0x2EBE78;
inline constexpr std::uint32_t red = 0xE23636;
inline constexpr std::uint32_t amber = 0xFFC629;
inline constexpr std::uint32_t blue = 0x4A8AFF;
inline constexpr std::uint32_t orange = 0xE67E22;
}  // namespace overlay_colours

enum class ShapeKind { Rect, RoundedRect, Circle, Text };
enum class TextAlign { Leading, Trailing, Centre };
enum class TextVAlign { Top, Centre };
enum class TextFace { Body, Display };

// One element. Rect and RoundedRect use the box (and radius); a circle its
// centre (cx, cy) and radius; a text the box and its style.
struct DrawItem {
    ShapeKind kind = ShapeKind::Rect;
    float left = 0, top = 0, right = 0, bottom = 0;
    float cx = 0, cy = 0, radius = 0;
    std::uint32_t colour = 0;
    std::wstring text;
    float size = 0;
    int weight = 0;
    TextAlign align = TextAlign::Leading;
    TextVAlign valign = TextVAlign::Top;
    TextFace face = TextFace::Body;
};

struct OverlayView {
    OverlayMode mode = OverlayMode::Full;
    bool czech = false;
    const StateSnapshot* state = nullptr;  // the kept snapshot; required
    bool cardShown = false;
    std::wstring verdict;
    std::wstring cardRoute;
};

// The words are Czech exactly when the text record's word for "Job" is the
// Czech one.
bool speaksCzech(const std::wstring& jobWord);

std::uint32_t statusColour(std::int32_t status);
std::wstring fullStatusWord(std::int32_t status, bool czech);
std::wstring compactStatusWord(std::int32_t status, bool czech);

// Kilometres as "%.0f" text. A value that is not a finite number, or whose
// text would not fit the 64-unit buffer, is shown as "—".
std::wstring fmtKm(double km);

// Right edge of the progress fill, or a negative value when no fill is drawn.
float progressFillRight(double drivenKm, double plannedKm);

// Elements in drawing order (later ones cover earlier ones); the clear to
// the key colour comes before them.
std::vector<DrawItem> overlayScene(const OverlayView& view);

}  // namespace haulwyn::ui
