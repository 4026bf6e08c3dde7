// fuzz-seeds: @build/seeds/*.png
// fuzz-options: -max_len=65536
#include "engine/gfx/png_file.h"
#include "fuzz_input.h"

// A refusal is a result, not an exception: only a crash or a sanitizer report is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::DecodePng(lastpiece::fuzz::Bytes(data, size), "fuzz");
  return 0;
}
