#!/usr/bin/env bash
# Fails, naming them, when C++ sources under src/, tests/, bench/ or fuzz/ are not laid out as .clang-format
# says. Pinned to clang-format 14, Debian 12's: other versions lay out some constructs differently.
#   tools/check-format.sh           checks
#   tools/check-format.sh --fix     rewrites the files it would name
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=clang-format-14

if ! version=$("$format" --version 2>/dev/null); then
  echo "$format is missing: tools/ensure-packages.sh test installs it" >&2
  exit 1
fi
case "$version" in
  *" version 14."*) ;;
  *) echo "$format is not clang-format 14: $version" >&2; exit 1 ;;
esac

mapfile -d '' sources < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' \
                                 -o -name '*.c' -o -name '*.hpp' \) -print0 | sort -z)
if [ "${1:-}" = --fix ]; then
  exec "$format" -i --style=file "${sources[@]}"
fi

output=$("$format" --dry-run -Werror --style=file "${sources[@]}" 2>&1)
status=$?
mapfile -t unformatted < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error)' <<<"$output" | cut -d: -f1 | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted as .clang-format says (${#unformatted[@]} of ${#sources[@]} files):"
  printf '  %s\n' "${unformatted[@]}"
  echo "tools/check-format.sh --fix formats them"
  exit 1
fi
if [ $status -ne 0 ]; then
  # clang-format failed without naming a file: say what it said.
  echo "$output"
  exit 1
fi
echo "all ${#sources[@]} files formatted"
