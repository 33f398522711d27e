#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ (one fuzz_<name>.cpp each) in a
# CMake tree of their own (TARVO_FUZZ=ON: clang, the fuzzer's instrumentation,
# AddressSanitizer and UndefinedBehaviorSanitizer, through ccache), then runs
# each from its seed corpus in tests/fuzz/corpus/<name>/.
#
#   tools/fuzz.sh [name ...]           fuzzes each target for FUZZ_SECONDS
#                                      (default 60); every target runs even
#                                      when another fails to build or finds a
#                                      problem, and a table closes the run
#   tools/fuzz.sh --replay [name ...]  runs each target once over its seeds,
#                                      with no new inputs (CI): fails when a
#                                      target does not build, has no seeds or
#                                      a seed fails
#
#   FUZZ_DIR   the build tree (default build-fuzz/); its bin/ holds the
#              programs, corpus/ the grown corpora, artifacts/ the inputs that
#              failed, logs/ each target's output
#   FUZZ_JOBS  parallel compile jobs (default 3)
#
# A target links the libraries it names on a line "// Links: tarvo_<folder>".
# A target whose inputs may be larger than 4096 bytes (database files) names
# its limit on a line "// MaxLen: N"; one that runs better with other libFuzzer
# options names them on a line "// Options: ..." (its reason in the comment
# beside it). A target whose seeds are test files of tests/fixtures/ names
# their folder there on a line "// Seeds: <folder>"; they are read in place
# (never grown: new inputs go to the build tree's corpus), beside the target's
# own seeds if it has any;
# one whose shared files are too large to fuzz from names them on a line
# "// Replay: <folder>" instead: they are replayed, never fuzzed from.
# Exits non-zero when a target did not build or found a problem.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${FUZZ_SECONDS:-60}"
out="${FUZZ_DIR:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-3}"

replay=0
if [[ "${1:-}" == "--replay" ]]; then
  replay=1
  shift
fi

"$root/tools/install-deps.sh"

