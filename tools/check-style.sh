#!/usr/bin/env bash
# Checks the project's one style: the layout with clang-format (.clang-format) and the naming
# convention with clang-tidy (.clang-tidy), over every C++ file of src/, tests/, bench/, fuzz/
# and tools/. Usage: tools/check-style.sh BUILD_DIR, a build configured with
# -DCMAKE_EXPORT_COMPILE_COMMANDS=ON (tools/test.sh's). Exit status 1 on any breach.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/check-style.sh BUILD_DIR}
jobs=$(nproc)

mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'tools/*.cpp' | sort)

echo "Style: layout of ${#sources[@]} files (clang-format)"
clang-format --dry-run -Werror "${sources[@]}"

# clang-tidy reads each compiled file with the headers it includes, as the build compiles it.
# The fuzz targets are built only with clang; they are read with the layers' include roots.
mapfile -t compiled < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$' | grep -v '^fuzz/')
mapfile -t fuzzers < <(printf '%s\n' "${sources[@]}" | grep '^fuzz/.*\.cpp$')
roots=()
for root in "$build"/include/tambri_*; do roots+=("-I$root"); done
echo "Style: names and checks in $((${#compiled[@]} + ${#fuzzers[@]})) files and their headers (clang-tidy)"
{
  printf '%s\n' "${compiled[@]}" | xargs -P "$jobs" -n 8 clang-tidy -p "$build" --quiet 2>/dev/null
  clang-tidy --quiet "${fuzzers[@]}" -- -std=c++20 "${roots[@]}" 2>/dev/null
} | grep -E 'error:|warning:' | sort -u > "$build/style-names.txt" || true
if [ -s "$build/style-names.txt" ]; then
  cat "$build/style-names.txt"
  echo "Style: $(wc -l < "$build/style-names.txt") finding(s) of .clang-tidy"
  exit 1
fi
echo "Style: every file follows .clang-format and .clang-tidy"
