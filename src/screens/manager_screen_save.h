#pragma once

#include <filesystem>
#include <memory>

#include "engine/storage/save_store.h"
#include "progress/save_system.h"
#include "screens/game_content.h"

namespace lastpiece {

// Where the manager screen's save objects keep progress; empty fields take the game's own.
struct SaveObjectsSetup {
  std::filesystem::path configuration;       // empty: content/save.json
  std::shared_ptr<engine::SaveStore> store;  // empty: the save file in the data folder
};

// The manager screen's localization manager "[LanguageManager]", the kept statistics and
// achievements managers and the kept "SaveSystem", which loads everything (the statistics and
// achievement states included) at creation and also saves on the game-data channel; the progress
// model stores its theme choice in the same store. Without a usable data folder or configuration
// the error is logged and the game runs on defaults without keeping anything.
SaveSystem* BuildSaveObjects(const GameContent& content, const SaveObjectsSetup& setup = {});

}  // namespace lastpiece
