#!/usr/bin/env bash
# Stops the throw-away server that tools/pg-start.sh started and removes its folder.
# Usage: tools/pg-stop.sh <dir printed as TARVO_PG_DIR>
set -uo pipefail
dir="${1:-${TARVO_PG_DIR:-}}"
case "$dir" in
  /tmp/tarvo-pg.*) ;;
  *) echo "pg-stop: not a test server folder: '$dir'" >&2; exit 1 ;;
esac
[ -d "$dir" ] || exit 0
pgbin="${TARVO_PG_BIN:-}"
if [ -z "$pgbin" ]; then
  for d in /usr/lib/postgresql/*/bin; do [ -x "$d/pg_ctl" ] && pgbin="$d"; done
fi
runas=()
[ "$(id -u)" -eq 0 ] && runas=(runuser -u postgres --)
if [ -f "$dir/data/postmaster.pid" ] && [ -n "$pgbin" ]; then
  "${runas[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
fi
rm -rf "$dir"
