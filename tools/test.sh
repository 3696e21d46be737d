#!/usr/bin/env bash
# Sets up what is missing, checks the layers' include rules and the style, builds with warnings
# as errors and runs every test, then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test once more, and runs the fuzz targets for a
# short while. Then the Debian package (tools/package.sh), and last the page (tools/web.sh) in a
# real browser.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBRI_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
tools/check-layers.sh build-test
cmake --build build-test -j "$jobs"
tools/check-style.sh build-test
tools/check-manpages.sh build-test
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAMBRI_WERROR=ON -DTAMBRI_SANITIZE=ON -DTAMBRI_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Every reader of outside input under libFuzzer, about a minute each (TAMBRI_FUZZ_SECONDS).
tools/fuzz.sh "${TAMBRI_FUZZ_SECONDS:-60}"

# The Debian package, built and checked without installing it; under CI also installed, started
# from its menu entry's command and purged.
tools/package.sh

# The page in Debian's chromium, driven by playwright-core (tests/browser), checked against the
# native program built above.
tools/web.sh --build-only
tools/install-deps.sh chromium
command -v npm >/dev/null || tools/install-deps.sh npm
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
TAMBRI_NATIVE_BUILD=build-test node --test tests/browser/*.test.mjs
