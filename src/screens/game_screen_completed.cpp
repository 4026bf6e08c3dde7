#include "screens/game_screen_completed.h"

#include <algorithm>
#include <memory>
#include <string>

#include "audio/click_sound.h"
#include "audio/play_sfx.h"
#include "board/camera_controller.h"
#include "board/game_resource.h"
#include "board/level_completed_info_ui.h"
#include "board/resource_manager.h"
#include "engine/anim/animator.h"
#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/gfx/image.h"
#include "engine/gfx/shapes.h"
#include "engine/localization/localization_settings.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/screen.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/shared_keys.h"
#include "game_ui/coin_picture.h"
#include "screens/coin_counter.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kCanvasOrder = 5;  // above the countdown, below the in-game UI and its windows
constexpr float kReferenceHeight = 1920;

// The panel and its rows, in canvas units at the reference size. The panel fills the space
// between the level header and the band the board shrinks into after a solve.
constexpr Vec2 kPanelSize{900, 780};
constexpr float kPanelCentreY = 120;
constexpr float kTitleY = 290;
constexpr float kDividerY = 205;
constexpr float kCompletionRowY = 100;
constexpr float kTimeRowY = -60;
constexpr float kRowIconX = -330;
constexpr float kRowIconSize = 112;
// The caption's box starts just right of the icon and is wide enough for the longest caption
// ("Bônus de tempo") on one line; the number's box, right of it, still holds three digits.
constexpr Vec2 kCaptionBox{390, 90};
constexpr float kCaptionX = -55;
constexpr Vec2 kNumberBox{240, 130};
constexpr float kNumberX = 266;  // its box ends as far inside the panel as the icons begin
constexpr float kNumberSize = 104;
constexpr float kCaptionSize = 44;
constexpr Vec2 kNextSize{560, 150};
constexpr float kNextY = -250;
// Fractions of the screen height, from the bottom: where the board sits once lifted, between
// the bottom buttons and the panel.
constexpr float kSolvedBoardBottom = 380 / kReferenceHeight;
constexpr float kSolvedBoardTop = 680 / kReferenceHeight;
constexpr float kOpenSeconds = 0.3f;
constexpr float kClosedScale = 0.9f;

// The counter's coin icon at the top right, level with the countdown; the flights bend through
// the right-hand side of the screen on their way up to it.
constexpr Vec2 kCoinIconFromTopRight{-96, -150};
constexpr float kCoinIconSize = 100;
// The balance ends just left of the icon.
constexpr Vec2 kCoinCounterEnd{kCoinIconFromTopRight.x - kCoinIconSize / 2 - 14,
                               kCoinIconFromTopRight.y};
constexpr Vec2 kDeviationFromTopRight{-110, -760};
constexpr float kFlyingCoinSize = 88;
// A token's first control point, up and to the left of it (reference pixels).
constexpr engine::Vec3 kControlPointIn{-160, 320, 0};
constexpr float kBurstSeconds = 0.3f;
// Grows only as far as the gap to the balance, so the last digit stays clear.
constexpr float kBurstScale = 1.25f;

const engine::Color kBurstColor = engine::Color::FromRgb8(0xFF, 0xE3, 0x8A);
const engine::Color kScreenDim = {0.03f, 0.04f, 0.07f, 0.45f};

ScreenText CompletedText(const char* key) {
  return ScreenText::Entry("Completed", key);
}

engine::SpritePtr CoinSprite(float size) {
  const int px = static_cast<int>(size);
  engine::Image image(px, px);
  DrawCoin(image, {px / 2.0f, px / 2.0f}, px / 2.0f - 1);
  return SpriteOf("Coin", std::move(image));
}

engine::UIImage* AddImage(GameObject* go, engine::SpritePtr sprite, bool raycastTarget = false) {
  auto* image = go->AddComponent<engine::UIImage>();
  image->sprite = std::move(sprite);
  image->raycastTarget = raycastTarget;
  return image;
}

