#!/usr/bin/env bash
# Installs what is missing, builds Tarvo and runs every test. The storage tests
# also run on a throw-away PostgreSQL server reached through ODBC; it is started
# here and stopped and removed when the script ends, whatever happens.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVO_BUILD_DIR:-$root/build}"
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
# The users' zone, with its historical daylight-saving rules: some local
# midnights do not exist there, and no date may pass through local time.
export TZ="${TARVO_TZ:-America/Sao_Paulo}"

pgdir=""
parar_pg() { [ -n "$pgdir" ] && "$root/tools/pg-stop.sh" "$pgdir" || true; }
trap parar_pg EXIT
trap 'exit 130' INT TERM
if saida="$("$root/tools/pg-start.sh")"; then
  eval "$saida"
  pgdir="$TARVO_PG_DIR"
else
  if [ "${CI:-}" = "true" ]; then
    echo "test.sh: the PostgreSQL test server did not start" >&2
    exit 1
  fi
  echo "test.sh: no PostgreSQL test server; the server tests will be skipped" >&2
fi

cd "$build"
ctest --output-on-failure --parallel "${TARVO_JOBS:-$(nproc)}" "$@"
