#!/usr/bin/env bash
# Runs Tapwright under Wine, building it first when needed:
#   ./tapwright.sh [--with PROGRAM]... [macro-file] [arguments...]
#   ./tapwright.sh --only PROGRAM
# Arguments go to Tapwright.exe; one that names an existing Linux path is handed over as its Wine path.
# --with starts a Windows program (notepad, or a path) in the same Wine prefix first, so a macro has a window
# to type into; --only starts just that program and waits for it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

with=()
only=
while [ $# -gt 0 ]; do
  case $1 in
    --with | --only)
      [ $# -ge 2 ] || { echo "tapwright.sh: $1 needs the name of a Windows program, such as notepad" >&2; exit 2; }
      if [ "$1" = --with ]; then with+=("$2"); else only=$2; fi
      shift 2
      ;;
    *) break ;;
  esac
done

"$root/tools/ensure-packages.sh" run

# TAPWRIGHT_WIN_BUILD: another Windows build tree to build and run.
build=${TAPWRIGHT_WIN_BUILD:-$root/build/win}
if [ -n "$only" ]; then
  :
elif [ ! -f "$build/build.ninja" ]; then
  echo "Configuring the Windows build in build/win ..."
  cmake -S "$root" -B "$build" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
    -DTAPWRIGHT_WINE_TESTS=OFF >/dev/null
fi
exe="$build/src/app/Tapwright.exe"
if [ -z "$only" ]; then
  # A failed build must not start an older Tapwright.exe left from before.
  if ! build_log=$(cmake --build "$build" --target Tapwright -j "${TAPWRIGHT_JOBS:-$(nproc)}" 2>&1); then
    echo "$build_log" >&2
    echo "tapwright.sh: the build failed" >&2
    exit 1
  fi
  echo "$build_log" | grep -v '^ninja: no work to do' || true
  [ -f "$exe" ] || { echo "tapwright.sh: the build did not produce $exe" >&2; exit 1; }
fi

source "$root/tools/wine-env.sh"
export WINEPREFIX=${TAPWRIGHT_WINEPREFIX:-$root/build/wineprefix}

xvfb_pid=
xvfb_folder=
stop_private_display() {
  [ -n "$xvfb_pid" ] || return 0
  "$TAPWRIGHT_WINESERVER" -k 2>/dev/null || true
  "$TAPWRIGHT_WINESERVER" -w 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf -- "$xvfb_folder"
}
trap stop_private_display EXIT

if [ -z "${DISPLAY:-}" ]; then
  echo "No display (DISPLAY is not set): starting a private Xvfb for this run."
  xvfb_folder=$(mktemp -d)
  tapwright_start_xvfb "$xvfb_folder" || { echo "tapwright.sh: Xvfb did not start" >&2; exit 1; }
  xvfb_pid=$TAPWRIGHT_XVFB_PID
  echo "Private display: $DISPLAY"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Setting up the Wine prefix $WINEPREFIX (first run only) ..."
  mkdir -p "$WINEPREFIX"
  "$TAPWRIGHT_WINE_LOADER" wineboot -i >/dev/null 2>&1
fi
# A fresh Wine prefix knows the text file type but gives .txt none, so nothing would open ReadMe.txt from the
# Help menu; Windows always has the association. A new prefix may not have written its registry file yet.
if ! grep -qsi '^\[Software\\\\Classes\\\\\.txt\]' "$WINEPREFIX/system.reg"; then
  "$TAPWRIGHT_WINE_LOADER" reg add 'HKEY_CLASSES_ROOT\.txt' /ve /d txtfile /f >/dev/null 2>&1 || true
fi

if [ -n "$only" ]; then
  set +e
  "$TAPWRIGHT_WINE_LOADER" "$only"
  status=$?
  set -e
  exit $status
fi

# Until the program's window shows: a macro played from the command line types into the window in front.
wait_for_window() {
  local name=${1##*[\\/]}
  name=${name%.exe}.exe
  if ! command -v xdotool >/dev/null; then
    sleep 3
    return
  fi
  for _ in $(seq 50); do
    xdotool search --onlyvisible --classname "^${name}\$" >/dev/null 2>&1 && return
    sleep 0.2
  done
  echo "tapwright.sh: no window of $1 showed within 10 s; going on" >&2
}
for program in "${with[@]}"; do
  echo "Starting $program ..."
  setsid "$TAPWRIGHT_WINE_LOADER" "$program" </dev/null >/dev/null 2>&1 &
  wait_for_window "$program"
done

args=()
for argument in "$@"; do
  if [ -e "$argument" ]; then
    args+=("$("$TAPWRIGHT_WINE_LOADER" winepath -w "$(readlink -f "$argument")" 2>/dev/null)")
  else
    args+=("$argument")
  fi
done

set +e
"$TAPWRIGHT_WINE_LOADER" "$exe" "${args[@]}"
status=$?
set -e
exit $status
