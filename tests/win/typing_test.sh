#!/usr/bin/env bash
# Runs a Windows test program under Wine in the test fixture's display with that display's X keymap set to
# one layout, and sets the US keymap back afterwards:
#   typing_test.sh SETXKBMAP WINE_STATE LAYOUT TEST_PROGRAM [ARGUMENTS...]
# Wine takes its keyboard layout from the X keymap when a program starts, so the test program sees it.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -lt 4 ]; then
  echo "usage: $0 SETXKBMAP WINE_STATE LAYOUT TEST_PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
setxkbmap=$1 state=$2 layout=$3
shift 3
if [ ! -f "$state/env" ]; then
  echo "typing_test.sh: no Wine fixture in $state" >&2
  exit 1
fi
# shellcheck disable=SC1091
source "$state/env"
trap '"$setxkbmap" -display "$DISPLAY" us' EXIT
"$setxkbmap" -display "$DISPLAY" "$layout" || { echo "typing_test.sh: setxkbmap $layout failed" >&2; exit 1; }
TAPWRIGHT_EXPECTED_KEYMAP=$layout "$here/../../tools/wine-exec.sh" "$state" "$@"
