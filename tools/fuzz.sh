#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ (one fuzz_<name>.cpp each) with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for a
# bounded time from its seed corpus in tests/fuzz/corpus/<name>/.
#
#   tools/fuzz.sh [name ...]      FUZZ_SECONDS (default 60) per target
#                                 FUZZ_DIR     (default build-fuzz/) for binaries,
#                                              grown corpora and crash files
#
# Each target names the sources it needs on a line "// Sources: ..." (shell
# patterns such as data/*.cpp allowed), and Qt modules beyond Core on a line
# "// Qt: Sql ...", and other pkg-config libraries on a line "// Libs: sqlite3 ..."
# (or "// Pkg: ..."). Headers beside the sources that declare Q_OBJECT are run
# through moc. A target that reads embedded tables adds "// Resources: yes":
# the files of resources/embutidos/ are then compiled in as the program's own are.
# A target whose inputs are larger than 4096 bytes (database files) names its
# limit on a line "// MaxLen: N".
# Sources are compiled in parallel (FUZZ_JOBS, default 3).
# Prints per target the executions run and whether anything was found; exits
# non-zero when a target found a problem.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${FUZZ_SECONDS:-60}"
out="${FUZZ_DIR:-$root/build-fuzz}"

need=()
command -v clang++ >/dev/null 2>&1 || need+=(clang)
dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
if ((${#need[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

cxx=clang++
jobs="${FUZZ_JOBS:-3}"

if (($#)); then
  targets=("$@")
else
  targets=()
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("${n#fuzz_}")
  done
fi

mkdir -p "$out/bin" "$out/corpus" "$out/artifacts" "$out/logs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

status=0
summary=()
for t in "${targets[@]}"; do
  src="$root/tests/fuzz/fuzz_$t.cpp"
  [[ -f "$src" ]] || { echo "no target $t" >&2; exit 2; }
  read -r -a sources <<<"$(sed -n 's|^// Sources:||p' "$src")"
  srcs=()
  for s in "${sources[@]}"; do
    for f in "$root"/$s; do srcs+=("$f"); done
  done
  modulos=(Qt6Core nettle)
  for m in $(sed -n 's|^// Qt:||p' "$src"); do modulos+=("Qt6$m"); done
  for m in $(sed -n 's|^// Pkg:||p' "$src"); do modulos+=("$m"); done
  for m in $(sed -n 's|^// Libs:||p' "$src"); do modulos+=("$m"); done
  read -r -a qtflags <<<"$(pkg-config --cflags "${modulos[@]}")"
  read -r -a qtlibs <<<"$(pkg-config --libs "${modulos[@]}")"
  flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer
         -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
         -I"$root" -I"$root/tests/fuzz" "${qtflags[@]}")
  if grep -q '^// Resources: *yes' "$src"; then
    qrc="$out/bin/tarvo.qrc"
    {
      echo '<!DOCTYPE RCC><RCC version="1.0"><qresource prefix="/">'
      (cd "$root/resources/embutidos" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
        echo "<file alias=\"$f\">$root/resources/embutidos/$f</file>"
      done
      echo '</qresource></RCC>'
    } >"$qrc"
    "$(pkg-config --variable=libexecdir Qt6Core)/rcc" --name tarvo -o "$out/bin/qrc_tarvo.cpp" "$qrc"
    srcs+=("$out/bin/qrc_tarvo.cpp")
  fi
  echo "== building $t"
  objdir="$out/obj/$t"
  rm -rf "$objdir"
  mkdir -p "$objdir"
  # The meta-object code of the QObject classes among the sources.
  moc="$(pkg-config --variable=libexecdir Qt6Core)/moc"
  for f in "${srcs[@]}"; do
    h="${f%.cpp}.h"
    if [[ "$f" == *.cpp && -f "$h" ]] && grep -q 'Q_OBJECT' "$h"; then
      m="$objdir/moc_$(echo "${h#"$root"/}" | tr '/' '_').cpp"
      "$moc" -I"$root" "$h" -o "$m"
      srcs+=("$m")
    fi
  done
  # The sources compile in parallel, instrumented for the fuzzer but without
  # its entry; the target's own file links them.
  libflags=("${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}")
  objs=()
  for f in "${srcs[@]}"; do
    o="$objdir/$(echo "${f#"$root"/}" | tr '/' '_').o"
    objs+=("$o")
    "$cxx" "${libflags[@]}" -c "$f" -o "$o" &
    while (( $(jobs -rp | wc -l) >= jobs )); do wait -n; done
  done
  while (( $(jobs -rp | wc -l) > 0 )); do wait -n; done
  "$cxx" "${flags[@]}" "$src" "${objs[@]}" "${qtlibs[@]}" -o "$out/bin/fuzz_$t"

  maxlen="$(sed -n 's|^// MaxLen: *||p' "$src")"
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  rm -f "$out/artifacts/$t-"*
  log="$out/logs/$t.log"
  echo "== running $t for $secs s"
  set +e
  "$out/bin/fuzz_$t" "$corpus" "$root/tests/fuzz/corpus/$t" \
      -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -max_len="${maxlen:-4096}" \
      -print_final_stats=1 -artifact_prefix="$out/artifacts/$t-" >"$log" 2>&1
  rc=$?
  set -e
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  [[ -n "$execs" ]] || execs="$(grep -o '#[0-9]*' "$log" | tail -1 | tr -d '#')"
  found="$(ls "$out/artifacts/$t-"* 2>/dev/null || true)"
  if ((rc != 0)) || [[ -n "$found" ]]; then
    status=1
    summary+=("$t: ${execs:-?} executions, FOUND a problem (exit $rc): ${found:-see $log}")
    grep -E 'ERROR|contract failed|runtime error|SUMMARY' "$log" | head -5 || true
  else
    summary+=("$t: ${execs:-?} executions, nothing found")
  fi
done

echo
echo "== fuzzing summary (${secs} s per target)"
printf '%s\n' "${summary[@]}"
exit $status
