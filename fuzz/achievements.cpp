// fuzz-seeds: content/achievements.json
#include "fuzz_input.h"
#include "progress/achievement_content.h"
#include "puzzle/content_error.h"

// The parsed result is dropped: an input passes whether ParseAchievements accepts it or refuses it
// with ContentError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lastpiece::fuzz::ReadOrRefuse<lastpiece::ContentError>(
      [&] { lastpiece::ParseAchievements(lastpiece::fuzz::Text(data, size), "fuzz"); });
  return 0;
}
