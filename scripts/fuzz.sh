#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ with clang in build-fuzz/ and runs each for a bounded
# time: scripts/fuzz.sh [seconds per target, default 30]. Each target starts from a corpus kept in
# build-fuzz/corpus/<name> and from the seed files its "// fuzz-seeds:" line names (paths under
# the source folder, or under the build folder when they start with @build/); a
# "// fuzz-options:" line adds libFuzzer options. A crash leaves its input in
# build-fuzz/findings/<name>/ and fails the script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi
build="$root/build-fuzz"
jobs="${LP_JOBS:-6}"

"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DLP_FUZZ=ON -DLP_BUILD_TESTS=OFF \
  -DLP_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"

# The PNG seed is a picture the game itself writes.
mkdir -p "$build/seeds"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$build/app/lastpiece" --frames 2 --screenshot "$build/seeds/first-screen.png" >/dev/null

# The value of a "// <key>:" line of a target's source.
marker() { sed -n "s|^// $2: *||p" "$1" | head -n 1; }

failed=()
shopt -s nullglob
for source in "$root"/fuzz/*.cpp; do
  name="$(basename "$source" .cpp)"
  seeds="$build/seed-files/$name"
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings"
  read -r -a patterns <<<"$(marker "$source" fuzz-seeds)"
  for pattern in "${patterns[@]}"; do
    case "$pattern" in
      @build/*) pattern="$build/${pattern#@build/}" ;;
      *) pattern="$root/$pattern" ;;
    esac
    for file in $pattern; do cp "$file" "$seeds/"; done
  done
  read -r -a options <<<"$(marker "$source" fuzz-options)"
  echo "== fuzz_$name: ${seconds}s, $(ls "$seeds" | wc -l) seed file(s)"
  # Leak checks stay off: SDL keeps a few allocations for the life of the process.
  if ! ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_$name" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
      "${options[@]}" "$corpus" "$seeds" 2>"$build/fuzz_$name.log"; then
    tail -n 40 "$build/fuzz_$name.log" >&2
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units" "$build/fuzz_$name.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
