#!/usr/bin/python3
"""Builds the four built-in TrueType faces from the @fontsource WOFF subsets.

Usage: build_fonts.py SOFIA_SANS_PACKAGE_DIR SEMI_CONDENSED_PACKAGE_DIR OUT_DIR

Each face ships as separate "latin" and "latin-ext" WOFF files; they are
merged into one font, cut down to the characters the client draws, and
saved as plain TrueType with a fixed timestamp so reruns give equal bytes.
Needs Debian's python3-fonttools (and python3-brotli for WOFF2, unused here).
"""
import io
import os
import sys

from fontTools import merge, subset
from fontTools.ttLib import TTFont

# (output file, package index, fontsource weight, full name written to name ID 4)
FACES = [
    ("SofiaSans-Regular.ttf", 0, 400, "Sofia Sans"),
    ("SofiaSans-SemiBold.ttf", 0, 600, "Sofia Sans SemiBold"),
    ("SofiaSans-Bold.ttf", 0, 700, "Sofia Sans Bold"),
    ("SofiaSansSemiCondensed-ExtraBold.ttf", 1, 800, "Sofia Sans Semi Condensed ExtraBold"),
]
PREFIX = ["sofia-sans", "sofia-sans-semi-condensed"]

# The characters the windows' texts use: Latin with Central European letters,
# typographic punctuation and the euro sign.
RANGES = [
    (0x000D, 0x000D), (0x0020, 0x007E), (0x00A0, 0x0107), (0x010A, 0x0113),
    (0x0116, 0x011B), (0x011E, 0x0123), (0x0126, 0x0127), (0x012A, 0x012B),
    (0x012E, 0x0133), (0x0136, 0x013E), (0x0141, 0x0148), (0x014A, 0x014D),
    (0x0150, 0x015B), (0x015E, 0x0167), (0x016A, 0x016B), (0x016E, 0x017E),
    (0x0192, 0x0192), (0x0218, 0x021B), (0x0237, 0x0237), (0x2007, 0x2008),
    (0x200B, 0x200B), (0x2013, 0x2014), (0x2018, 0x201A), (0x201C, 0x201E),
    (0x2020, 0x2022), (0x2026, 0x2026), (0x2030, 0x2030), (0x2039, 0x203A),
    (0x2044, 0x2044), (0x20AC, 0x20AC),
]


def as_sfnt(path):
    font = TTFont(path)
    font.flavor = None
    buf = io.BytesIO()
    font.save(buf)
    buf.seek(0)
    return buf


def build(package, prefix, weight, full_name, out_path):
    parts = [os.path.join(package, "files", f"{prefix}-{subset_name}-{weight}-normal.woff")
             for subset_name in ("latin", "latin-ext")]
    merged = merge.Merger().merge([as_sfnt(p) for p in parts])
    buf = io.BytesIO()
    merged.save(buf)
    buf.seek(0)
    font = TTFont(buf, recalcTimestamp=False)

    options = subset.Options()
    options.notdef_outline = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.drop_tables += ["STAT"]
    unicodes = [c for lo, hi in RANGES for c in range(lo, hi + 1)]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)

    for rec in font["name"].names:
        if rec.nameID == 4:
            rec.string = full_name
    # The merge stamps the current time: take the source's own dates back, so
    # the output depends only on the inputs.
    source_head = TTFont(parts[0])["head"]
    font["head"].created = source_head.created
    font["head"].modified = source_head.modified
    font.save(out_path)
    mapped = set(font.getBestCmap())
    missing = [f"U+{c:04X}" for c in unicodes if c not in mapped]
    print(f"{os.path.basename(out_path)}: {os.path.getsize(out_path)} bytes, "
          f"{len(mapped)} characters; not in the source: {' '.join(missing) or 'none'}")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    packages = sys.argv[1:3]
    out_dir = sys.argv[3]
    os.makedirs(out_dir, exist_ok=True)
    for out_name, pkg, weight, full_name in FACES:
        build(packages[pkg], PREFIX[pkg], weight, full_name, os.path.join(out_dir, out_name))


if __name__ == "__main__":
    main()
