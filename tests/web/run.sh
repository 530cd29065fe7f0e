#!/usr/bin/env bash
# The browser check (ctest's web_check, or by hand): builds the web page with
# `make web`, makes sure playwright-core is installed as the lockfile says,
# then plays the page in headless Chromium (check.mjs). Exits non-zero with
# a one-line reason when any step fails.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
fail() {
  echo "web check FAILED: $*" >&2
  exit 1
}

cd "$root" || fail "cannot enter $root"
make --no-print-directory web || fail "the web build did not build (make web)"
[ -f "$root/build-web/web/tresses.wasm" ] || fail "make web left no build-web/web/tresses.wasm"

# npm ci empties node_modules before it installs, so it only runs when the
# installed copy does not match the lockfile: a machine without a network
# keeps working with what it has.
cd "$here" || fail "cannot enter $here"
installed_matches_lock() {
  node -e '
    const lock = require("./package-lock.json").packages["node_modules/playwright-core"].version;
    const have = require("./node_modules/playwright-core/package.json").version;
    process.exit(lock === have ? 0 : 1);' 2>/dev/null
}
if ! installed_matches_lock; then
  log="$(mktemp)"
  if ! npm ci --no-audit --no-fund >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    fail "cannot install playwright-core with npm ci (no network and no installed copy?)"
  fi
  rm -f "$log"
fi

node "$here/check.mjs" "$root/build-web/web" || fail "see the FAIL lines above"
