#!/usr/bin/env bash
# Measures the page's budgets (bench/browser/budgets.mjs) in Debian's headless chromium: builds
# the page and installs what the measurement needs first.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web.sh --build-only >/dev/null
tools/install-deps.sh chromium
command -v npm >/dev/null || tools/install-deps.sh npm
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
exec node bench/browser/budgets.mjs
