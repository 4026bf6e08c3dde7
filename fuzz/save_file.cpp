// fuzz-seeds: fuzz/seeds/SaveFile.es3
#include <string>

#include "engine/storage/save_file_format.h"
#include "engine/storage/typed_value.h"
#include "fuzz_input.h"
#include "puzzle/puzzle_instance.h"

// The save store's file parser and its entry readers: a damaged or hostile save file is refused
// with SaveStoreError or reads as entries whose values are refused one by one, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lastpiece::fuzz::ReadOrRefuse<engine::SaveStoreError>([&] {
    const nlohmann::json entries =
        engine::DecodeSaveFile(lastpiece::fuzz::Text(data, size), "fuzz");
    for (const auto& [key, entry] : entries.items()) {
      (void)engine::DecodeEntry<bool>(entry);
      (void)engine::DecodeEntry<int>(entry);
      (void)engine::DecodeEntry<float>(entry);
      (void)engine::DecodeEntry<std::string>(entry);
      (void)engine::DecodeEntry<lastpiece::PuzzleInstance>(entry);
    }
  });
  return 0;
}
