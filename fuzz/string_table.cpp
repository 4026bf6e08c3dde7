// fuzz-seeds: content/strings/*.json
#include "engine/localization/string_tables.h"
#include "fuzz_input.h"

// The arguments "en" and "fuzz" stay fixed, so differences between runs come from the table text
// alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lastpiece::fuzz::ReadOrRefuse<engine::LocalizationError>(
      [&] { engine::StringTables::Parse(lastpiece::fuzz::Text(data, size), "en", "fuzz"); });
  return 0;
}
