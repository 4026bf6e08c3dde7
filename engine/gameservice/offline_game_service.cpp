/*
 * Answers for the game when no real service is installed. Each override returns a closure with a
 * fixed failure and the default delay of 0, so the refusal still travels through the base class's
 * queue and reaches the callback in a later frame, just as a real answer would.
 */
#include "engine/gameservice/offline_game_service.h"

namespace engine {
namespace {

constexpr SavedGameRequestStatus kSignedOut = SavedGameRequestStatus::AuthenticationError;

}  // namespace

GameService::Answer<bool> OfflineGameService::SignIn() {
  return {[] { return false; }};
}

GameService::Answer<bool> OfflineGameService::Report(const std::string&, double) {
  return {[] { return false; }};
}

GameService::Answer<std::vector<ServiceAchievement>> OfflineGameService::Achievements() {
  return {[] { return std::vector<ServiceAchievement>{}; }};
}

GameService::Answer<GameService::StatusAndMetadata> OfflineGameService::Open(
    const std::string& name, DataSource, ConflictResolutionStrategy) {
  // The name is captured by value for the later delivery, and comes back in the metadata so the
  // caller can tell which open was refused.
  return {[name] {
    SavedGameMetadata metadata;
    metadata.filename = name;
    return StatusAndMetadata{kSignedOut, metadata};
  }};
}

GameService::Answer<GameService::StatusAndBytes> OfflineGameService::Read(
    const SavedGameMetadata&) {
  return {[] { return StatusAndBytes{kSignedOut, {}}; }};
}

GameService::Answer<GameService::StatusAndMetadata> OfflineGameService::Commit(
    const SavedGameMetadata& metadata, const SavedGameMetadataUpdate&, SavedGameBytes) {
  return {[metadata] { return StatusAndMetadata{kSignedOut, metadata}; }};
}

GameService::Answer<bool> OfflineGameService::Remove(const SavedGameMetadata&) {
  return {[] { return false; }};
}

}  // namespace engine
