#!/usr/bin/env bash
# Installs what is missing, builds Tarvo and starts it on its default database.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
exec "${TARVO_BUILD_DIR:-$root/build}/app/tarvo" "$@"
