#!/usr/bin/env bash
# ./dev run [ARGS]: with arguments, runs zonefall with them. Without, plays: the window
# when there is a display, otherwise a headless match on scene 2 with a fresh profile, printing its kill feed and result.
set -euo pipefail
BUILD="$1"
shift
APP="$BUILD/apps/zonefall"
if [ $# -gt 0 ]; then
  exec "$APP" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && grep -q ZONEFALL_HAS_DESKTOP "$BUILD/compile_commands.json" 2>/dev/null; then
  exec "$APP"
fi
PROFILE="$(mktemp -d /tmp/zonefall-run-XXXXXX)"
trap 'rm -rf "$PROFILE"' EXIT
"$APP" --headless --scene 2 --seconds 120 --profile "$PROFILE"
