#!/usr/bin/env bash
# Builds every fuzz target (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds (default 60) with a memory limit of 64 MB.
# The committed seed corpus of a target is only read: what a run finds goes into a scratch
# copy, so CI never grows the repository. Fails if any target finds a crash, a leak, a
# timeout or an input that takes more memory than the limit; the input is kept under
# build-fuzz-run/findings/ to be replayed (build-fuzz-run/fuzz_<target> <file>) and added to
# the corpus once the fault is mended.
#
#   tools/fuzz.sh [seconds] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build-fuzz-run
jobs=$(nproc)

if [ "$#" -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

# Coverage reaches into the library too (-fsanitize=fuzzer-no-link), or the fuzzer would only
# see the branches of the target file itself.
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBRI_FUZZ=ON \
  -DTAMBRI_SANITIZE=ON -DTAMBRI_TESTS=OFF -DTAMBRI_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings="$build/findings"
mkdir -p "$findings"

# The sanitizers' own bookkeeping must fit under the limit as well (libFuzzer and the shadow
# memory take some 35 MB before the first input): a small quarantine, and freed memory handed
# back to the system soon, keep what earlier inputs freed from counting against a later one.
export ASAN_OPTIONS=quarantine_size_mb=1:allocator_release_to_os_interval_ms=100:malloc_context_size=10:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
for target in "${targets[@]}"; do
  corpus="$scratch/$target"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  echo "== fuzz_$target for ${seconds}s"
  log="$scratch/$target.log"
  if "$build/fuzz_$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -rss_limit_mb=64 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" >"$log" 2>&1; then
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
    echo "   $(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1), corpus $(find "$corpus" -type f | wc -l) inputs"
  else
    tail -n 60 "$log"
    echo "!! fuzz_$target found a fault; the input is in $findings/"
    failed+=("$target")
  fi
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "Fuzzing found no faults (${#targets[@]} targets, ${seconds}s each)"
