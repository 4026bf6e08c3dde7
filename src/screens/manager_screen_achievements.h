#pragma once

namespace lastpiece {

class AchievementManager;

struct GameContent;

// The kept achievements manager of the manager screen with the content's achievements, wired to
// the shared assets and the save system's store. Built before the save system, whose load at
// creation ends with the statistics load, which asks for the achievement states.
AchievementManager* BuildAchievementManagerObject(const GameContent& content);

}  // namespace lastpiece
