#!/usr/bin/env bash
# Builds the 39 built-in flag images from the PNG renders of svg-country-flags.
# Usage: build_flags.sh SVG_COUNTRY_FLAGS_PACKAGE_DIR OUT_DIR
# Each flag is scaled to 80 pixels wide keeping its proportions and stored as
# an indexed-colour PNG without text or time chunks, so reruns give equal bytes.
# Needs ImageMagick (convert, identify).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE_DIR OUT_DIR" >&2; exit 2; }
src="$1/png1000px"
out="$2"
mkdir -p "$out"
codes=(al at ba be bg ch cy cz de dk ee es fi fr gb ge gr hr hu ie it lt lu lv
       md me mk nl no pl pt ro rs ru se si sk tr xk)
convert=/usr/bin/convert
identify=/usr/bin/identify
for code in "${codes[@]}"; do
  read -r w h < <("$identify" -format '%w %h\n' "$src/$code.png")
  height=$(( (80 * h + w / 2) / w ))
  "$convert" "$src/$code.png" -filter Lanczos -resize "80x${height}!" \
    -background white -alpha remove -colors 64 -strip \
    -define png:exclude-chunks=date,time PNG8:"$out/$code.png"
  printf '%s 80x%s %s bytes\n' "$code" "$height" "$(stat -c %s "$out/$code.png")"
done
