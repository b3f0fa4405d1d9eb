#!/usr/bin/env bash
# Builds every configuration and runs every test: host unit tests under the sanitizers, the Windows tests under
# Wine and Xvfb, a short run of each fuzz target, and the benchmarks (figures only).
set -uo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
"$root/tools/ensure-packages.sh" test || exit 1

jobs=${TAPWRIGHT_JOBS:-$(nproc)}
failed=()

# configure_and_build NAME CMAKE-ARGS...
configure_and_build() {
  local name=$1
  shift
  echo "=== build/$name: configure and build"
  cmake -S "$root" -B "$root/build/$name" -G Ninja "$@" >"$root/build/$name.configure.log" 2>&1 ||
    { cat "$root/build/$name.configure.log"; return 1; }
  cmake --build "$root/build/$name" -j "$jobs"
}

# run_tests NAME CTEST-ARGS...
run_tests() {
  local name=$1
  shift
  echo "=== build/$name: ctest $*"
  ctest --test-dir "$root/build/$name" -j "$jobs" --output-on-failure "$@"
}

mkdir -p "$root/build"
start=$SECONDS

if configure_and_build host -DTAPWRIGHT_SANITIZE=ON; then
  run_tests host || failed+=(host)
else
  failed+=("host build")
fi

if configure_and_build win --toolchain "$root/cmake/mingw-w64-x86_64.cmake" -DTAPWRIGHT_WINE_TESTS=ON; then
  # Wine now and then fails to start a test program at all (once in about fifty runs here, after 0.03 s and
  # without a word): a failed Windows test runs once more, and both attempts stay in the log.
  run_tests win -LE bench --repeat until-pass:2 || failed+=(win)
  # Benchmarks print their figures in full.
  run_tests win -L bench -V || failed+=("win bench")
else
  failed+=("win build")
fi

if configure_and_build fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAPWRIGHT_FUZZ=ON; then
  run_tests fuzz || failed+=(fuzz)
else
  failed+=("fuzz build")
fi

if configure_and_build bench -DCMAKE_BUILD_TYPE=Release -DTAPWRIGHT_BENCH=ON; then
  run_tests bench -V || failed+=(bench)
else
  failed+=("bench build")
fi

echo "=== all tests took $((SECONDS - start)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All tests passed."
