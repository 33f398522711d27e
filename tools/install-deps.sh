#!/usr/bin/env bash
# Installs the Debian packages Tarvo needs to build, run and test; only the
# missing ones are installed, so running it again is cheap.
set -euo pipefail
PKGS=(
  cmake ninja-build g++ ccache pkg-config
  clang libclang-rt-dev
  lld                # links the programs in a third of GNU ld's time
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql
  libgtest-dev libgmock-dev libbenchmark-dev
  unixodbc-dev odbc-postgresql postgresql
  libpq-dev          # the server benchmark measures against libpq
  mdbtools-dev libxlsxwriter-dev libfreexl-dev zlib1g-dev
  nettle-dev libsqlite3-dev sqlite3
  xvfb xauth
  poppler-utils      # the tests read reports back with pdftotext and pdfimages
  python3-openpyxl python3-xlwt   # the tests' workbooks from independent writers
  mdbtools           # the tests compare the Access reader with mdb-export
  qt6-translations-l10n
  locales            # the pt_BR.UTF-8 locale, generated below, for tests under LANG=pt_BR.UTF-8
)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${PKGS[@]}"
  exit 0
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The users' locale, so that tests run the program as it runs for them (the C
# library writes "52,478" there); generated once.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i pt_BR -c -f UTF-8 -A /usr/share/locale/locale.alias pt_BR.UTF-8
fi
# A second account for the tests that need another user's files beside the
# test's own (a colleague's -wal and -shm left beside a shared database, his
# folder in a shared place): "tarvo-colega", a system user nobody logs in as.
# The user who runs this script through sudo may run programs as it, through
# sudo, without a password, and nothing more; the administrator's tests act
# as uid 65534 and need neither. TARVO_TESTE_COLEGA names another account.
colega="${TARVO_TESTE_COLEGA:-tarvo-colega}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if ! id "$colega" >/dev/null 2>&1; then
  $SUDO useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$colega"
fi
testador="${SUDO_USER:-$(id -un)}"
# Whether that user may already run programs as the account (asked without
# a password: a run of the tests that finds it so asks for nothing).
pode_agir() {
  if [ "$(id -u)" -eq 0 ]; then
    sudo -l -U "$testador" -u "$colega" true >/dev/null 2>&1
  else
    sudo -n -u "$colega" true >/dev/null 2>&1
  fi
}
if [ "$testador" != root ] && command -v sudo >/dev/null 2>&1 && ! pode_agir; then
  regra="/etc/sudoers.d/tarvo-colega-$(printf '%s' "$testador" | tr -c 'A-Za-z0-9_-' '_')"
  printf '%s ALL=(%s) NOPASSWD: ALL\n' "$testador" "$colega" | $SUDO tee "$regra.novo" >/dev/null
  $SUDO chmod 0440 "$regra.novo"
  if $SUDO visudo -cqf "$regra.novo"; then
    $SUDO mv "$regra.novo" "$regra"
  else
    $SUDO rm -f "$regra.novo"
    echo "install-deps: the sudo rule for $colega was refused; the tests that need another user will skip" >&2
  fi
fi
