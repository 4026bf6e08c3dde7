#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/core/time.h"
#include "engine/gameservice/local_game_service.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/scoped_env.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"
#include "progress/save_system.h"
#include "puzzle/puzzle_instance.h"

namespace lastpiece::testing {
namespace {

using engine::storage_testing::ReadText;

// Two players' machines, each with a HOME of its own, signed in to one saved-games folder.
class CloudMirrorTest : public E2eTest {
 protected:
  void TearDown() override {
    E2eTest::TearDown();
    engine::GameService::Install(nullptr);
  }

  // Starts the game as the app does on the machine whose HOME is `home`, signed in to the
  // shared saved-games folder, and waits for the sign-in and the cloud downloads to end.
  bool StartOn(const std::filesystem::path& home, const LaunchChoice& launch) {
    xdgDataHome_.reset();
    home_.reset();
    home_.emplace("HOME", home.c_str());
    xdgDataHome_.emplace("XDG_DATA_HOME", nullptr);
    engine::GameService::Install(std::make_unique<engine::LocalGameService>(savedGames()));
    dataPath = DataFolderOf(home);
    if (!Launch(launch)) return false;
    return RunUntil(
        [] {
          return engine::GameService::Current().IsAuthenticated() &&
                 !Shared(keys::isLoggingIn).Value() && !Shared(keys::loadingSave).Value();
        },
        5);
  }

  static std::filesystem::path DataFolderOf(const std::filesystem::path& home) {
    return engine::DataFolder::Resolve(nullptr, home.c_str()).value();
  }
  std::filesystem::path savedGames() const { return machines.path() / "saved-games"; }
  static std::filesystem::path SaveFileOf(const std::filesystem::path& home) {
    return DataFolderOf(home) / std::string(engine::SaveStore::kDefaultFileName);
  }

  // The bytes of the current cloud saved game ("" when it has never been written).
  std::string CloudCopy() const {
    const std::filesystem::path folder =
        savedGames() / std::string(engine::SaveStore::kDefaultFileName);
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
      if (entry.path().extension() != ".savedgame") continue;
      const std::string contents = ReadText(entry.path());
      return contents.substr(contents.find('\n') + 1);
    }
    return {};
  }

  static bool Solved(const std::filesystem::path& saveFile, const std::string& guid) {
    try {
      const engine::SaveStore store(saveFile.parent_path(), saveFile.filename().string());
      return store.Load<PuzzleInstance>(guid, PuzzleInstance{}).solved;
    } catch (const engine::SaveStoreError&) {
      return false;
    }
  }

  engine::storage_testing::TempFolder machines;
  const std::filesystem::path first = machines.path() / "first";
  const std::filesystem::path second = machines.path() / "second";

 private:
  std::optional<engine::env_testing::ScopedEnv> home_;
  std::optional<engine::env_testing::ScopedEnv> xdgDataHome_;
};

TEST_F(CloudMirrorTest, ASolveReachesTheCloudAndASecondMachineTakesItOverAtItsNextStart) {
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  ASSERT_FALSE(easy.puzzles.empty());
  const std::string guid = easy.puzzles[0].guid;
  const std::vector<Move> solution = Solution(easy.puzzles[0]);
  ASSERT_FALSE(solution.empty());

  ASSERT_TRUE(StartOn(first, {Difficult::Easy, 0}));
  std::optional<float> lastUploadRequest;
  Shared(keys::saveToCloud).AddListener([&] { lastUploadRequest = engine::Time::time(); });
  Play(solution);
  const auto mirrored = [&] {
    return Solved(SaveFileOf(first), guid) && CloudCopy() == ReadText(SaveFileOf(first));
  };
  ASSERT_TRUE(RunUntil(mirrored, 10)) << "the solve never reached the saved-games folder";
  ASSERT_TRUE(lastUploadRequest);
  // The upload waits 1 s after the request, then opens and commits in the next frames.
  EXPECT_LE(engine::Time::time() - *lastUploadRequest, 1.2f);

  ASSERT_FALSE(Solved(SaveFileOf(second), guid));
  ASSERT_TRUE(StartOn(second, {Difficult::Easy, 1}));
  EXPECT_TRUE(Solved(SaveFileOf(second), guid));
  EXPECT_TRUE(Loader()->currentPuzzleInstance() != nullptr);
}

}  // namespace
}  // namespace lastpiece::testing
