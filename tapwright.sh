#!/usr/bin/env bash
# Runs Tapwright under Wine, building it first when needed: ./tapwright.sh [macro-file] [arguments...]
# Arguments go to Tapwright.exe; one that names an existing Linux path is handed over as its Wine path.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/ensure-packages.sh" run

build="$root/build/win"
if [ ! -f "$build/build.ninja" ]; then
  echo "Configuring the Windows build in build/win ..."
  cmake -S "$root" -B "$build" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
cmake --build "$build" --target Tapwright -j "${TAPWRIGHT_JOBS:-$(nproc)}" | grep -v '^ninja: no work to do' || true
exe="$build/src/app/Tapwright.exe"
[ -f "$exe" ] || { echo "tapwright.sh: the build did not produce $exe" >&2; exit 1; }
# The Macro folder beside the program, with the examples in it, as a release has it; a macro already
# there is never replaced.
mkdir -p "$build/src/app/Macro"
cp -n "$root"/examples/*.tpw "$build/src/app/Macro/"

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
