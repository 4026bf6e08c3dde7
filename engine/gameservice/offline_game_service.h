/*
 * Declares the fallback service that GameService::Current creates when nothing is installed and
 * that Install uses in place of null. It holds no state of its own, and its overrides are
 * protected, so callers reach them through the public methods of GameService, which add the
 * queueing and the callbacks.
 */
#pragma once

#include "engine/gameservice/game_service.h"

namespace engine {

// No service at all: sign-in fails, every other call fails as signed out.
class OfflineGameService : public GameService {
 public:
  OfflineGameService() : GameService(kDefaultTimeoutSeconds) {}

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
};

}  // namespace engine
