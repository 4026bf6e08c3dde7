#pragma once

#include <memory>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/core/template.h"
#include "puzzle/difficult.h"

namespace lastpiece {

// One puzzle: its identity (the key of its stored progress) and the layout the level loader
// instantiates.
class PuzzleSO : public engine::DataAsset {
 public:
  static constexpr const char* kGuidNotSet = "guid not set";

  explicit PuzzleSO(std::string name = "PuzzleSO") : engine::DataAsset(std::move(name)) {}

  // Always replaces the guid with a new one.
  void NewGuid();

  std::string guid = kGuidNotSet;
  Difficult difficult = Difficult::Easy;  // as authored; play reads it from the set
  std::unique_ptr<engine::Template> puzzle;

 protected:
  void OnEnable() override;
};

}  // namespace lastpiece
