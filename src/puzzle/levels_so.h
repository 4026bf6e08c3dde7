#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/localization/localized_string.h"
#include "engine/render2d/sprite.h"
#include "puzzle/difficult.h"
#include "puzzle/puzzle_so.h"

namespace lastpiece {

// A difficulty set: its puzzles in play order (a puzzle's position is its number).
class LevelsSO : public engine::DataAsset {
 public:
  explicit LevelsSO(std::string name = "LevelsSO")
      : engine::DataAsset(name), _objectName(std::move(name)) {}

  // The shared current set takes the chosen one's name, difficulty, display name, icon and
  // puzzles; the puzzles are the same assets, not copies.
  void CopyFrom(const LevelsSO& other);

  // Starts as the registered name; the current set takes the chosen set's.
  const std::string& objectName() const { return _objectName; }

  Difficult difficult = Difficult::Easy;
  engine::LocalizedString stringReference;
  engine::SpritePtr icon;
  std::vector<PuzzleSO*> puzzles;

 private:
  std::string _objectName;
};

}  // namespace lastpiece
