// fuzz-seeds: content/tuning.json
#include "puzzle/tuning.h"

#include "fuzz_input.h"
#include "puzzle/content_error.h"

// Checks that ParseTuning either returns or throws ContentError; the values it reads are not
// looked at.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lastpiece::fuzz::ReadOrRefuse<lastpiece::ContentError>(
      [&] { lastpiece::ParseTuning(lastpiece::fuzz::Text(data, size), "fuzz"); });
  return 0;
}
