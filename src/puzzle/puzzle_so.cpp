/*
 * Supplies a puzzle's guid, on request or when enabled without one.
 */
#include "puzzle/puzzle_so.h"

#include "engine/log/log.h"
#include "engine/platform/guid.h"

namespace lastpiece {

void PuzzleSO::NewGuid() {
  guid = engine::NewGuid();
  engine::Log::Info("GUID updated on " + name());
}

void PuzzleSO::OnEnable() {
  // A guid assigned before enabling is kept.
  if (guid == kGuidNotSet) guid = engine::NewGuid();
}

}  // namespace lastpiece
