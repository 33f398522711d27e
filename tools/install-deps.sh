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
