#pragma once

namespace lastpiece {

class PlayCloudDataManager;

struct GameContent;

// The kept sign-in and cloud manager of the manager screen, wired to the shared assets and to the
// save system's store (built before it, with the save file names).
PlayCloudDataManager* BuildPlayCloudDataManagerObject(const GameContent& content);

}  // namespace lastpiece
