/*
 * Sets up the first screen in an order that matters: the status overlay, then audio, camera and
 * content, then the objects that need the content, and last the intro with the component that
 * starts its loading. The objects talk to each other through shared events and variables, so few
 * pointers are passed between them. A launch choice changes the current levels, the loader and the
 * first scene to load.
 */
#include "screens/manager_screen.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "foundation/optional_wiring.h"
#include "foundation/shared_keys.h"
#include "puzzle/level_loader.h"
#include "puzzle/scene_indexes.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/intro_screen.h"
#include "screens/manager_screen_audio.h"
#include "screens/manager_screen_cloud.h"
#include "screens/manager_screen_save.h"
#include "screens/manager_screen_services.h"
#include "services/internet_connection_checker.h"
#include "shell/intro_scene_controller.h"

namespace lastpiece {
namespace {

// The screen's binding that starts the intro's loading on the first frame: the start screen, or
// the game screen when a puzzle was chosen at launch.
class StartLoading : public engine::Behaviour {
 public:
  IntroSceneController* _intro = nullptr;
  engine::IntGameEvent* _startLoadingScene = nullptr;
  bool _toGame = false;

 protected:
  // Runs once the whole screen has been built, so the loader and the intro exist by the time
  // loading is asked for. A chosen puzzle goes out as a scene index on the shared event; otherwise
  // the intro starts the loading itself, and without an intro nothing happens.
  void Start() override {
    if (_toGame) {
      Raise(_startLoadingScene, SceneIndex(SceneIndexes::GAME_SCREEN));
    } else if (_intro) {
      _intro->LoadStart();
    }
  }
};

void BuildConnectivityChecker(const ProbeSettings& probe) {
  engine::GameObject* go = engine::GameObject::Create("InternetConnectionChecker", nullptr, false);
  auto* checker = go->AddComponent<InternetConnectionChecker>();
  checker->_probeAddress = probe.address;
  checker->_probeTimeoutInSeconds = probe.timeoutSeconds;
  go->SetActive(true);
}

}  // namespace

void BuildManagerScreen(const std::optional<LaunchChoice>& launch) {
  // First, so the banners catch the messages of every later object's start.
  BuildStatusOverlay(kShowDiagnosticBanners);
  BuildAudioManagerObject();
  BuildMainCamera({0, 0, -10}, 5);
  const GameContent& content = LoadGameContent();
  BuildConnectivityChecker(content.probe);
  BuildSaveObjects(content);
  BuildPlayCloudDataManagerObject(content);
  BuildNotificationManagerObject();
  BuildInAppUpdateManagerObject();
  LevelLoader* loader = BuildLevelLoaderObject(content, true);
  // The loader is built but has not started yet, so switching off its index reset here still takes
  // effect and the chosen index is kept. The index counts from 0 within the copied set: 4 means
  // its fifth puzzle.
  if (launch) {
    content.currentLevels->CopyFrom(content.Set(launch->set));
    loader->_resetCurrentLevelIndexOnStart = false;
    Shared(keys::currentLevelIndex).SetValue(launch->puzzleIndex);
  }
  IntroSceneController* intro = BuildIntro(content);
  auto* binding = engine::GameObject::Create("StartLoading")->AddComponent<StartLoading>();
  // The object is already active, but these fields are read only in Start, so filling them in now
  // is early enough.
  binding->_intro = intro;
  binding->_startLoadingScene = &Shared(keys::startLoadingScene);
  binding->_toGame = launch.has_value();
}

}  // namespace lastpiece
