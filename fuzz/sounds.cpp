// fuzz-seeds: content/sounds.json
#include "audio/sound_content.h"
#include "fuzz_input.h"
#include "puzzle/content_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lastpiece::fuzz::ReadOrRefuse<lastpiece::ContentError>(
      [&] { lastpiece::ParseSoundCatalogue(lastpiece::fuzz::Text(data, size), "fuzz"); });
  // Zero is returned after a refusal too, so libFuzzer may keep a refused input in its corpus.
  return 0;
}
