#pragma once

namespace lastpiece {

class GameStatsManager;

struct GameContent;

// The kept statistics manager of the manager screen, wired to the shared assets and to the
// progress model's store. Built before the save system, whose load at creation ends with the
// statistics load.
GameStatsManager* BuildGameStatsManagerObject(const GameContent& content);

}  // namespace lastpiece
