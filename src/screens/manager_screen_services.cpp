/*
 * Builds the service objects that are not tied to one screen's content: the reminder manager, the
 * update manager and a status canvas with a saving indicator and a column of message banners. Each
 * root object is created inactive, filled in and only then activated, so its components wake with
 * their fields set. The managers and the overlay meet only through shared events and variables;
 * the update manager, for one, holds the same debug message event that the banner display does.
 * Nothing on the status canvas takes taps, since it lies above the screens.
 */
#include "screens/manager_screen_services.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/gfx/shapes.h"
#include "engine/notify/local_notification_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "screens/game_ui_widgets.h"
#include "services/debug_message_banner.h"
#include "services/debug_message_display.h"
#include "services/in_app_update_manager.h"
#include "services/mobile_notification_manager.h"
#include "shell/safe_area_setter.h"
#include "shell/saving_indicator.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::LocalizedString;

// A player close to finishing a set hears about it from this many puzzles left.
constexpr int kFewLeftThreshold = 5;
constexpr engine::Vec2 kBannerSize{1000, 96};
constexpr float kBannerSpacing = 12;
constexpr int kStatusSortingOrder = 100;  // above every screen's canvases, the wipe too
constexpr float kMessagesFromTop = 140;
constexpr engine::Vec2 kSavingSize{290, 76};
constexpr float kSavingMargin = 24;

LocalizedString NotificationText(const char* key) {
  return LocalizedString("Notifications", key);
}

// Builds the keys by adding a number that starts at 1: "Phrase" with 3 gives Phrase1, Phrase2 and
// Phrase3. The count is not checked against the table, so the two must be changed together. A
// count below 1 gives an empty list.
std::vector<LocalizedString> NotificationTexts(const char* prefix, int count) {
  std::vector<LocalizedString> texts;
  for (int i = 1; i <= count; ++i)
    texts.push_back(NotificationText((prefix + std::to_string(i)).c_str()));
  return texts;
}

// Each puzzle set has two texts, one for a few puzzles left and one for the last. The lists
// further down hold interchangeable wordings, with counts that mirror the numbered keys.
void WireReminderTexts(MobileNotificationManager& m) {
  m.localizeEasyLevelString = NotificationText("EasyFewLeft");
  m.localizeIntermediateLevelString = NotificationText("IntermediateFewLeft");
  m.localizeAdvancedLevelString = NotificationText("AdvancedFewLeft");
  m.localizeExpertLevelString = NotificationText("ExpertFewLeft");
  m.easyRemainOneChallengeLocalizedString = NotificationText("EasyOneLeft");
  m.intermediateRemainOneChallengeLocalizedString = NotificationText("IntermediateOneLeft");
  m.advancedRemainOneChallengeLocalizedString = NotificationText("AdvancedOneLeft");
  m.expertRemainOneChallengeLocalizedString = NotificationText("ExpertOneLeft");
  m.localizedRandomPhrases = NotificationTexts("Phrase", 3);
  m.localizedRandomNotificationTitles = NotificationTexts("Title", 3);
  m.totalPuzzlesSolvedNotificationTitles = NotificationTexts("ProgressTitle", 2);
  m.localizedRandomPhrasesLongTime = NotificationTexts("LongTime", 2);
}

