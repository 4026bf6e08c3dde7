#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/storage/save_store.h"

namespace lastpiece {

// Puts a cloud copy of the save file in place of the local one, and only a copy that is known
// good: one at most 1 MiB that the save store can read. The new file is written atomically over
// the old one before the legacy local file goes, so a failure at any step leaves the player's
// progress in place. Refusals and failures are posted as diagnostic messages.
class CloudCopyTakeOver {
 public:
  static constexpr std::size_t kMaxCopyBytes = 1024 * 1024;
  using Post = std::function<void(const std::string&)>;

  // The save file is `store`'s default file; the legacy one is a file of the same folder.
  CloudCopyTakeOver(engine::SaveStore& store, std::string oldSaveFileName, Post post);

  // A copy of the legacy saved game; true when it became the local save file.
  bool TakeOverLegacy(std::span<const std::uint8_t> bytes) const;
  // A copy of the current saved game; true when it became the local save file.
  bool TakeOverCurrent(std::span<const std::uint8_t> bytes) const;

 private:
  bool Accepted(std::span<const std::uint8_t> bytes) const;
  bool Replace(std::span<const std::uint8_t> bytes) const;

  engine::SaveStore& store_;
  std::string oldSaveFileName_;
  Post post_;
};

}  // namespace lastpiece
