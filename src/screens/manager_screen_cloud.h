#pragma once

namespace lastpiece {

class PlayCloudDataManager;

// The legacy save file, local and in the cloud; the current one is the save store's default file.
inline constexpr const char* kOldSaveFileName = "SaveFile.sav";

// The kept sign-in and cloud manager of the manager screen, wired to the shared assets.
PlayCloudDataManager* BuildPlayCloudDataManagerObject();

}  // namespace lastpiece
