#!/usr/bin/env python3
"""Draws the sign-in screen's two pictures and writes them as PNG files.

    python3 tools/assets/make_signin_art.py assets/signin

road.png (resource 210, 1962 x 801): a motorway at dusk, drawn from plain
geometry: a night-blue sky that warms towards the horizon, a low sun, two
ranges of hills, and a road running to the horizon with its yellow centre
dashes. The screen shows the right part of it (about x 1100 to 1870), so the
road's vanishing point sits there. The top rows are the panel's own colour, so
the panel's fade runs into the sky without a seam.

brand.png (resource 211, 430 x 219): the mark beside the brand word: a
road-blue rounded badge with a white "H" and the yellow road line, the same
mark as the application icon, stretched to the badge's width.

Our own drawing, no third-party artwork. Plain Python (zlib), no imaging
library.
"""
import math
import os
import struct
import sys
import zlib

NAVY = (0x0C, 0x1E, 0x36)
DUSK = (0x3A, 0x3F, 0x6B)
GLOW = (0xF2, 0x9B, 0x4C)
SUN = (0xFF, 0xD9, 0x8A)
FAR_HILLS = (0x2B, 0x33, 0x55)
NEAR_HILLS = (0x16, 0x22, 0x3A)
VERGE = (0x1B, 0x2A, 0x3F)
ASPHALT = (0x2C, 0x33, 0x40)
EDGE = (0xC9, 0xD2, 0xDE)
YELLOW = (0xFF, 0xC6, 0x29)
BLUE = (0x0B, 0x57, 0xE3)
WHITE = (0xFF, 0xFF, 0xFF)


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def png(width, height, rows, alpha):
    """PNG bytes of rows of pixels (RGB or RGBA tuples), top row first."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel if alpha else pixel[:3])
    colour_type = 6 if alpha else 2

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


# ---- the road -------------------------------------------------------------

ROAD_W, ROAD_H = 1962, 801
HORIZON = 470.0
VANISH_X = 1500.0
SUN_X, SUN_Y, SUN_R = 1640.0, 452.0, 46.0


def hill(x, base, amplitude, phase, period):
    return base - amplitude * (0.55 * math.sin(x / period + phase) + 0.3 * math.sin(x / (period * 0.43) + phase * 2.1) +
                               0.15 * math.sin(x / (period * 0.17) + phase * 3.7))


def sky(x, y):
    if y < 120:
        return NAVY
    t = (y - 120) / (HORIZON - 120)
    colour = mix(NAVY, DUSK, t * 1.4) if t < 0.7 else mix(mix(NAVY, DUSK, 0.98), GLOW, (t - 0.7) / 0.3)
    d = math.hypot(x - SUN_X, y - SUN_Y)
    if d < SUN_R:
        return SUN
    if d < SUN_R * 4:
        return mix(colour, GLOW, 0.55 * (1 - (d - SUN_R) / (SUN_R * 3)) ** 2)
    return colour


def road_colour(x, y):
    """The road below the horizon, or None off it."""
    depth = (y - HORIZON) / (ROAD_H - HORIZON)  # 0 at the horizon, 1 at the bottom row
    if depth <= 0:
        return None
    half = 8 + 900 * depth
    offset = x - VANISH_X
    if abs(offset) > half:
        return None
    edge = max(1.5, 18 * depth)
    if abs(offset) > half - edge:
        return EDGE
    # Centre dashes: evenly spaced in the road's own distance (1 / depth).
    if abs(offset) < max(0.8, 10 * depth):
        distance = 1.0 / max(depth, 0.001)
        if (distance * 1.6) % 2.0 < 1.0:
            return YELLOW
    return mix(ASPHALT, NAVY, 0.35 * (1 - depth))


def road_pixel(x, y):
    colour = road_colour(x, y)
    if colour is not None:
        return colour
    if y >= HORIZON:
        depth = (y - HORIZON) / (ROAD_H - HORIZON)
        return mix(NEAR_HILLS, VERGE, depth)
    if y > hill(x, HORIZON + 6, 60, 0.4, 160):
        return NEAR_HILLS
    if y > hill(x, HORIZON - 30, 70, 1.7, 260):
        return FAR_HILLS
    return sky(x, y)


def road_rows():
    return [[road_pixel(x + 0.5, y + 0.5) for x in range(ROAD_W)] for y in range(ROAD_H)]


# ---- the brand mark -------------------------------------------------------

BRAND_W, BRAND_H = 430, 219
SUPER = 3


def inside_rounded(x, y, w, h, r):
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def brand_colour(x, y):
    """RGBA at a point of the badge in pixels."""
    if not inside_rounded(x, y, BRAND_W, BRAND_H, 46):
        return (0, 0, 0, 0)
    u, v = x / BRAND_W, y / BRAND_H
    # The "H": two posts and a bar, centred.
    if 0.24 <= v <= 0.76 and (0.30 <= u <= 0.40 or 0.60 <= u <= 0.70):
        return WHITE + (255,)
    if 0.44 <= v <= 0.56 and 0.40 <= u <= 0.60:
        return WHITE + (255,)
    # The road line, dashed, left and right of the "H".
    if 0.46 <= v <= 0.54 and (0.08 <= u <= 0.22 or 0.78 <= u <= 0.92):
        return YELLOW + (255,)
    return BLUE + (255,)


def brand_rows():
    rows = []
    for y in range(BRAND_H):
        row = []
        for x in range(BRAND_W):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    r, g, b, a = brand_colour(x + (sx + 0.5) / SUPER, y + (sy + 0.5) / SUPER)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            if acc[3]:
                row.append(tuple(round(c / acc[3]) for c in acc[:3]) + (round(acc[3] / (SUPER * SUPER)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def main(folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "road.png"), "wb") as f:
        f.write(png(ROAD_W, ROAD_H, road_rows(), alpha=False))
    with open(os.path.join(folder, "brand.png"), "wb") as f:
        f.write(png(BRAND_W, BRAND_H, brand_rows(), alpha=True))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/signin")
