#!/usr/bin/env bash
# Builds the release zip: build/release/Tapwright-<version>.zip, one folder Tapwright-<version>\ holding
# Tapwright.exe (Release, static, without symbols), ReadMe.txt, 操作記録名一覧.txt and the sample Macro folder.
# The version is the project VERSION of CMakeLists.txt. TAPWRIGHT_RELEASE_BUILD names another build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/ensure-packages.sh" release

build=${TAPWRIGHT_RELEASE_BUILD:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTAPWRIGHT_WINE_TESTS=OFF >/dev/null
cmake --build "$build" --target tapwright_release -j "${TAPWRIGHT_JOBS:-$(nproc)}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
zip=$build/Tapwright-$version.zip
[ -f "$zip" ] || { echo "make-release.sh: the build did not write $zip" >&2; exit 1; }
echo "Release: $zip ($(stat -c %s "$zip") bytes)"
