#!/usr/bin/env bash
# Rebuilds the committed fonts and flags under assets/ from their npm packages.
# Run from anywhere: bash tools/assets/update_assets.sh
# The tarballs are fetched with `npm pack` into a temporary folder, checked
# against the hashes below and removed afterwards; nothing third-party but the
# converted files and their licences is kept.
# Needs npm, Debian's python3-fonttools and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tools/assets"

packages=(
  "@fontsource/sofia-sans@5.3.0 fontsource-sofia-sans-5.3.0.tgz 81136d5e3cb6b3fd4d9e695415ff46691ac90a5bf23859c7eec59a688c21ca4a"
  "@fontsource/sofia-sans-semi-condensed@5.3.0 fontsource-sofia-sans-semi-condensed-5.3.0.tgz 54ce7380a5a14656f0f277358efb37d62b2a53b9b368e543ade88f0cf9a8928a"
  "svg-country-flags@1.2.10 svg-country-flags-1.2.10.tgz 2576650b4568c8ee1a2a6ddaa45c0246be16735f229bb40b1a0a6f40424e5213"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for entry in "${packages[@]}"; do
  read -r package file sha <<<"$entry"
  (cd "$work" && npm pack --silent "$package" >/dev/null)
  echo "$sha  $work/$file" | sha256sum -c --quiet -
  mkdir -p "$work/${file%.tgz}"
  tar xzf "$work/$file" -C "$work/${file%.tgz}"
done

sans="$work/fontsource-sofia-sans-5.3.0/package"
semi="$work/fontsource-sofia-sans-semi-condensed-5.3.0/package"
flags="$work/svg-country-flags-1.2.10/package"

/usr/bin/python3 "$here/build_fonts.py" "$sans" "$semi" "$root/assets/fonts"
cp "$sans/LICENSE" "$root/assets/fonts/OFL.txt"
bash "$here/build_flags.sh" "$flags" "$root/assets/flags"
cp "$flags/README.md" "$root/assets/flags/UPSTREAM-README.md"
