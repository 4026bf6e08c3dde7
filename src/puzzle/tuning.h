#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "puzzle/difficult.h"

namespace lastpiece {

// One value for each difficulty.
template <class T>
struct PerDifficulty {
  T easy{};
  T intermediate{};
  T advanced{};
  T expert{};

  const T& For(Difficult difficult) const {
    return *ForDifficult<const T*>(difficult, {&easy, &intermediate, &advanced, &expert}, &expert);
  }
};

// Numbers the game is balanced with, from content/tuning.json.
struct Tuning {
  float tileSize = 1;  // world units per board cell
  PerDifficulty<float> timerSeconds;
  PerDifficulty<int> completionPoints;
  PerDifficulty<int> maxTimePoints;
  // Optional in the file.
  float minDropDistance = 0.5f;       // world units a release may miss a target by, per axis
  int lowSecondsTimeStartBlink = 10;  // the countdown turns to its low-time look at this
};

// Throw ContentError naming the file (or source) and the fault.
Tuning LoadTuning(const std::filesystem::path& file);
Tuning ParseTuning(std::string_view json, const std::string& source);

}  // namespace lastpiece
