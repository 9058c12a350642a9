#!/usr/bin/env bash
# Runs a program in a Wine prefix of its own whose screen is set to a DPI.
#   overlay_dpi_run.sh PREFIX DPI program.exe [args...]
# Its own prefix: the DPI is a registry value that the prefix's wineserver
# reads when it starts, and the shared prefix stays at 96. The program finds
# the DPI it should see in HAULWYN_EXPECT_DPI.
set -eu
export WINEPREFIX="$1"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
dpi="$2"
shift 2
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  if [ ! -f "$WINEPREFIX/.dpi-$dpi" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w || true
    touch "$WINEPREFIX/.dpi-$dpi"
  fi
) 9>"$WINEPREFIX.lock"
export HAULWYN_EXPECT_DPI="$dpi"
# A display number far from the other window tests' (xvfb-run -a picks a free
# number racily when several start at once).
exec xvfb-run -a -n $((500 + dpi)) -s "-screen 0 1600x1000x24" wine "$@"
