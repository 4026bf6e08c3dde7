// fuzz-seeds: content/locales.json
#include "engine/localization/string_tables.h"
#include "fuzz_input.h"

// The bytes reach ParseLocaleList unchanged; a list it accepts and a LocalizationError both count
// as handled.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lastpiece::fuzz::ReadOrRefuse<engine::LocalizationError>(
      [&] { engine::ParseLocaleList(lastpiece::fuzz::Text(data, size), "fuzz"); });
  return 0;
}
