/*
 * Copies a set field by field, leaving the base DataAsset and its registered name untouched.
 */
#include "puzzle/levels_so.h"

namespace lastpiece {

void LevelsSO::CopyFrom(const LevelsSO& other) {
  _objectName = other._objectName;
  difficult = other.difficult;
  stringReference = other.stringReference;
  icon = other.icon;
  puzzles = other.puzzles;
}

}  // namespace lastpiece
