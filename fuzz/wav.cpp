// fuzz-seeds: @build/share/lastpiece/sounds/*.wav
// fuzz-options: -max_len=16384
#include "engine/audio/wav_reader.h"
#include "fuzz_input.h"

// A refusal is a result, not an exception: only a crash or a sanitizer report is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::ReadWav("fuzz", lastpiece::fuzz::Bytes(data, size));
  return 0;
}
