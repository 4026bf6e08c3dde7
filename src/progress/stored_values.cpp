/*
 * Writes a batch to the save store and turns a missing store or a std::exception into a logged
 * false, so a failed save does not interrupt the caller.
 */
#include "progress/stored_values.h"

namespace lastpiece {

bool StoreAll(engine::SaveStore* store, const engine::SaveStore::Batch& batch,
              std::string_view owner, std::string_view what) {
  if (!store) {
    engine::Log::Error(std::string(owner) + ": no save store; " + std::string(what) + " not saved");
    return false;
  }
  try {
    store->SaveAll(batch);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(owner) + ": " + std::string(what) +
                       " could not be saved: " + e.what());
    return false;
  }
}

}  // namespace lastpiece
