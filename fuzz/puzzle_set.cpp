// fuzz-seeds: content/puzzles/*.json
#include "fuzz_input.h"
#include "puzzle/content_error.h"
#include "puzzle/puzzle_content.h"

// Only the puzzle text varies between inputs; a ContentError ends the run as normally as a parsed
// set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lastpiece::fuzz::ReadOrRefuse<lastpiece::ContentError>(
      [&] { lastpiece::ParsePuzzleSet(lastpiece::fuzz::Text(data, size), "fuzz"); });
  return 0;
}
