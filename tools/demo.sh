#!/usr/bin/env bash
# ./dev demo: the sample service on a free loopback port with its seed, and
# the application against it.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${LENDORA_BUILD_DIR:-$ROOT/build}
SERVICE=$BUILD/tools/lendora-sample-service

[ -x "$SERVICE" ] || { echo "demo: $SERVICE is missing; run ./dev build"; exit 1; }

WORK=$(mktemp -d -t lendora-demo.XXXXXX)
OUT=$WORK/service.out
"$SERVICE" --db "$WORK/state.db" >"$OUT" 2>"$WORK/service.err" &
PID=$!
cleanup() { kill "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; }
trap cleanup EXIT

BASE=""
for _ in $(seq 1 100); do
  BASE=$(head -n 1 "$OUT" 2>/dev/null || true)
  [ -n "$BASE" ] && break
  kill -0 "$PID" 2>/dev/null || { cat "$WORK/service.err"; exit 1; }
  sleep 0.05
done
[ -n "$BASE" ] || { echo "demo: the service did not start"; exit 1; }
API="${BASE}tablet/php/lendora/"
echo "demo: sample service at $BASE (state in $WORK)"

# A typed login with a seeded pupil, as the login screen sends it.
REPLY=$(curl -s --max-time 5 "${API}bookLogin.php" \
  --data-urlencode "login=ana" --data-urlencode "password=apple7" \
  --data-urlencode "toviOrIndv=tovieng" --data-urlencode "appLevel=kindergarten" \
  --data-urlencode "tt=$(date +%s)000" --data-urlencode "prefix=" --data-urlencode "versionnumber=1")
if ! grep -q "<studentID>7</studentID>" <<<"$REPLY"; then
  echo "demo: the login of the seeded pupil failed: $REPLY"
  exit 1
fi
echo "demo: login of pupil \"ana\" answered with her account ($(grep -c "<record " <<<"$REPLY") loans)"

APP=$BUILD/cli/lendora
if [ -x "$APP" ] && "$APP" --help 2>&1 | grep -q -- "--server"; then
  # The application against the service: a window when there is a display,
  # otherwise headless with the example tour writing screenshots.
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$APP" --window --server "$API" --storage "$WORK/storage" "$@" || true
  elif [ -f "$ROOT/docs/demo_login.script" ]; then
    mkdir -p "$WORK/shots"
    "$APP" --headless --server "$API" --storage "$WORK/storage" \
      --script "$ROOT/docs/demo_login.script" --shots "$WORK/shots" "$@" || true
    echo "demo: screenshots in $WORK/shots"
  fi
else
  echo "demo: the application is not built yet; the service is ready for it:"
  echo "  $APP --server $API ..."
fi

if [ -t 0 ]; then
  echo "demo: press Enter to stop the service"
  read -r _ || true
fi
