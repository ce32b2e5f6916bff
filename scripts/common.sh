# Shared settings of the scripts: paths of the trees, the dependency prefixes and Wine.
ZELT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZELT_BUILD="${ZELT_BUILD:-$ZELT_ROOT/build}"
ZELT_DEPS_ROOT="${ZELT_DEPS_ROOT:-/opt/zelt-deps}"
# One compiler cache outside the clone, shared by every tree, checkout and CI run on this
# machine; paths below /work and / are hashed relative to the source folder, so another
# clone of the same sources hits the same entries.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/zelt-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ZELT_ROOT}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winealsa.drv=}"

# The program ships as a 32-bit build (build/win32). Its tests run under Wine in that tree
# when this machine can execute 32-bit code; sandboxes without 32-bit support (no IA32
# emulation) run the same tests from a 64-bit build of the same sources (build/win64).
if [ -z "${ZELT_TEST_ARCH:-}" ]; then
  if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    ZELT_TEST_ARCH=win32
  else
    ZELT_TEST_ARCH=win64
  fi
fi
export ZELT_TEST_ARCH

wine_for() {  # wine_for win32|win64: the Wine loader for that architecture
  if [ "$1" = win64 ]; then echo /usr/lib/wine/wine64; else echo /usr/lib/wine/wine; fi
}
export WINEPREFIX="${WINEPREFIX:-$ZELT_BUILD/wineprefix-$ZELT_TEST_ARCH}"
ZELT_WINE="$(wine_for "$ZELT_TEST_ARCH")"
log() { echo "[$(date +%H:%M:%S)] $*" >&2; }

# Starts a private Xvfb display when none is set; exports DISPLAY. The caller stops it
# with stop_xvfb (registered on EXIT by the scripts that use it).
ZELT_XVFB_PID=""
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  ZELT_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
  log "Xvfb did not start"; return 1
}
stop_xvfb() {
  if [ -n "$ZELT_XVFB_PID" ]; then kill "$ZELT_XVFB_PID" 2>/dev/null || true; wait "$ZELT_XVFB_PID" 2>/dev/null || true; fi
}
# Keeps one wineserver alive for the whole run, so each Windows program starts quickly.
# Wine's background services (winedevice) are started here with their output on /dev/null:
# started by the first test instead, they would inherit ctest's output pipe and hold it open.
start_wineserver() {
  "$(dirname "$ZELT_WINE")/wineserver" -p 2>/dev/null || true
  "$ZELT_WINE" wineboot >/dev/null 2>&1 </dev/null || true
}
stop_wineserver() { "$(dirname "$ZELT_WINE")/wineserver" -k 2>/dev/null || true; }
