#!/usr/bin/env bash
# Figures of the web build: builds it (make web), then its download size and
# its time to first frame in headless Chromium. The browser package comes
# from tests/web (npm ci there first if it is missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
make --no-print-directory web
if [ ! -d tests/web/node_modules/playwright-core ]; then (cd tests/web && npm ci --no-audit --no-fund >/dev/null); fi
node bench/web_size.mjs build-web/web
node bench/web_first_frame.mjs build-web/web "${1:-5}"
