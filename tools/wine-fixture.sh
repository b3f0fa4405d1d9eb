#!/usr/bin/env bash
# One private X display and one fresh Wine prefix for a test run.
#   tools/wine-fixture.sh start STATE_DIR [DPI]
#                                           starts Xvfb and a persistent wineserver, creates STATE_DIR/prefix,
#                                           and writes STATE_DIR/env (DISPLAY, WINEPREFIX, TAPWRIGHT_XVFB_PID);
#                                           with DPI, the prefix's screen has that many pixels per inch
#   tools/wine-fixture.sh stop STATE_DIR    ends that wineserver and that Xvfb only, and removes the prefix;
#                                           safe after a start that failed halfway, or when nothing runs
# Everything started here has its own standard streams and session, so whoever ran this (CTest) never waits.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage() { echo "usage: $0 start STATE_DIR [DPI] | stop STATE_DIR" >&2; exit 2; }
[ $# -eq 2 ] || { [ $# -eq 3 ] && [ "$1" = start ] && [[ $3 =~ ^[0-9]+$ ]]; } || usage
action=$1
dpi=${3:-}
mkdir -p "$2" || exit 1
state=$(cd "$2" && pwd)
prefix=$state/prefix

# shellcheck source=wine-env.sh
source "$here/wine-env.sh" || exit 1

is_our_xvfb() {
  local pid=$1
  [[ $pid =~ ^[0-9]+$ ]] && [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '^Xvfb '
}

stop() {
  if [ -d "$prefix" ]; then
    WINEPREFIX=$prefix "$TAPWRIGHT_WINESERVER" -k >/dev/null 2>&1
    WINEPREFIX=$prefix "$TAPWRIGHT_WINESERVER" -w >/dev/null 2>&1
  fi
  local pid
  pid=$(cat "$state/xvfb.pid" 2>/dev/null)
  if is_our_xvfb "$pid"; then
    kill "$pid"
    for _ in $(seq 50); do is_our_xvfb "$pid" || break; sleep 0.1; done
    is_our_xvfb "$pid" && kill -9 "$pid"
  fi
  rm -rf -- "$prefix"
  rm -f -- "$state/env" "$state/xvfb.pid" "$state/display"
  return 0
}

fail() {
  echo "wine-fixture.sh: $1" >&2
  for log in xvfb.log wineserver.log wineboot.log; do
    [ -s "$state/$log" ] && { echo "--- $log" >&2; tail -n 20 "$state/$log" >&2; }
  done
  stop
  exit 1
}

start() {
  # Whatever an earlier run left behind goes first.
  stop

  tapwright_start_xvfb "$state" || fail "Xvfb did not start"

  # The persistent server keeps the prefix loaded between test programs, so each starts in a fraction of a second.
  mkdir -p "$prefix"
  export WINEPREFIX=$prefix
  setsid "$TAPWRIGHT_WINESERVER" -p </dev/null >"$state/wineserver.log" 2>&1 &
  "$TAPWRIGHT_WINE_LOADER" wineboot -i </dev/null >"$state/wineboot.log" 2>&1 || fail "wineboot -i failed"
  [ -f "$prefix/drive_c/windows/system32/notepad.exe" ] || fail "wineboot did not create the prefix"
  # Wine 8 takes the screen's scale from this value; every program started afterwards reads it.
  if [ -n "$dpi" ]; then
    "$TAPWRIGHT_WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
      </dev/null >>"$state/wineboot.log" 2>&1 || fail "the screen's DPI could not be set"
  fi

  {
    printf 'export DISPLAY=%q\n' "$DISPLAY"
    printf 'export WINEPREFIX=%q\n' "$WINEPREFIX"
    printf 'TAPWRIGHT_XVFB_PID=%q\n' "$(cat "$state/xvfb.pid")"
  } >"$state/env"
  echo "wine-fixture.sh: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