if (($#)); then
  targets=("$@")
else
  targets=()
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("${n#fuzz_}")
  done
fi
for t in "${targets[@]}"; do
  [[ -f "$root/tests/fuzz/fuzz_$t.cpp" ]] || { echo "no target $t" >&2; exit 2; }
done

mkdir -p "$out/corpus" "$out/artifacts" "$out/logs"
cmake -S "$root" -B "$out" -G Ninja -DTARVO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug >"$out/logs/configure.log" 2>&1 \
  || { cat "$out/logs/configure.log" >&2; exit 1; }
# Every target at once (the libraries compile once, in parallel), going on
# past a target that fails; then each target on its own tells whether it built.
cmake --build "$out" --parallel "$jobs" --target "${targets[@]/#/fuzz_}" -- -k 0 || true

# A quarantine of 32 MB instead of AddressSanitizer's 256: a block an input
# frees is still held back from reuse for the rest of that input (the largest
# seeds fuzzed from allocate 2 to 14 MB in all, start-up included), but the
# program no longer walks through a quarter of a gigabyte of memory it has
# just let go. On this project's machines that walk (cache and TLB misses,
# pages mapped anew) took 30 to 45 % of the CPU time of the database targets.
#
# Memory the allocator has got back is kept for the next inputs
# (allocator_release_to_os_interval_ms=-1) instead of being handed back to
# the system: each hand-back flushed the TLB and the next inputs took the
# pages again by a fault. Over the same 3,000 to 5,000 inputs from the seeds
# (-seed=1) that cost 15 to 30 % of the CPU time of the interchange, agency
# text and DAEE targets; the memory held is at most what the largest input
# and the quarantine took at once.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
# The files the targets make of their inputs, in memory where the system
# allows, gone when the run ends (a target that fails cannot remove its own).
rascunho="$(mktemp -d /dev/shm/tarvo-fuzz-run-XXXXXX 2>/dev/null || mktemp -d)"
trap 'rm -rf "$rascunho"' EXIT
export TARVO_FUZZ_RASCUNHO="$rascunho"
export QT_QPA_PLATFORM=offscreen
export TZ="${TARVO_TZ:-America/Sao_Paulo}"

status=0
linhas=()
for t in "${targets[@]}"; do
  log="$out/logs/$t.log"
  # The target's own seeds and, when it names one, the shared folder's files.
  sementes=()
  seeds="$root/tests/fuzz/corpus/$t"
  if [[ -d "$seeds" ]] && [[ -n "$(ls -A "$seeds")" ]]; then
    sementes+=("$seeds")
  fi
  fixtures="$(sed -n 's|^// Seeds: *||p' "$root/tests/fuzz/fuzz_$t.cpp")"
  if ((replay)) && [[ -z "$fixtures" ]]; then
    fixtures="$(sed -n 's|^// Replay: *||p' "$root/tests/fuzz/fuzz_$t.cpp")"
  fi
  if [[ -n "$fixtures" ]]; then
    seeds="$root/tests/fixtures/$fixtures"
    if [[ -d "$seeds" ]] && [[ -n "$(ls -A "$seeds")" ]]; then
      sementes+=("$seeds")
    fi
  fi
  if ! cmake --build "$out" --target "fuzz_$t" >"$log" 2>&1; then
    status=1
    linhas+=("$t|-|-|does not build (see $log)")
    grep -E 'error|undefined reference' "$log" | head -5 >&2 || true
    continue
  fi
  if ((${#sementes[@]} == 0)); then
    status=1
    linhas+=("$t|-|-|no seeds")
    continue
  fi
  maxlen="$(sed -n 's|^// MaxLen: *||p' "$root/tests/fuzz/fuzz_$t.cpp")"
  read -r -a opcoesAlvo <<<"$(sed -n 's|^// Options: *||p' "$root/tests/fuzz/fuzz_$t.cpp")"
  rm -f "$out/artifacts/$t-"*
  if ((replay)); then
    echo "== replaying $t"
    corpora=("${sementes[@]}")
    opcoes=(-runs=0)
  else
    echo "== running $t for $secs s"
    mkdir -p "$out/corpus/$t"
    corpora=("$out/corpus/$t" "${sementes[@]}")
    opcoes=(-max_total_time="$secs")
  fi
  set +e
  # -print_funcs=0: the log does not name each function an input reaches
  # for the first time. Naming one starts the symbolizer, which reads the
  # debugging data of the target's compile units (the program's libraries
  # are built in unity files of several thousand lines) on the same core as
  # the fuzzer: in the first minute of a run from the seeds that took a
  # third of the core in the logger target, and a 30 s run ran 1.4 to 1.9
  # times the inputs without it. Problems found are still symbolized.
  "$out/bin/fuzz_$t" "${corpora[@]}" "${opcoes[@]}" -print_funcs=0 -timeout=10 -rss_limit_mb=2048 \
      -max_len="${maxlen:-4096}" "${opcoesAlvo[@]}" -print_final_stats=1 -artifact_prefix="$out/artifacts/$t-" \
      >>"$log" 2>&1
  rc=$?
  set -e
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  taxa="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  found="$(ls "$out/artifacts/$t-"* 2>/dev/null || true)"
  if ((rc != 0)) || [[ -n "$found" ]]; then
    status=1
    linhas+=("$t|${execs:-?}|${taxa:-?}|FOUND a problem (exit $rc): $(echo ${found:-see $log})")
    grep -E 'ERROR|contract failed|runtime error|SUMMARY' "$log" | head -5 >&2 || true
  else
    linhas+=("$t|${execs:-?}|${taxa:-?}|none")
  fi
done

echo
if ((replay)); then
  echo "== replay of the seed corpora"
else
  echo "== fuzzing summary (${secs} s per target)"
fi
printf '%-22s %12s %8s  %s\n' target executions exec/s findings
for l in "${linhas[@]}"; do
  IFS='|' read -r alvo execs taxa achado <<<"$l"
  printf '%-22s %12s %8s  %s\n' "$alvo" "$execs" "$taxa" "$achado"
done
exit $status
