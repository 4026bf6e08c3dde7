#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/game_event_t.h"
#include "puzzle/difficult.h"

namespace lastpiece {

// Progress on one puzzle, stored in the save store under its guid.
struct PuzzleInstance {
  std::string puzzleGuid;
  Difficult difficult = Difficult::Easy;
  std::int32_t number = 0;  // position in its set
  bool solved = false;
  bool usedHint = false;  // never cleared once set
  float elapsedTime = 0;  // seconds; the solve time once solved

  bool operator==(const PuzzleInstance&) const = default;
};

// Records are shared so that a holder keeps a valid one after the model rebuilds its lists.
using PuzzleInstanceList = std::vector<std::shared_ptr<PuzzleInstance>>;

// Every field is required: a stored record missing one, or of the wrong type, cannot be read.
void to_json(nlohmann::json& json, const PuzzleInstance& record);
void from_json(const nlohmann::json& json, PuzzleInstance& record);

// Listeners receive the progress model's own record, by reference.
class PuzzleInstanceGameEvent : public engine::GameEventT<PuzzleInstance> {
 public:
  using engine::GameEventT<PuzzleInstance>::GameEventT;
};

}  // namespace lastpiece
