#!/usr/bin/env bash
# Runs the data layer's tests once more as an ordinary user, whom file rights
# stop as they stop any user: uid 65534 (TARVO_UID_COMUM names another), for
# a suite that ran as the administrator (CI). The build must be there
# (tools/build.sh). With its own PostgreSQL test server, home, temporary
# folder and folder of pictures, on a copy of what the tests read (the
# repository's files and the build's test programs) that this user may
# read: the clone itself may be in a folder only its owner enters. The
# tests' output is shown as it comes; the exit status is theirs (under
# CI=true a skip not in tests/pulos-permitidos.txt fails, and so does a file
# left in the temporary folder).
#
# Run by an ordinary user, the tests run as that user, in place.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVO_BUILD_DIR:-$root/build}"
programas=("$build/tests/tarvo_tests_data" "$build/tests/tarvo_gravador_concorrente")
for p in "${programas[@]}"; do
  [ -x "$p" ] || { echo "test-usuario-comum: $p is not built (tools/build.sh)" >&2; exit 1; }
done

export QT_QPA_PLATFORM=offscreen
export TZ="${TARVO_TZ:-America/Sao_Paulo}"
export LANG="${TARVO_LANG:-pt_BR.UTF-8}"
unset LC_ALL

if [ "$(id -u)" -ne 0 ]; then
  echo "test-usuario-comum: the data layer's tests as $(id -un) (uid $(id -u))"
  tmp="$(mktemp -d "${TMPDIR:-/tmp}/tarvo-comum.XXXXXX")"
  chmod 755 "$tmp"
  pgdir=""
  trap '[ -n "$pgdir" ] && "$root/tools/pg-stop.sh" "$pgdir"; rm -rf "$tmp"' EXIT
  if saida="$("$root/tools/pg-start.sh")"; then
    eval "$saida"
    pgdir="$TARVO_PG_DIR"
  fi
  TMPDIR="$tmp" "${programas[0]}"
  exit $?
fi

uid="${TARVO_UID_COMUM:-65534}"
gid="$(getent passwd "$uid" | cut -d: -f4)"
gid="${gid:-$uid}"
copia="$(mktemp -d /tmp/tarvo-comum.XXXXXX)"
trap 'rm -rf "$copia"' EXIT
chmod 755 "$copia"
# The repository's files (no build, no history) and the build's programs,
# readable by all; the user's own folders, his alone.
mkdir -p "$copia/fontes" "$copia/compilacao/tests"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copia/fontes" -xf -
cp "${programas[@]}" "$copia/compilacao/tests/"
chmod -R a+rX "$copia/fontes" "$copia/compilacao"
for pasta in casa tmp capturas; do
  mkdir "$copia/$pasta"
  chown "$uid:$gid" "$copia/$pasta"
done
chmod 755 "$copia/tmp"

echo "test-usuario-comum: the data layer's tests as uid $uid, on a copy in $copia"
status=0
setpriv --reuid="$uid" --regid="$gid" --clear-groups -- \
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$copia/casa" TMPDIR="$copia/tmp" LANG="$LANG" TZ="$TZ" \
  QT_QPA_PLATFORM=offscreen CI="${CI:-}" TARVO_CAPTURAS="$copia/capturas" \
  TARVO_TESTE_FONTES="$copia/fontes" TARVO_TESTE_COMPILACAO="$copia/compilacao" \
  bash -c '
    set -u
    pgdir=""
    trap "[ -n \"\$pgdir\" ] && \"$TARVO_TESTE_FONTES/tools/pg-stop.sh\" \"\$pgdir\"" EXIT
    if saida="$("$TARVO_TESTE_FONTES/tools/pg-start.sh")"; then
      eval "$saida"
      pgdir="$TARVO_PG_DIR"
    elif [ "${CI:-}" = "true" ]; then
      echo "test-usuario-comum: the PostgreSQL test server did not start" >&2
      exit 1
    fi
    "$TARVO_TESTE_COMPILACAO/tests/tarvo_tests_data"
  ' || status=$?

restos="$(cd "$copia/tmp" && find . -mindepth 1 -maxdepth 2 | sed 's|^\./||' | sort | head -50)"
if [ -n "$restos" ]; then
  echo "test-usuario-comum: the tests left files in their temporary folder:" >&2
  sed 's/^/  /' <<<"$restos" >&2
  [ "${CI:-}" = "true" ] && status=1
fi
exit "$status"
