#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server for the tests and writes an ODBC data
# source for it. Nothing under /etc changes: the data folder, the Unix socket,
# odbc.ini and the driver list (odbcinst.ini, with the driver's logs off) all
# live in one temporary directory.
#
# Usage: eval "$(tools/pg-start.sh [--duravel])"   (prints the export lines)
# Stop it with tools/pg-stop.sh "$TARVO_PG_DIR".
#
# By default the server trades durability for speed (fsync, full page writes
# and synchronous commit off), as suits throw-away test data. --duravel keeps
# PostgreSQL's own durable settings (a commit waits for the disk), as a
# team's server runs: the benchmarks measure against that.
set -euo pipefail

duravel=0
case "${1:-}" in
  --duravel) duravel=1 ;;
  "") ;;
  *) echo "pg-start: unknown option: $1 (only --duravel)" >&2; exit 2 ;;
esac

pgbin=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/initdb" ] && pgbin="$d"
done
if [ -z "$pgbin" ]; then
  command -v initdb >/dev/null 2>&1 && pgbin="$(dirname "$(readlink -f "$(command -v initdb)")")"
fi
[ -n "$pgbin" ] || { echo "pg-start: initdb not found" >&2; exit 1; }

# PostgreSQL's tools refuse to run as root: run them as the postgres user.
runas=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || { echo "pg-start: no postgres system user" >&2; exit 1; }
  runas=(runuser -u postgres --)
fi

dir="$(mktemp -d /tmp/tarvo-pg.XXXXXX)"
# Anything that fails from here on leaves nothing behind.
pronto=0
limpar() {
  if [ "$pronto" -ne 1 ]; then
    if [ -f "$dir/data/postmaster.pid" ]; then
      "${runas[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
  fi
}
trap limpar EXIT
chmod 755 "$dir"
[ "$(id -u)" -eq 0 ] && chown postgres: "$dir"

# A free TCP port (the server also listens on the socket in $dir).
port="$(python3 - <<'PY' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
)"

user="tarvo"
pass="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
db="tarvo_teste"

pwfile="$dir/pw"
printf '%s\n' "$pass" >"$pwfile"
[ "$(id -u)" -eq 0 ] && chown postgres: "$pwfile"
chmod 600 "$pwfile"

"${runas[@]}" "$pgbin/initdb" -D "$dir/data" -U "$user" --pwfile="$pwfile" -A scram-sha-256 \
  -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log" >&2; exit 1; }
rm -f "$pwfile"

opcoes="-p $port -k $dir -c listen_addresses=127.0.0.1 -c standard_conforming_strings=on"
[ "$duravel" -eq 1 ] || opcoes="$opcoes -c fsync=off -c full_page_writes=off -c synchronous_commit=off"
"${runas[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$opcoes" \
  start >/dev/null \
  || { cat "$dir/server.log" >&2; exit 1; }

PGPASSWORD="$pass" "$pgbin/psql" -h "$dir" -p "$port" -U "$user" -d postgres -q -v ON_ERROR_STOP=1 \
  -c "CREATE DATABASE $db" >/dev/null

dsn="TarvoTestePG"
cat >"$dir/odbc.ini" <<INI
[$dsn]
Description = Tarvo test server
Driver = PostgreSQL Unicode
Servername = $dir
Port = $port
Database = $db
UseServerSidePrepare = 1
INI
chmod 644 "$dir/odbc.ini"

# The driver list the tests use. Debian's odbcinst.ini turns on psqlODBC's
# communication log (CommLog), and then every connection leaves a
# psqlodbc_<program>_<user><pid>.log file in /tmp: a connection's own
# CommLog=0 does not stop it, as the driver writes its last line at disconnect
# from the driver-wide setting. The tests get a copy of the system's driver
# list with the log (and the driver's debug log) off, in a folder of their own
# that ODBCSYSINI names; their data sources stay in the odbc.ini above.
mkdir "$dir/odbcsys"
sistema="$(odbcinst -j 2>/dev/null | sed -n 's/^DRIVERS\.*: *//p' || true)"
[ -r "${sistema:-}" ] || sistema=/etc/odbcinst.ini
{
  if [ -r "$sistema" ]; then
    awk '/^[[:space:]]*(CommLog|Debug)[[:space:]]*=/ { next }
         { print }
         /^[[:space:]]*\[[^]]*\][[:space:]]*$/ && !/^[[:space:]]*\[ODBC\]/ { print "CommLog = 0"; print "Debug = 0" }' "$sistema"
  fi
  if ! grep -qx '[[:space:]]*\[PostgreSQL Unicode\][[:space:]]*' "$sistema" 2>/dev/null; then
    printf '\n[PostgreSQL Unicode]\nDriver = psqlodbcw.so\nCommLog = 0\nDebug = 0\n'
  fi
} >"$dir/odbcsys/odbcinst.ini"
chmod 755 "$dir/odbcsys"
chmod 644 "$dir/odbcsys/odbcinst.ini"

pronto=1
cat <<OUT
export TARVO_PG_DIR='$dir'
export TARVO_PG_HOST='$dir'
export TARVO_PG_BIN='$pgbin'
export ODBCINI='$dir/odbc.ini'
export ODBCSYSINI='$dir/odbcsys'
unset ODBCINSTINI
export TARVO_PG_DSN='$dsn'
export TARVO_PG_USER='$user'
export TARVO_PG_PASSWORD='$pass'
export TARVO_PG_PORT='$port'
export TARVO_PG_DATABASE='$db'
export TARVO_PG_DURAVEL='$duravel'
OUT
