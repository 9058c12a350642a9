#!/usr/bin/env bash
# Runs the renderer's pixel test in a Wine prefix and an Xvfb of its own.
#   renderer_test_run.sh PREFIX FRAMEBUFFER_DIR program.exe [args...]
# Its own prefix: a prefix's desktop belongs to whichever process started its
# wineserver first, and one started without a display (any other test) leaves
# every later window creation failing. Its own Xvfb writes the screen to a
# file (XWD) that the test reads, since Wine presents the window target
# through OpenGL where the window's DC cannot see it.
set -eu
export WINEPREFIX="$1"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
fb="$2"
shift 2
mkdir -p "$fb" "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
) 9>"$WINEPREFIX.lock"
export HAULWYN_SCREEN_FILE="Z:$fb/Xvfb_screen0"
# Display numbers far above the other window tests' (xvfb-run -a picks a
# free number racily when several start at once).
exec xvfb-run -a -n 300 -s "-screen 0 1600x1000x24 -fbdir $fb" wine "$@"
