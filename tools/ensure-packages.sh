#!/usr/bin/env bash
# Makes sure this Debian machine has what building, running or testing Tapwright needs.
#   tools/ensure-packages.sh run      what ./tapwright.sh needs
#   tools/ensure-packages.sh test     what ./run-tests.sh needs
#   tools/ensure-packages.sh release  what tools/make-release.sh needs
# As root it installs what is missing (apt-get update once, then the packages); otherwise it prints the command.
set -euo pipefail

mode=${1:-test}
release_packages=(cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix)
run_packages=(cmake ninja-build locales mingw-w64 g++-mingw-w64-x86-64-posix wine64 xvfb x11-utils fonts-noto-cjk xdotool)
test_packages=("${run_packages[@]}" g++ clang libclang-rt-14-dev clang-format-14 libgtest-dev googletest
               libbenchmark-dev imagemagick unzip x11-xkb-utils)
case "$mode" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  release) wanted=("${release_packages[@]}") ;;
  *) echo "usage: $0 run|test|release" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

has_locale() { locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; }

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Tapwright needs these packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine renders Japanese and reports code page 932 under this locale; building a release runs no Wine.
if [ "$mode" != release ] && ! has_locale; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Tapwright needs the ja_JP.UTF-8 locale. Generate it with:" >&2
    echo "  sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8" >&2
    exit 1
  fi
  localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