// Keeps a camera that never draws mapping world units to screen pixels, the space UI objects
// live in, so that tokens made at UI positions convert to the canvas like any world object.
class ScreenPixelView : public engine::Behaviour {
 protected:
  void OnEnable() override { Match(); }
  void Update() override { Match(); }

 private:
  void Match() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    transform().SetPosition({w / 2, h / 2, -10});
    if (auto* camera = GetComponent<engine::Camera>()) camera->orthographicSize = h / 2;
  }
};

// The prefabs of the coin flight; they hold their pictures for the whole process.
struct CoinTemplates {
  engine::Template token;
  engine::Template flyingCoin;
  engine::Template burst;
};

const CoinTemplates& Templates() {
  static const CoinTemplates templates = [] {
    const engine::SpritePtr flying = CoinSprite(kFlyingCoinSize);
    engine::Image ring(128, 128);
    engine::DrawRing(ring, {64, 64}, 62, 8, kBurstColor);
    const engine::SpritePtr burst = SpriteOf("Coin burst", std::move(ring));
    return CoinTemplates{
        engine::Template("CoinToken",
                         [] {
                           auto* root = GameObject::Create("CoinToken");
                           auto* control = GameObject::Create("ControlPointIn", root);
                           // Screen pixels: the bend keeps its shape at any window size.
                           const float scale = engine::Screen::height() / kReferenceHeight;
                           control->transform().SetLocalPosition(kControlPointIn * scale);
                           root->AddComponent<GameResource>()->controlPointIn =
                               &control->transform();
                           return root;
                         }),
        engine::Template("FlyingCoin",
                         [flying] {
                           auto* root = GameObject::Create("FlyingCoin");
                           Place(root, {0.5f, 0.5f}, {kFlyingCoinSize, kFlyingCoinSize});
                           AddImage(root, flying);
                           return root;
                         }),
        engine::Template("CoinBurst", [burst] {
          auto* root = GameObject::Create("CoinBurst");
          Place(root, {0.5f, 0.5f}, {kCoinIconSize, kCoinIconSize});
          engine::UIImage* image = AddImage(root, burst);
          engine::Handle<GameObject> self(root);
          engine::TweenScale(root->transform(), kBurstScale, kBurstSeconds);
          engine::TweenAlpha(*image, 0, kBurstSeconds).OnComplete([self] {
            if (self) engine::Destroy(self.get());
          });
          return root;
        })};
  }();
  return templates;
}

struct PointsRow {
  engine::Transform* iconParent;
  engine::Transform* icon;
  engine::UIText* number;
};

PointsRow BuildRow(GameObject* panel, const std::string& name, const ScreenText& caption, float y,
                   const engine::SpritePtr& coin) {
  GameObject* iconParent = GameObject::Create(name + "CoinIconParent", panel);
  Place(iconParent, {0.5f, 0.5f}, {kRowIconSize, kRowIconSize}, {kRowIconX, y});
  GameObject* icon = GameObject::Create("CoinIcon", iconParent);
  Stretch(icon);
  AddImage(icon, coin);
  AddLabel(panel, name + "Caption", caption, kCaptionSize, ui_look::kMutedInk, kCaptionBox,
           {kCaptionX, y}, engine::Alignment::MiddleLeft);
  engine::UIText* number = AddLabel(panel, name + "Points", "0", kNumberSize, ui_look::kNumberInk,
                                    kNumberBox, {kNumberX, y}, engine::Alignment::MiddleRight);
  number->bold = true;
  return {&iconParent->transform(), &icon->transform(), number};
}

// Fades and grows in, then starts the payout: the binding of UpdateUI.
void AddOpening(GameObject* screen, engine::Transform& panel, LevelCompletedInfoUI* info) {
  auto* group = screen->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  auto* animator = screen->AddComponent<engine::Animator>();
  engine::AnimatorState& open = animator->AddState(
      "Open", engine::AnimationClip::Eased(kOpenSeconds, engine::Ease::OutCubic,
                                           [group, &panel](float shown) {
                                             group->alpha = shown;
                                             const float s = engine::Lerp(kClosedScale, 1, shown);
                                             panel.SetLocalScale({s, s, 1});
                                           }));
  open.onClipEnd.emplace_back([info] { info->UpdateUI(); });
}

