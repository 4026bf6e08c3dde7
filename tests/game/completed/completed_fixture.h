/*
 * Builds the level-completed screen, a resource manager and a token camera in a headless world,
 * wired to shared variables and events that tests can set and watch. SetUp attaches the logs,
 * makes the templates and calls Start, which builds the world; a test may call Start again for
 * another frame length or screen size. The usual path is then SetSolve, OpenAndPay and stepping
 * the runtime. The template builders note the tokens, flying copies and effects they make, and the
 * logs count the raised events, so a test can follow a payout from outside.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_resource.h"
#include "board/level_completed_info_ui.h"
#include "board/resource_manager.h"
#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace lastpiece {

// Counts the raises of a channel and remembers when the last one came.
struct RaiseLog {
  void Watch(engine::GameEvent& channel) {
    // The listener keeps a pointer to this log, so the log must stay where it is while the channel
    // can be raised. Watching the same channel twice would count each raise twice.
    channel.AddListener([this] {
      ++count;
      lastTime = engine::Time::time();
    });
  }
  int count = 0;
  // Stays at -1 until the first raise.
  float lastTime = -1;
};

// The level-completed screen with a resource manager on a headless runtime (1080x1920 unless a
// test picks another size). UI world positions are screen pixels; the token camera maps the same
// pixels. The shared assets belong to the fixture and outlive the runtime, so a quit can be
// checked after it.
class CompletedFixture : public ::testing::Test {
 protected:
  int width = 1080;
  int height = 1920;

  // Assets first: members go in reverse order, the runtime (and its teardown) before them.
  engine::IntVariable completedPoints{"currentLevelCompletedPoints"};
  engine::BoolVariable alreadySolved{"isCurrentLevelAlreadySolved"};
  engine::FloatVariable timeRemaining{"currentTimeRemaining"};
  engine::FloatVariable startSeconds{"currentStartTimerSecondsValue", 60};
  engine::IntVariable maxTimePoints{"currentMaxTimePoints"};
  engine::IntVariable coinsEarned{"totalCoinsEarned"};
  engine::IntVariable withinLimit{"totalPuzzlesSolvedWithinTimeLimit"};
  engine::BoolVariable isSaving{"isSaving"};
  engine::IntVariable coins{"coinAmount"};
  engine::GameEvent loadNextLevel{"loadNextLevelEvent"};
  engine::GameEvent levelLoaded{"levelLoaded"};
  engine::GameEvent pauseTimer{"pauseTimerEvent"};
  engine::GameEvent saveGameData{"saveGameDataEvent"};
  engine::GameEvent updateUI{"updateUIEvent"};
  // Declared before the runtime, so a raise during its teardown still finds the logs alive.
  RaiseLog saves, pauses, nextRequests, redraws;

  std::unique_ptr<engine::Template> tokenPf, flyingPf, effectPf;
  // The lists are filled by the template builders, in the order the objects are built.
  std::vector<engine::Handle<GameResource>> tokensMade;
  std::vector<engine::Handle<engine::GameObject>> copiesMade;
  int effectsMade = 0;

  // Optional so that Start can end one world and build another within the same test.
  std::optional<engine::HeadlessRuntime> runtime;
  engine::RectTransform* canvasRect = nullptr;
  engine::Camera* tokenCamera = nullptr;
  engine::RectTransform* coinIconPos = nullptr;
  engine::RectTransform* coinIcon = nullptr;
  engine::RectTransform* deviation = nullptr;
  ResourceManager* manager = nullptr;
  engine::GameObject* screen = nullptr;
  LevelCompletedInfoUI* ui = nullptr;
  engine::UIText* completionLabel = nullptr;
  engine::UIText* timeLabel = nullptr;
  engine::Transform* completionIconParent = nullptr;
  engine::Transform* completionIcon = nullptr;
  engine::Transform* timeIconParent = nullptr;
  engine::Transform* timeIcon = nullptr;
  engine::GameObject* nextButton = nullptr;

  void SetUp() override {
    // Attached here and not in Start, because the events outlive a world: attaching again on a
    // restart would double the counts.
    saves.Watch(saveGameData);
    pauses.Watch(pauseTimer);
    nextRequests.Watch(loadNextLevel);
    redraws.Watch(updateUI);
    MakeTemplates();
    Start(1.0f / 60);
  }

  // A fresh world stepping frames of this length on a screen of this size.
  void Start(float frameSeconds, int screenWidth = 1080, int screenHeight = 1920) {
    // The old world is torn down before the new one is made, so the two never exist together.
    runtime.reset();
    width = screenWidth;
    height = screenHeight;
    // These belong to the old world. The logs and the shared variables are not reset, so their
    // values carry over a restart.
    tokensMade.clear();
    copiesMade.clear();
    effectsMade = 0;
    // The runtime has to exist before BuildWorld creates objects in it.
    runtime.emplace(frameSeconds, width, height);
    BuildWorld();
  }

  // A first solve: `points` completion points, `remaining` of 60 s left, `maxTime` points at
  // most for time.
  void SetSolve(int points, float remaining, int maxTime) {
    completedPoints.SetValue(points);
    alreadySolved.SetValue(false);
    timeRemaining.SetValue(remaining);
    startSeconds.SetValue(60);
    maxTimePoints.SetValue(maxTime);
  }

  // Opens the screen and starts the payout, as the screen data does.
  void OpenAndPay() {
    // Activation comes first, so the screen's component is enabled before the payout starts on it.
    screen->SetActive(true);
    ui->UpdateUI();
  }

  static engine::RectTransform* AddRect(engine::GameObject* go, engine::Vec2 anchor,
                                        engine::Vec2 position, engine::Vec2 size = {100, 100}) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is its plain size.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  engine::GameObject* Child(const std::string& name, engine::GameObject* parent,
                            engine::Vec2 anchor, engine::Vec2 position) {
    auto* go = engine::GameObject::Create(name, parent);
    AddRect(go, anchor, position);
    return go;
  }

  // Runs once per test. The templates outlive a restart, so BuildWorld can hand the same ones to
  // each new world.
  void MakeTemplates() {
    tokenPf = std::make_unique<engine::Template>("CoinToken", [this] {
      auto* root = engine::GameObject::Create("CoinToken");
      auto* control = engine::GameObject::Create("ControlPointIn", root);
      // The control point is a child, so it moves with the token: for a token at (300, 400),
      // unrotated and unscaled, it lies at (100, 650).
      control->transform().SetLocalPosition({-200, 250, 0});
      auto* token = root->AddComponent<GameResource>();
      token->controlPointIn = &control->transform();
      tokensMade.emplace_back(token);
      return root;
    });
    flyingPf = std::make_unique<engine::Template>("FlyingCoin", [this] {
      auto* root = engine::GameObject::Create("FlyingCoin");
      AddRect(root, {0.5f, 0.5f}, {0, 0}, {80, 80});
      copiesMade.emplace_back(root);
      return root;
    });
    effectPf = std::make_unique<engine::Template>("CoinBurst", [this] {
      // The burst is an empty object; counting how often it is built is enough to check arrivals.
      ++effectsMade;
      return engine::GameObject::Create("CoinBurst");
    });
  }

  // The order follows the references: the canvas and camera come first, then the flight's anchor
  // points, then the manager that uses them, and last the screen.
  void BuildWorld() {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasRect = canvasObject->GetComponent<engine::RectTransform>();

    auto* cameraObject = engine::GameObject::Create("TokenCamera");
    // Centred on the screen with half its height as the size, the camera sees one world unit per
    // pixel. At 1080x1920 it sits at (540, 960) and covers 0 to 1080 across and 0 to 1920 up.
    cameraObject->transform().SetPosition({width / 2.0f, height / 2.0f, -10});
    tokenCamera = cameraObject->AddComponent<engine::Camera>();
    tokenCamera->orthographicSize = height / 2.0f;
    tokenCamera->renderOnDemand = true;

    // The flight ends at the top right; the curve bends through the right-hand side.
    auto* iconPos = Child("CoinIconPos", canvasObject, {1, 1}, {-90, -150});
    // Anchored to the top right corner, this is (990, 1770) on a 1080x1920 screen at canvas scale
    // 1, and the deviation point below is (960, 1320).
    coinIconPos = iconPos->GetComponent<engine::RectTransform>();
    coinIcon =
        Child("CoinIcon", iconPos, {0.5f, 0.5f}, {0, 0})->GetComponent<engine::RectTransform>();
    deviation = Child("CoinDeviation", canvasObject, {1, 1}, {-120, -600})
                    ->GetComponent<engine::RectTransform>();

    // Kept inactive until its fields are set, so that it does not start with null references.
    auto* managerObject = engine::GameObject::Create("ResourceManager", nullptr, false);
    manager = managerObject->AddComponent<ResourceManager>();
    manager->_coinAmount = &coins;
    manager->_coinIconPosRectTransform = coinIconPos;
    manager->_coinIcon = coinIcon;
    manager->_targetCamera = tokenCamera;
    manager->_targetCanvasRectTransform = canvasRect;
    manager->_coinDeviationTransform = &deviation->transform();
    manager->_flyingResourcePf = flyingPf.get();
    manager->_resourceArrivalEffectPf = effectPf.get();
    manager->_updateUIEvent = &updateUI;
    managerObject->SetActive(true);

    // Left inactive at the end of BuildWorld; OpenAndPay is what shows it.
    screen = engine::GameObject::Create("LevelCompletedScreen", canvasObject, false);
    AddRect(screen, {0.5f, 0.5f}, {0, 0}, {900, 900});
    auto* completion = Child("CompletionCoin", screen, {0.5f, 0.5f}, {-300, 150});
    auto* time = Child("TimeCoin", screen, {0.5f, 0.5f}, {-300, -150});
    // On the default screen the two icon parents are at (240, 1110) and (240, 810), and each icon
    // sits at the centre of its parent. Parent and icon are kept apart because the screen takes
    // both.
    completionIconParent = &completion->transform();
    timeIconParent = &time->transform();
    completionIcon = &Child("Icon", completion, {0.5f, 0.5f}, {0, 0})->transform();
    timeIcon = &Child("Icon", time, {0.5f, 0.5f}, {0, 0})->transform();
    completionLabel =
        Child("CompletionPoints", screen, {0.5f, 0.5f}, {200, 150})->AddComponent<engine::UIText>();
    timeLabel =
        Child("TimePoints", screen, {0.5f, 0.5f}, {200, -150})->AddComponent<engine::UIText>();
    nextButton = Child("NextButton", screen, {0.5f, 0.5f}, {0, -350});

    // Added while the screen is inactive, so the fields below are in place before the component is
    // enabled.
    ui = screen->AddComponent<LevelCompletedInfoUI>();
    ui->_coinGameResourcePf = tokenPf.get();
    ui->_levelCompletedPointsText = completionLabel;
    ui->_timePointsText = timeLabel;
    ui->_levelCompletedCoinIconParentTransform = completionIconParent;
    ui->_levelCompletedCoinIconTransform = completionIcon;
    ui->_timePointsCoinIconParentTransform = timeIconParent;
    ui->_timePointsCoinIconTransform = timeIcon;
    ui->_nextButtonGO = nextButton;
    ui->_currrentLevelCompletedPoints = &completedPoints;
    ui->_isCurrentLevelAlreadySolved = &alreadySolved;
    ui->_currentTimeRemaining = &timeRemaining;
    ui->_startTimerSecondsValue = &startSeconds;
    ui->_currentMaxTimePoints = &maxTimePoints;
    ui->_totalCoinsEarned = &coinsEarned;
    ui->_totalPuzzlesSolvedWithinTimeLimit = &withinLimit;
    ui->isSaving = &isSaving;
    ui->_loadNextLevelEvent = &loadNextLevel;
    ui->_levelLoadedEvent = &levelLoaded;
    ui->_pauseTimerEvent = &pauseTimer;
    ui->_saveGameDataEvent = &saveGameData;
    // The coin amount and the redraw event are the same assets the manager has, so `redraws`
    // counts raises from either of them.
    ui->_coinAmount = &coins;
    ui->_updateUIEvent = &updateUI;
  }
};

}  // namespace lastpiece
