#!/usr/bin/env bash
# ./dev run [ARGS]: with arguments, runs zonefall with them. Without, plays: the window
# when there is a display, otherwise a short headless run.
set -euo pipefail
BUILD="$1"
shift
APP="$BUILD/apps/zonefall"
if [ $# -gt 0 ]; then
  exec "$APP" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && grep -q ZONEFALL_HAS_DESKTOP "$BUILD/apps/CMakeFiles/zonefall.dir/flags.make" 2>/dev/null; then
  exec "$APP"
fi
PROFILE="$(mktemp -d /tmp/zonefall-run-XXXXXX)"
trap 'rm -rf "$PROFILE"' EXIT
"$APP" --headless --scene 0 --seconds 5 --profile "$PROFILE"
