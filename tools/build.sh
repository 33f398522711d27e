#!/usr/bin/env bash
# Configures and builds Tarvo into build/ (or $TARVO_BUILD_DIR), with
# $TARVO_JOBS parallel jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVO_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TARVO_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build" --parallel "${TARVO_JOBS:-$(nproc)}"
