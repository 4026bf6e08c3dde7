#!/usr/bin/env bash
# Builds everything (tests, tools and benchmarks) in build/ and runs the tests.
# --sanitize: the same with AddressSanitizer/UBSan in build-asan/ (no benchmarks).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build="$root/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
  "") ;;
  --sanitize)
    build="$root/build-asan"
    options+=(-DLP_SANITIZE=ON -DLP_BUILD_BENCH=OFF)
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" "${options[@]}"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
