#!/usr/bin/env python3
"""Draws the application icon (resource 101) and writes it as a Windows .ico.

Our own mark, drawn from geometry: a road-blue rounded square with a yellow
road line running up through a white "H". Each size is drawn at 4x and box
filtered down, so the edges are smooth. Plain Python, no imaging library.

    python3 tools/assets/make_icon.py assets/icons/haulwyn.ico
"""
import struct
import sys

SIZES = (16, 24, 32, 48, 64)
SUPER = 4

BLUE = (0x0B, 0x57, 0xE3)
YELLOW = (0xFF, 0xC6, 0x29)
WHITE = (0xFF, 0xFF, 0xFF)


def inside_rounded(x, y, size, radius):
    """Whether (x, y) lies in the square 0..size with rounded corners."""
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(u, v):
    """The mark in unit coordinates (0..1, y down): RGBA."""
    if not inside_rounded(u, v, 1.0, 0.22):
        return (0, 0, 0, 0)
    # Two posts and a bar: the "H".
    if 0.24 <= v <= 0.76 and (0.22 <= u <= 0.36 or 0.64 <= u <= 0.78):
        return WHITE + (255,)
    if 0.44 <= v <= 0.56 and 0.36 <= u <= 0.64:
        return WHITE + (255,)
    # The road line below and above the bar, dashed.
    if 0.46 <= u <= 0.54 and (0.80 <= v <= 0.92 or 0.10 <= v <= 0.20):
        return YELLOW + (255,)
    return BLUE + (255,)


def render(size):
    """Rows of RGBA pixels, top row first."""
    n = size * SUPER
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    r, g, b, a = colour_at((x * SUPER + sx + 0.5) / n, (y * SUPER + sy + 0.5) / n)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            count = SUPER * SUPER
            alpha = acc[3] / count
            if acc[3]:
                pixel = tuple(round(c / acc[3]) for c in acc[:3]) + (round(alpha),)
            else:
                pixel = (0, 0, 0, 0)
            row.append(pixel)
        rows.append(row)
    return rows


def dib(size):
    """A 32-bit BGRA DIB with its AND mask, as an .ico entry holds it."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):  # DIBs run bottom-up
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def main(path):
    images = [dib(s) for s in SIZES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(SIZES)))
    offset = 6 + 16 * len(SIZES)
    for size, data in zip(SIZES, images):
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/icons/haulwyn.ico")
