#!/usr/bin/env bash
# Unpacks the release zip with unzip into a fresh folder, as a user does, and runs the Windows test program
# on that folder under Wine in the test fixture's display and prefix:
#   release_zip_test.sh UNZIP WINE_STATE TEST_PROGRAM ZIP DIST_FOLDER XDOTOOL VERSION
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -ne 7 ]; then
  echo "usage: $0 UNZIP WINE_STATE TEST_PROGRAM ZIP DIST_FOLDER XDOTOOL VERSION" >&2
  exit 2
fi
unzip=$1 state=$2 program=$3 zip=$4 dist=$5 xdotool=$6 version=$7

folder=$(mktemp -d) || exit 1
trap 'rm -rf -- "$folder"' EXIT
"$unzip" -q "$zip" -d "$folder" || { echo "release_zip_test.sh: unzip could not unpack $zip" >&2; exit 1; }
"$here/../../tools/wine-exec.sh" "$state" "$program" "$zip" "$folder" "$dist" "$xdotool" "$version"
