#!/usr/bin/env bash
# CI for the browser build, run by .ci/run after the native build: installs
# Debian's emscripten, chromium and Orca (for the screen reader test), runs
# npm ci, the lint and the unit tests in web/, builds the site with warnings
# as errors, then the web tests against
# the native game of KOV_NATIVE_BUILD (default build/; configured and built
# here when missing).
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v emcc >/dev/null || need+=(emscripten)
command -v chromium >/dev/null || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# Orca on a virtual display, for the screen reader test (web_orca).
command -v orca >/dev/null || need+=(orca)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v speech-dispatcher >/dev/null || need+=(speech-dispatcher)
command -v dbus-daemon >/dev/null || need+=(dbus-x11)
command -v xdotool >/dev/null || need+=(xdotool)
[ -e /usr/libexec/at-spi-bus-launcher ] || need+=(at-spi2-core)
[ -d /usr/lib/python3/dist-packages/pyatspi ] || need+=(python3-pyatspi)
if [ ${#need[@]} -gt 0 ]; then
  echo "== installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${need[@]}" </dev/null
fi

echo "== npm ci (web/)"
export PUPPETEER_SKIP_DOWNLOAD=1
(cd web && npm ci --no-audit --no-fund </dev/null)

echo "== lint (ESLint, TypeScript's checker, Prettier) and unit tests (web/)"
(cd web && npm run lint && npm test)

native=${KOV_NATIVE_BUILD:-build}
echo "== native game and the tests' tools ($native)"
[ -e "$native/CMakeCache.txt" ] || cmake -S . -B "$native"
cmake --build "$native" --parallel --target kovquest kov_session_extract kov_scripted_rand

echo "== web build (warnings are errors)"
cmake --preset web -DKOV_WERROR=ON -DKOV_NATIVE_BUILD="$(realpath "$native")"
cmake --build --preset web

echo "== web tests"
# In CI a tool the screen reader test needs that is missing fails it, not skips it.
CI=true ctest --preset web
