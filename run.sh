#!/usr/bin/env bash
# Sets up a fresh machine and runs the project.
#   ./run.sh demo   build the release preset and run each module in its host
#                   program on the shipped sample data
#   ./run.sh test   build the dev preset (ASan + UBSan, warnings as errors), run
#                   every test, then build the fuzz preset and run each fuzz
#                   target for 60 s (CHAT_FUZZ_SECONDS), the targets in parallel
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libxml2-dev nlohmann-json3-dev uuid-dev libpng-dev libgif-dev libjpeg62-turbo-dev
          libfreetype-dev libfontconfig1-dev fonts-wqy-zenhei libstb-dev clang libclang-rt-dev)
# The browser test of the chat page needs a real browser.
TEST_PACKAGES=(chromium)

jobs=$(nproc 2>/dev/null || echo 4)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

run_demo() {
    install_missing "${PACKAGES[@]}"
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$jobs"
    mkdir -p out
    local ran=0
    for module in ondise ondette tavrin merrowin quelm; do
        local host="build/release/bin/${module}_host"
        [ -x "$host" ] || continue
        echo "== $module =="
        "$host" "samples/$module" out
        ran=$((ran + 1))
    done
    [ "$ran" -gt 0 ] || { echo "no host program was built" >&2; exit 1; }
}

run_test() {
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    cmake --preset dev >/dev/null
    cmake --build --preset dev -j"$jobs"
    ctest --test-dir build/dev -j"$jobs" --output-on-failure --timeout 600
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j"$jobs"
    if [ -n "$(ctest --test-dir build/fuzz -N | grep -E 'Total Tests: [1-9]')" ]; then
        ctest --test-dir build/fuzz -j"$jobs" --output-on-failure --timeout 300
    fi
}

case "${1:-}" in
    demo) run_demo ;;
    test) run_test ;;
    *) echo "usage: $0 demo|test" >&2; exit 2 ;;
esac
