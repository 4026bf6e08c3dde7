/*
 * Checks a downloaded save and writes it over the store's default file, then removes the legacy
 * file. Both entry points run the same two steps, Accepted and then Replace, and a false from
 * either ends the attempt.
 */
#include "progress/cloud_copy_take_over.h"

#include <utility>

#include "engine/storage/save_store.h"
#include "foundation/utils.h"

namespace lastpiece {
namespace {

constexpr const char* kKept = "; the local save file is kept";

}  // namespace

// The store is held by reference, so it must outlive this object.
CloudCopyTakeOver::CloudCopyTakeOver(engine::SaveStore& store, std::string oldSaveFileName,
                                     Post post)
    : store_(store), oldSaveFileName_(std::move(oldSaveFileName)), post_(std::move(post)) {}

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
  // The size test comes before the store parses anything. A copy of exactly 1,048,576 bytes
  // passes; one byte more is refused.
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
  try {
    // The store's raw write replaces its default file in one step.
    store_.SaveRawBytes(bytes);
  } catch (const engine::SaveStoreError& error) {
    post_(std::string("Cloud data could not be written (") + error.what() + ")" + kKept);
    return false;
  }
  // When both names are equal, deleting the legacy file would remove the copy just written.
  if (oldSaveFileName_.empty() || oldSaveFileName_ == store_.DefaultFileName()) return true;
  try {
    if (store_.FileExists(oldSaveFileName_)) store_.DeleteFile(oldSaveFileName_);
  } catch (const engine::SaveStoreError& error) {
    // The new save is already in place here, so a failed deletion is only reported and the result
    // stays true.
    post_(std::string("The legacy save file stays: ") + error.what());
  }
  return true;
}

}  // namespace lastpiece