void WireInfo(LevelCompletedInfoUI& info) {
  info._coinGameResourcePf = &Templates().token;
  info._currrentLevelCompletedPoints = &Shared(keys::currentLevelCompletedPoints);
  info._isCurrentLevelAlreadySolved = &Shared(keys::isCurrentLevelAlreadySolved);
  info._currentTimeRemaining = &Shared(keys::currentTimeRemaining);
  info._startTimerSecondsValue = &Shared(keys::currentStartTimerSecondsValue);
  info._currentMaxTimePoints = &Shared(keys::currentMaxTimePoints);
  info._totalCoinsEarned = &Shared(keys::totalCoinsEarned);
  info._totalPuzzlesSolvedWithinTimeLimit = &Shared(keys::totalPuzzlesSolvedWithinTimeLimit);
  info.isSaving = &Shared(keys::isSaving);
  info._loadNextLevelEvent = &Shared(keys::loadNextLevelEvent);
  info._levelLoadedEvent = &Shared(keys::levelLoaded);
  info._pauseTimerEvent = &Shared(keys::pauseTimerEvent);
  info._saveGameDataEvent = &Shared(keys::saveGameDataEvent);
  info._coinAmount = &Shared(keys::coinAmount);
  info._updateUIEvent = &Shared(keys::updateUIEvent);
}

GameObject* BuildLevelCompletedScreen(GameObject* canvas, CompletedScreen& out) {
  GameObject* screen = GameObject::Create("LevelCompletedScreen", canvas, false);
  Stretch(screen);
  AddImage(screen, nullptr, true)->color = kScreenDim;  // the finished board takes no input
  auto* jingle = screen->AddComponent<PlaySFX>();
  jingle->_sfx = SoundLibrary::Sound::JingleLevelCompleted;

  GameObject* panel = GameObject::Create("Panel", screen);
  Place(panel, {0.5f, 0.5f}, kPanelSize, {0, kPanelCentreY});
  AddImage(panel, PanelSprite("Completed panel", kPanelSize,
                              {.cornerRadius = 48,
                               .fill = ui_look::kPanel,
                               .borderWidth = 3,
                               .border = ui_look::kPanelBorder}));
  engine::UIText* title = AddLabel(panel, "Title", CompletedText("Title"), 76, ui_look::kInk,
                                   {kPanelSize.x - 80, 130}, {0, kTitleY});
  title->bold = true;
  GameObject* divider = GameObject::Create("Divider", panel);
  Place(divider, {0.5f, 0.5f}, {kPanelSize.x - 160, 3}, {0, kDividerY});
  AddImage(divider, nullptr)->color = ui_look::kPanelBorder;

  const engine::SpritePtr coin = CoinSprite(kRowIconSize);
  const PointsRow completion =
      BuildRow(panel, "Completion", CompletedText("CompletionPoints"), kCompletionRowY, coin);
  const PointsRow time = BuildRow(panel, "Time", CompletedText("TimePoints"), kTimeRowY, coin);

  engine::Button* next = AddTextButton(panel, "NextButton", CompletedText("Next"), kNextSize,
                                       {0, kNextY}, ButtonKind::Primary);
  next->gameObject()->GetComponent<ClickSound>()->_sound = SoundLibrary::Sound::ButtonClick02;

  auto* info = screen->AddComponent<LevelCompletedInfoUI>();
  info->_levelCompletedPointsText = completion.number;
  info->_timePointsText = time.number;
  info->_levelCompletedCoinIconParentTransform = completion.iconParent;
  info->_levelCompletedCoinIconTransform = completion.icon;
  info->_timePointsCoinIconParentTransform = time.iconParent;
  info->_timePointsCoinIconTransform = time.icon;
  info->_nextButtonGO = next->gameObject();
  WireInfo(*info);
  next->onClick.AddListener([info] { info->LoadNextLevel(); });
  AddOpening(screen, panel->transform(), info);

  out.levelCompletedScreen = screen;
  out.levelCompletedInfo = info;
  return screen;
}

