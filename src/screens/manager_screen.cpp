#include "screens/manager_screen.h"

#include "engine/assets/game_event_t.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"
#include "foundation/shared_keys.h"
#include "puzzle/level_loader.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/manager_screen_audio.h"
#include "screens/manager_screen_cloud.h"
#include "screens/manager_screen_save.h"

namespace lastpiece {
namespace {

// Nothing to show before the game yet, so the way to it is short.
constexpr float kLaunchWipeSeconds = 0.5f;

// Asks the loader for the chosen puzzle on the first frame, after the loader's own start.
class LaunchPuzzle : public engine::Behaviour {
 public:
  engine::IntGameEvent* _loadLevelEvent = nullptr;
  int _puzzleIndex = 0;

 protected:
  void Start() override { Raise(_loadLevelEvent, _puzzleIndex); }
};

}  // namespace

void BuildManagerScreen(const LaunchChoice& launch) {
  BuildAudioManagerObject();
  BuildMainCamera({0, 0, -10}, 5);
  const GameContent& content = LoadGameContent();
  content.currentLevels->CopyFrom(content.Set(launch.set));
  BuildSaveObjects(content);
  BuildPlayCloudDataManagerObject(content);
  LevelLoader* loader = BuildLevelLoaderObject(content, true);
  loader->_wipeDuration = kLaunchWipeSeconds;
  auto* launcher = engine::GameObject::Create("Launch")->AddComponent<LaunchPuzzle>();
  launcher->_loadLevelEvent = &Shared(keys::loadLevelEvent);
  launcher->_puzzleIndex = launch.puzzleIndex;
}

}  // namespace lastpiece
