/*
 * Builds opaque Direct2D colours from 0xRRGGBB literals at compile time, so the palette needs no
 * set-up at run time.
 */
#pragma once
// The palette of both windows. All colours are opaque.
#include <d2d1.h>

#include <cstdint>

namespace haulwyn::ui::theme {

// Each byte is divided by 255, so 0 maps to 0.0 and 255 to 1.0: 0xFFC629 gives red 1.0, green
// 198/255 = 0.776 and blue 41/255 = 0.161. Bits above the low 24 are ignored, so an alpha byte has
// no effect.
constexpr D2D1_COLOR_F rgb(std::uint32_t hex) {
    return D2D1_COLOR_F{static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
                        static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                        static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

namespace colors {
inline constexpr D2D1_COLOR_F bg = rgb(0xFFFFFF);
inline constexpr D2D1_COLOR_F sub = rgb(0xEFF5FC);
inline constexpr D2D1_COLOR_F line = rgb(0xD3DFEC);
inline constexpr D2D1_COLOR_F ctl = rgb(0x6C809A);
inline constexpr D2D1_COLOR_F tx = rgb(0x14263F);
inline constexpr D2D1_COLOR_F mu = rgb(0x4D6079);
inline constexpr D2D1_COLOR_F road = rgb(0x0B57E3);
inline constexpr D2D1_COLOR_F btn = rgb(0x0B57E3);
inline constexpr D2D1_COLOR_F btnh = rgb(0x0846BB);
inline constexpr D2D1_COLOR_F ahead = rgb(0xBFD5F8);
inline constexpr D2D1_COLOR_F yel = rgb(0xFFC629);
inline constexpr D2D1_COLOR_F grn = rgb(0x0C7A4D);
inline constexpr D2D1_COLOR_F red = rgb(0xC4321A);
inline constexpr D2D1_COLOR_F okbg = rgb(0xE3F3EA);
inline constexpr D2D1_COLOR_F yelbg = rgb(0xFFF4D1);
}  // namespace colors

}  // namespace haulwyn::ui::theme