std::shared_ptr<engine::Template> BannerTemplate() {
  // Made once and captured by value, so the builder can use it after this function has returned.
  const engine::SpritePtr panel = PanelSprite("DebugMessageBanner", kBannerSize,
                                              {.cornerRadius = 24,
                                               .fill = ui_look::kPanel,
                                               .borderWidth = 2,
                                               .border = ui_look::kAccentBorder});
  return std::make_shared<engine::Template>("DebugMessageBanner", [panel] {
    // Active, so each copy is enabled (and transparent) before its message is shown.
    GameObject* banner = GameObject::Create("DebugMessageBanner");
    Place(banner, {0, 1}, kBannerSize);
    auto* image = banner->AddComponent<engine::UIImage>();
    image->sprite = panel;
    image->raycastTarget = false;
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    // Taps must pass through a banner to the screen beneath. The group, the image and the text
    // each have this switched off.
    group->blocksRaycasts = false;
    group->interactable = false;
    // The label is 48 units narrower than the banner, 1000 - 48 = 952, which leaves 24 on each
    // side, as much as the corner radius.
    engine::UIText* text = AddLabel(banner, "Text", std::string(), ui_look::kBodySize * 0.8f,
                                    ui_look::kInk, kBannerSize - engine::Vec2{48, 0});
    text->raycastTarget = false;
    banner->AddComponent<DebugMessageBanner>()->_text = text;
    return banner;
  });
}

// A pill with a ring and "Saving", shown while the saving flag is up.
SavingIndicator* BuildSavingIndicator(GameObject* safe) {
  // The holder stays active and carries the indicator, while only its child icon is switched. If
  // the component sat on the icon, hiding the icon would disable the component as well.
  GameObject* holder = GameObject::Create("SavingIndicator", safe);
  Stretch(holder);
  GameObject* icon = GameObject::Create("SavingIcon", holder, false);
  // Anchor and pivot are both the top left corner, so the offset is the plain margin: 24 to the
  // right and, as y points up, 24 down.
  Place(icon, {0, 1}, kSavingSize, {kSavingMargin, -kSavingMargin}, {0, 1});
  auto* pill = icon->AddComponent<engine::UIImage>();
  pill->sprite = PanelSprite("SavingIcon", kSavingSize,
                             {.cornerRadius = kSavingSize.y / 2,
                              .fill = ui_look::kPanel,
                              .borderWidth = 2,
                              .border = ui_look::kPanelBorder});
  pill->raycastTarget = false;
  GameObject* ring = GameObject::Create("Ring", icon);
  constexpr float kRing = 40;
  // The ring's centre lies 76 / 2 + 2 = 40 from the pill's left edge, so the ring covers 20 to 60.
  // The text box below is 290 - 76 = 214 wide and centred 28 right of the middle, so it begins at
  // 66, just past the ring.
  Place(ring, {0, 0.5f}, {kRing, kRing}, {kSavingSize.y / 2 + 2, 0});
  auto* ringImage = ring->AddComponent<engine::UIImage>();
  ringImage->sprite = SpriteOf("SavingRing", {kRing, kRing}, [](float scale) {
    // The size is a compile-time constant, so the lambda can use it without capturing it. At scale
    // 1.5 the image is 60 pixels wide, the ring's radius 30 - 1.5 = 28.5 and its stroke 7.5.
    const int px = static_cast<int>(kRing * scale);
    engine::Image image(px, px);
    const float half = static_cast<float>(px) / 2;
    engine::DrawRing(image, {half, half}, half - scale, 5 * scale, ui_look::kAccentBorder);
    return image;
  });
  ringImage->raycastTarget = false;
  engine::UIText* text = AddLabel(icon, "Text", UiText("Saving"), 32, ui_look::kInk,
                                  {kSavingSize.x - kSavingSize.y, kSavingSize.y},
                                  {kSavingSize.y / 2 - 10, 0}, engine::Alignment::MiddleLeft);
  text->raycastTarget = false;
  auto* indicator = holder->AddComponent<SavingIndicator>();
  // The indicator watches the same flag that the save system and the cloud manager are given, so
  // either kind of saving can show the pill.
  indicator->isSaving = &Shared(keys::isSaving);
  indicator->iconGO = icon;
  return indicator;
}

}  // namespace

