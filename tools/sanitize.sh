#!/usr/bin/env bash
# Builds Tarvo with AddressSanitizer and UndefinedBehaviorSanitizer (no
# recovery) into build-asan/ and runs the whole test suite offscreen, with the
# storage tests also on a throw-away PostgreSQL server (started here, stopped
# and removed when the script ends, as tools/test.sh does). TARVO_JOBS limits
# the parallel compile and test jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVO_ASAN_DIR:-$root/build-asan}"
"$root/tools/install-deps.sh"
TARVO_BUILD_DIR="$build" TARVO_BUILD_TYPE=Debug "$root/tools/build.sh" -DTARVO_SANITIZE=ON -DTARVO_BENCH=OFF
export QT_QPA_PLATFORM=offscreen
export TZ="${TARVO_TZ:-America/Sao_Paulo}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks inside system libraries (fontconfig, the X/offscreen platform) are not ours.
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

pgdir=""
parar_pg() { [ -n "$pgdir" ] && "$root/tools/pg-stop.sh" "$pgdir" || true; }
trap parar_pg EXIT
trap 'exit 130' INT TERM
if saida="$("$root/tools/pg-start.sh")"; then
  eval "$saida"
  pgdir="$TARVO_PG_DIR"
else
  if [ "${CI:-}" = "true" ]; then
    echo "sanitize.sh: the PostgreSQL test server did not start" >&2
    exit 1
  fi
  echo "sanitize.sh: no PostgreSQL test server; the server tests will be skipped" >&2
fi

cd "$build"
start=$(date +%s)
ctest --output-on-failure --parallel "${TARVO_JOBS:-$(nproc)}" "$@"
echo "sanitizer run took $(( $(date +%s) - start )) s"
