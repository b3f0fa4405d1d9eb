#!/usr/bin/env bash
# Runs a Windows program under Wine in the test fixture's display and prefix, passing its exit status through.
#   tools/wine-exec.sh STATE_DIR PROGRAM [ARGUMENTS...]
# STATE_DIR is the one given to tools/wine-fixture.sh start.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 STATE_DIR PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
state=$1
shift
if [ ! -f "$state/env" ]; then
  echo "wine-exec.sh: no Wine fixture in $state (run tools/wine-fixture.sh start $state first)" >&2
  exit 1
fi
# shellcheck source=wine-env.sh
source "$here/wine-env.sh" || exit 1
# shellcheck disable=SC1091
source "$state/env"
exec "$TAPWRIGHT_WINE_LOADER" "$@"
