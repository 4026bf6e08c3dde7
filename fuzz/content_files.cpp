// The content readers that take a file: each input is written to one and read by all of them.
// fuzz-seeds: content/quotes.json content/online.json content/save.json content/locale_library.json
#include "engine/assets/asset_registry.h"
#include "fuzz_input.h"
#include "progress/save_configuration.h"
#include "puzzle/content_error.h"
#include "run_folder.h"
#include "services/probe_settings.h"
#include "shell/link_settings.h"
#include "shell/locale_library_content.h"
#include "shell/quote_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using lastpiece::ContentError;
  using lastpiece::fuzz::ReadOrRefuse;
  const std::filesystem::path file = lastpiece::fuzz::Folder() / "content.json";
  lastpiece::fuzz::WriteFile(file, lastpiece::fuzz::Text(data, size));
  ReadOrRefuse<ContentError>([&] { lastpiece::LoadQuoteList(file); });
  ReadOrRefuse<ContentError>([&] { lastpiece::LoadProbeSettings(file); });
  ReadOrRefuse<ContentError>([&] { lastpiece::LoadLinkSettings(file); });
  ReadOrRefuse<ContentError>([&] { lastpiece::ReadSaveConfiguration(file); });
  ReadOrRefuse<ContentError>([&] {
    engine::AssetRegistry registry;
    lastpiece::LoadLocaleLibrary(registry, file);
  });
  return 0;
}
