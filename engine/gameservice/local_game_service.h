#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gameservice/game_service.h"
#include "engine/gameservice/saved_game_folder.h"

namespace engine {

// The desktop's game service: the player is whoever can reach the folder, so sign-in succeeds
// when a folder is set and can be made. Saved games are kept by SavedGameFolder, achievements in
// one file of the same folder. Each call does its work when its answer is delivered, in the
// next frame, in the order the calls were made.
class LocalGameService : public GameService {
 public:
  static constexpr const char* kAchievementsFileName = ".achievements.json";
  // The default folder is named after the app's data folder, with this after it.
  static constexpr const char* kDefaultFolderSuffix = "-saved-games";

  // An empty folder: sign-in fails.
  explicit LocalGameService(std::filesystem::path folder,
                            double timeoutSeconds = kDefaultTimeoutSeconds);

  // The folder beside the data folder ("<app>-saved-games"); empty when there is no data folder.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& folder() const { return savedGames_.folder(); }

  // The achievements the game declares at the service, in its order. Once declared, a report
  // for another id is refused and the list holds every declared one, completed or not; with
  // none declared every id is taken and the list holds those reported.
  void DeclareAchievements(std::vector<std::string> ids) { declared_ = std::move(ids); }

 protected:
  Answer<bool> SignIn() override;
  Answer<bool> Report(const std::string& achievementId, double percent) override;
  Answer<std::vector<ServiceAchievement>> Achievements() override;
  Answer<StatusAndMetadata> Open(const std::string& name, DataSource source,
                                 ConflictResolutionStrategy strategy) override;
  Answer<StatusAndBytes> Read(const SavedGameMetadata& metadata) override;
  Answer<StatusAndMetadata> Commit(const SavedGameMetadata& metadata,
                                   const SavedGameMetadataUpdate& update,
                                   SavedGameBytes bytes) override;
  Answer<bool> Remove(const SavedGameMetadata& metadata) override;

 private:
  bool Declared(const std::string& id) const;

  SavedGameFolder savedGames_;
  std::vector<std::string> declared_;
};

}  // namespace engine