ResourceManager* BuildResourceManager(GameObject* canvas, engine::RectTransform* iconParent,
                                      engine::RectTransform* icon) {
  auto* viewObject = GameObject::Create("TokenCamera");
  auto* view = viewObject->AddComponent<engine::Camera>();
  view->renderOnDemand = true;  // it only converts positions
  viewObject->AddComponent<ScreenPixelView>();

  GameObject* deviation = GameObject::Create("CoinDeviation", canvas);
  Place(deviation, {1, 1}, {10, 10}, kDeviationFromTopRight);

  auto* go = GameObject::Create("ResourceManager");
  auto* manager = go->AddComponent<ResourceManager>();
  manager->_coinAmount = &Shared(keys::coinAmount);
  manager->_coinIconPosRectTransform = iconParent;
  manager->_coinIcon = icon;
  manager->_targetCamera = view;
  manager->_targetCanvasRectTransform = canvas->GetComponent<engine::RectTransform>();
  manager->_coinDeviationTransform = &deviation->transform();
  manager->_flyingResourcePf = &Templates().flyingCoin;
  manager->_resourceArrivalEffectPf = &Templates().burst;
  manager->_updateUIEvent = &Shared(keys::updateUIEvent);
  return manager;
}

CameraController* AddCameraController(GameObject* gameCamera, const engine::Rect& viewArea) {
  auto* area = GameObject::Create("ViewArea");
  area->transform().SetPosition(
      {viewArea.x + viewArea.width / 2, viewArea.y + viewArea.height / 2, 0});
  auto* bounds = area->AddComponent<engine::SpriteRenderer>();
  bounds->size = Vec2{viewArea.width, viewArea.height};  // no picture: only its bounds count
  auto* controller = gameCamera->AddComponent<CameraController>();
  controller->_viewArea = bounds;
  // Lift and widen so that the area shrinks into its band below the panel.
  const float fitted = CameraController::FitOrthographicSize(viewArea);
  const float shownHeight = viewArea.height / (kSolvedBoardTop - kSolvedBoardBottom);
  controller->_sizeChangeFactorWhenrShowingGameCompletedScreen = shownHeight / 2 - fitted;
  controller->_moveYPosWhenShowingGameCompletedScreen =
      (0.5f - (kSolvedBoardBottom + kSolvedBoardTop) / 2) * shownHeight;
  controller->_levelCompletedEvent = &Shared(keys::levelCompletedEvent);
  controller->_levelLoadedEvent = &Shared(keys::levelLoaded);
  return controller;
}

}  // namespace

CompletedScreen BuildCompletedScreen(GameObject* gameCamera, const engine::Rect& viewArea) {
  CompletedScreen out;
  auto* canvas = GameObject::Create("RewardCanvas");
  // Made here rather than when the canvas wakes: the resource manager needs it now.
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;
  BuildLevelCompletedScreen(canvas, out);

  // Last on the canvas, so that the coins fly over the panel.
  GameObject* iconParent = GameObject::Create("CoinIconPos", canvas);
  Place(iconParent, {1, 1}, {kCoinIconSize, kCoinIconSize}, kCoinIconFromTopRight);
  GameObject* icon = GameObject::Create("CoinIcon", iconParent);
  Stretch(icon);
  AddImage(icon, CoinSprite(kCoinIconSize));
  out.coinIcon = icon->GetComponent<engine::RectTransform>();
  out.coinCounter = BuildCoinCounter(canvas, {1, 1}, kCoinCounterEnd);

  out.resourceManager =
      BuildResourceManager(canvas, iconParent->GetComponent<engine::RectTransform>(), out.coinIcon);
  if (gameCamera) out.cameraController = AddCameraController(gameCamera, viewArea);
  return out;
}

}  // namespace lastpiece
