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
# And their locale (the C library then writes "52,478"), which no file the
# program writes for other programs may follow; TARVO_LANG names another.
export LANG="${TARVO_LANG:-pt_BR.UTF-8}"
unset LC_ALL
if ! locale -a 2>/dev/null | sed 's/utf8/UTF-8/' | grep -qixF "$LANG"; then
  echo "test.sh: the locale $LANG is not installed (tools/install-deps.sh generates pt_BR.UTF-8)" >&2
  [ "${CI:-}" = "true" ] && exit 1
fi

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

# The user's own settings and data: no test may touch them (each test program
# keeps its settings, data and cache in a private folder of its own).
usuario=("$HOME/.config/Kerva" "$HOME/.config/KervaTeste" "$HOME/.config/QtProject.conf"
         "$HOME/.config/QtProject" "$HOME/.local/share/Kerva")
retrato_usuario() {
  local c
  for c in "${usuario[@]}"; do
    if [ -e "$c" ]; then
      find "$c" -printf '%p %y %s %m\n' | sort
      find "$c" -type f -exec sha256sum {} + | sort
    else
      echo "$c absent"
    fi
  done
}
antes="$(retrato_usuario)"

# The suite's temporary files go to a folder of its own, so that what a test
# leaves behind is seen (and, under CI, fails the run) instead of piling up in
# /tmp. The throw-away server's folder is made before and apart from it.
tmpsuite="$(mktemp -d "${TMPDIR:-/tmp}/tarvo-testes.XXXXXX")"
chmod 755 "$tmpsuite"
trap 'parar_pg; rm -rf "$tmpsuite"' EXIT
export TMPDIR="$tmpsuite"

cd "$build"
status=0
inicio="$(date +%s)"
ctest --output-on-failure --parallel "${TARVO_JOBS:-$(nproc)}" "$@" || status=$?

restos="$(cd "$tmpsuite" && find . -mindepth 1 -maxdepth 2 | sed 's|^\./||' | sort | head -50)"
if [ -n "$restos" ]; then
  if [ "${CI:-}" = "true" ]; then
    echo "test.sh: the tests left files in their temporary folder:" >&2
    status=1
  else
    echo "test.sh: the tests left files in their temporary folder (removed now):" >&2
  fi
  sed 's/^/  /' <<<"$restos" >&2
fi
# The ODBC driver writes its logs to /tmp whatever TMPDIR says; the test
# server's driver list turns them off (tools/pg-start.sh).
if [ "${CI:-}" = "true" ]; then
  logs="$(find /tmp -maxdepth 1 -name 'psqlodbc_*.log' -newermt "@$inicio" 2>/dev/null | head -5)"
  if [ -n "$logs" ]; then
    echo "test.sh: the ODBC driver wrote its logs:" >&2
    sed 's/^/  /' <<<"$logs" >&2
    status=1
  fi
fi
if [ "$(retrato_usuario)" != "$antes" ]; then
  echo "test.sh: the tests changed the user's settings or data:" >&2
  diff <(echo "$antes") <(retrato_usuario) >&2 || true
  status=1
fi
exit "$status"
