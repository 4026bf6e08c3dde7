#include "progress/cloud_copy_take_over.h"

#include <optional>
#include <utility>

#include "engine/storage/save_store.h"
#include "foundation/utils.h"

namespace lastpiece {
namespace {

constexpr const char* kKept = "; the local save file is kept";

}  // namespace

CloudCopyTakeOver::CloudCopyTakeOver(std::filesystem::path folder, std::string saveFileName,
                                     std::string oldSaveFileName, Post post)
    : folder_(std::move(folder)),
      saveFileName_(std::move(saveFileName)),
      oldSaveFileName_(std::move(oldSaveFileName)),
      post_(std::move(post)) {}

bool CloudCopyTakeOver::TakeOverLegacy(std::span<const std::uint8_t> bytes) const {
  if (!Accepted(bytes) || !Replace(bytes)) return false;
  post_("Cloud data successfully loaded");
  return true;
}

bool CloudCopyTakeOver::TakeOverCurrent(std::span<const std::uint8_t> bytes) const {
  post_("Cloud data size: " + Utils::GetSizeInMemory(static_cast<long>(bytes.size())));
  if (!Accepted(bytes) || !Replace(bytes)) return false;
  post_("Cloud data successfully loaded");
  return true;
}

bool CloudCopyTakeOver::Accepted(std::span<const std::uint8_t> bytes) const {
  if (bytes.size() > kMaxCopyBytes) {
    post_("Cloud data refused: " + Utils::GetSizeInMemory(static_cast<long>(bytes.size())) +
          " is more than 1 MiB" + kKept);
    return false;
  }
  try {
    engine::SaveStore::CheckReadable(bytes);
  } catch (const engine::SaveStoreError& error) {
    post_(std::string("Cloud data refused: the save store cannot read it (") + error.what() + ")" +
          kKept);
    return false;
  }
  return true;
}

bool CloudCopyTakeOver::Replace(std::span<const std::uint8_t> bytes) const {
  std::optional<engine::SaveStore> store;
  try {
    // The save file is the store's default file: its raw write replaces it in one step.
    store.emplace(folder_, saveFileName_);
    store->SaveRawBytes(bytes);
  } catch (const engine::SaveStoreError& error) {
    post_(std::string("Cloud data could not be written (") + error.what() + ")" + kKept);
    return false;
  }
  if (oldSaveFileName_.empty() || oldSaveFileName_ == saveFileName_) return true;
  try {
    if (store->FileExists(oldSaveFileName_)) store->DeleteFile(oldSaveFileName_);
  } catch (const engine::SaveStoreError& error) {
    post_(std::string("The legacy save file stays: ") + error.what());
  }
  return true;
}

}  // namespace lastpiece
