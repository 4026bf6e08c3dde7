#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "engine/core/find.h"
#include "engine/localization/localization_settings.h"
#include "game/scoped_env.h"
#include "game_ui/game_view_controller.h"
#include "progress/language_manager.h"

extern char** environ;

namespace lastpiece::testing {
namespace {

// The game executable run to its end with the given environment and arguments; its exit status,
// or -1 when it could not be run or did not exit by itself.
int RunExecutable(const std::vector<std::string>& environment,
                  const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {LP_GAME_EXECUTABLE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> env = environment;
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The welcome window while it is open, else null.
engine::GameObject* WelcomeWindow() {
  GameViewController* view = engine::FindObjectOfType<GameViewController>();
  engine::GameObject* window = view ? view->_welcomeWindowGO : nullptr;
  return window && window->activeInHierarchy() ? window : nullptr;
}

engine::GameObject* Descendant(engine::Transform& root, const std::string& name) {
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform* child = root.GetChild(i);
    if (child->gameObject()->name() == name) return child->gameObject();
    if (engine::GameObject* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

using RestartTest = E2eTest;

// A first play in a fresh data folder solves Easy #1 with the pointer and picks Spanish; the
// real executable then runs on the same folder with another system language; a third start
// finds the puzzle solved, the language kept and no welcome window.
TEST_F(RestartTest, ProgressAndSettingsSurviveRestartsOfTheGame) {
  const std::filesystem::path dataHome = dataFolder.path() / "data";
  dataPath = dataHome / "lastpiece";
  std::filesystem::create_directories(dataPath);
  const PuzzleSetDefinition easy = Set(Difficult::Easy);
  const std::vector<Move> solution = Solution(easy.puzzles[0]);
  ASSERT_FALSE(solution.empty());
  ScopedEnv english("LANGUAGE", "en");

  ASSERT_TRUE(Launch({Difficult::Easy, 0}, Start::AsStored));
  ASSERT_TRUE(RunUntil([] { return WelcomeWindow() != nullptr; }, 3)) << "a first play";
  engine::GameObject* play = Descendant(WelcomeWindow()->transform(), "Play");
  ASSERT_NE(play, nullptr);
  Tap(*play);
  ASSERT_TRUE(RunUntil([] { return WelcomeWindow() == nullptr; }, 2));
  Play(solution);
  ASSERT_TRUE(RunUntil([] { return NextButton() != nullptr; }, 10));
  EXPECT_GT(Shared(keys::coinAmount).Value(), 0);
  LanguageManager::ChangeLocale(Locales::Spanish);  // as the language window does
  runtime->Frames(5);
  runtime.reset();

  engine::SaveStore store(dataPath);
  const std::string guid = easy.puzzles[0].guid;
  ASSERT_TRUE(store.Load<PuzzleInstance>(guid, {}).solved);
  EXPECT_FALSE(store.Load<bool>(SaveSystem::kIsFirstTimePlayingKey, true));
  EXPECT_EQ(store.Load<int>(SaveSystem::kLocaleKey, -1), 2);

  // The real game, started on the solved puzzle under a Portuguese system: the stored language
  // wins, and nothing of the progress is lost.
  const std::vector<std::string> environment = {
      "HOME=" + dataFolder.path().string(), "XDG_DATA_HOME=" + dataHome.string(),
      "LANG=pt_BR.UTF-8", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  ASSERT_EQ(RunExecutable(environment, {"--headless", "--frames", "240", "--puzzle", "1"}), 0);
  EXPECT_EQ(store.Load<int>(SaveSystem::kLocaleKey, -1), 2);
  EXPECT_TRUE(store.Load<PuzzleInstance>(guid, {}).solved);

  ASSERT_TRUE(Launch({Difficult::Easy, 0}, Start::AsStored));
  EXPECT_TRUE(Shared(keys::isCurrentLevelAlreadySolved).Value());
  EXPECT_EQ(LoadedGuid(), guid);
  EXPECT_EQ(LanguageManager::currentLocale, Locales::Spanish);
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), "es");
  runtime->Seconds(2);
  EXPECT_EQ(WelcomeWindow(), nullptr);
}

}  // namespace
}  // namespace lastpiece::testing