MobileNotificationManager* BuildNotificationManagerObject(
    std::shared_ptr<engine::NotificationPresenter> presenter) {
  GameObject* go = GameObject::Create("MobileNotificationManager", nullptr, false);
  // The service shares the object with the manager and gets its presenter before anything wakes.
  // The presenter is moved in, so the parameter is empty from here on.
  go->AddComponent<engine::LocalNotificationService>()->presenter = std::move(presenter);
  auto* m = go->AddComponent<MobileNotificationManager>();
  m->maxLevelEasy = &Shared(keys::maxLevelEasy);
  m->maxLevelIntermediate = &Shared(keys::maxLevelIntermediate);
  m->maxLevelAdvanced = &Shared(keys::maxLevelAdvanced);
  m->maxLevelExpert = &Shared(keys::maxLevelExpert);
  m->totalPuzzlesSolvedEasy = &Shared(keys::totalPuzzlesSolvedEasy);
  m->totalPuzzlesSolvedIntermediate = &Shared(keys::totalPuzzlesSolvedIntermediate);
  m->totalPuzzlesSolvedAdvanced = &Shared(keys::totalPuzzlesSolvedAdvanced);
  m->totalPuzzlesSolvedExpert = &Shared(keys::totalPuzzlesSolvedExpert);
  auto& threshold = Shared(keys::numberOfRemainingChallengesToStartToShowNotification);
  // Overwrites whatever the shared variable held, each time the manager is built. With the value 5
  // in the variable, other readers of the same key see the same limit.
  threshold.SetValue(kFewLeftThreshold);
  m->numberOfRemainingChallengesToStartToShowNotification = &threshold;
  m->updateNotificationsEvent = &Shared(keys::updateNotificationsEvent);
  WireReminderTexts(*m);
  go->SetActive(true);
  return m;
}

InAppUpdateManager* BuildInAppUpdateManagerObject() {
  GameObject* go = GameObject::Create("InAppUpdateManager", nullptr, false);
  auto* manager = go->AddComponent<InAppUpdateManager>();
  // The one outside link the update manager is given, set while the object still sleeps.
  manager->_displayDebugMessageEvent = &Shared(keys::displayDebugMessageEvent);
  go->SetActive(true);
  return manager;
}

// The saving pill is built either way; the argument only reaches the message display. The returned
// struct holds pointers to components on the canvas, so they are of use only while the canvas
// exists.
StatusOverlay BuildStatusOverlay(bool showDiagnostics) {
  GameObject* root = GameObject::Create("StatusCanvas", nullptr, false);
  root->AddComponent<engine::Canvas>()->sortingOrder = kStatusSortingOrder;
  GameObject* safe = GameObject::Create("SafeArea", root);
  Stretch(safe);
  safe->AddComponent<SafeAreaSetter>();

  StatusOverlay overlay;
  overlay.saving = BuildSavingIndicator(safe);
  GameObject* panel = GameObject::Create("Messages", safe);
  // Hangs from the top centre of the safe area and fills downwards. It begins 140 below the edge,
  // clear of the saving pill, which ends at 24 + 76 = 100. The height of 1200 has room for eleven
  // banners: 11 * 96 + 10 * 12 = 1176.
  Place(panel, {0.5f, 1}, {kBannerSize.x, 1200}, {0, -kMessagesFromTop}, {0.5f, 1});
  auto* column = panel->AddComponent<engine::GridLayout>();
  column->cellSize = kBannerSize;
  column->spacing = {0, kBannerSpacing};
  column->constraint = engine::GridLayout::Constraint::FixedColumnCount;
  // A single column stacks the banners under one another, whatever width the panel has.
  column->constraintCount = 1;

  overlay.display = root->AddComponent<DebugMessageDisplay>();
  // With diagnostics off the display is still created and fully wired, so callers get a valid
  // pointer in both cases.
  overlay.display->enable = showDiagnostics;
  overlay.display->_messagesPanelTransform = &panel->transform();
  overlay.display->_bannerTemplate = BannerTemplate();
  overlay.display->_displayDebugMessageEvent = &Shared(keys::displayDebugMessageEvent);
  root->SetActive(true);
  return overlay;
}

}  // namespace lastpiece
