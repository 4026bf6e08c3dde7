#!/usr/bin/env bash
# Builds everything and runs the tests. --sanitize: AddressSanitizer/UBSan build in build-asan/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build="$root/build"
options=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build="$root/build-asan"
    options=(-DLP_SANITIZE=ON -DLP_BUILD_BENCH=OFF)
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
