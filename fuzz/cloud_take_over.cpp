// Arbitrary cloud bytes through the take-over of the save file: nothing crashes, and the local
// file is only ever replaced by bytes the save store can read, exactly as they came.
// fuzz-seeds: fuzz/seeds/cloud_copy.es3
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "engine/storage/save_store.h"
#include "progress/cloud_copy_take_over.h"
#include "run_folder.h"

namespace {

constexpr const char* kSaveName = "SaveFile.es3";
constexpr const char* kOldName = "SaveFile.sav";
const std::string kLocal = R"({"locale": {"type": "int", "value": 1}})";

using lastpiece::fuzz::Folder;

void Write(const std::filesystem::path& path, const std::string& text) {
  lastpiece::fuzz::WriteFile(path, text);
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Readable(std::span<const std::uint8_t> bytes) {
  try {
    engine::SaveStore::CheckReadable(bytes);
    return true;
  } catch (const engine::SaveStoreError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string incoming(reinterpret_cast<const char*>(data), size);
  engine::SaveStore store(Folder(), kSaveName);
  const lastpiece::CloudCopyTakeOver takeOver(store, kOldName, [](const std::string&) {});
  for (const bool legacy : {false, true}) {
    Write(Folder() / kSaveName, kLocal);
    Write(Folder() / kOldName, "older build");
    const bool taken = legacy ? takeOver.TakeOverLegacy(bytes) : takeOver.TakeOverCurrent(bytes);
    const std::string local = Read(Folder() / kSaveName);
    if (taken) {
      if (local != incoming || !Readable(bytes)) std::abort();
      if (size > lastpiece::CloudCopyTakeOver::kMaxCopyBytes) std::abort();
      // What the game then reads from it must not crash either.
      try {
        (void)store.Load("locale", -1);
        (void)store.Load("showTimer", true);
        (void)store.Load("lastSolvedLevelEasy", 0);
      } catch (const engine::SaveStoreError&) {
      }
    } else if (local != kLocal || Read(Folder() / kOldName) != "older build") {
      std::abort();
    }
  }
  return 0;
}
