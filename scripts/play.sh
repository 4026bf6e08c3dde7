#!/usr/bin/env bash
# Builds the game alone (Release, in build-release/) and runs it; arguments go to the game.
# The tests build in build/ (scripts/test.sh), so the two never share a build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"

"$root/scripts/install-deps.sh"
# Configured once; the build itself reruns CMake when a CMakeLists.txt changes.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLP_BUILD_TESTS=OFF -DLP_BUILD_BENCH=OFF
fi
cmake --build "$build" --target lastpiece -j"$(nproc)"
exec "$build/app/lastpiece" "$@"
