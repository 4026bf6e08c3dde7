/*
 * Builds the achievements page: a title fixed at the top and, below it, a scrolling list.
 * BuildAchievementsPage makes the scroll view and hands its content object to the list component,
 * along with a row template and two shared events. The template calls BuildRow, which lays out one
 * row and gives its parts to the row's AchievementUI. The list and its rows are created inactive,
 * wired and then activated, so their components don't wake with empty fields. The rows share one
 * RowLook, which the template keeps alive.
 */
#include "screens/achievements_page.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/progress_bar.h"
#include "foundation/shared_keys.h"
#include "progress/achievement_content.h"
#include "progress/achievement_ui.h"
#include "progress/achievenment_list_ingame.h"
#include "screens/achievement_pictures.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kListWidth = 1000;
constexpr float kTitleHeight = 130;
constexpr Vec2 kRowSize{kListWidth, 220};
constexpr float kRowSpacing = 16;
// The icon starts at 30 and is 120 wide, so it ends at 150 and the text begins 24 after it.
constexpr float kTextLeft = 174;  // from the row's left edge
// The text ends at 174 + 542 = 716, which is 20 short of the claim button's left edge at 1000 - 24
// - 240 = 736.
constexpr float kTextWidth = 542;
constexpr Vec2 kBarSize{300, 26};
constexpr float kBarY = -72;
constexpr float kSmallTextSize = 28;
constexpr float kPercentWidth = kTextWidth - kBarSize.x - 14;
constexpr Vec2 kClaimSize{240, 96};
constexpr float kClaimTextSize = 36;

// The pictures every row shares, made once per page.
struct RowLook {
  engine::SpritePtr panel = PanelSprite("AchievementRow", kRowSize,
                                        {.cornerRadius = 28,
                                         .fill = ui_look::kPanel,
                                         .borderWidth = 3,
                                         .border = ui_look::kPanelBorder});
  // A corner radius of half the height, 13, gives the bar round ends; the fills use the same size
  // and radius so that they cover the track exactly.
  engine::SpritePtr barTrack = PanelSprite(
      "AchievementBarTrack", kBarSize, {.cornerRadius = kBarSize.y / 2, .fill = ui_look::kButton});
  engine::SpritePtr barFill =
      PanelSprite("AchievementBarFill", kBarSize, {.cornerRadius = kBarSize.y / 2});
  engine::SpritePtr completedFill =
      PanelSprite("AchievementBarCompleted", kBarSize,
                  {.cornerRadius = kBarSize.y / 2, .fill = ui_look::kNumberInk});
  engine::SpritePtr lockedClaim = PanelSprite("AchievementClaimLocked", kClaimSize,
                                              {.cornerRadius = 24,
                                               .fill = ui_look::kBackground,
                                               .borderWidth = 3,
                                               .border = ui_look::kButton});
  engine::SpritePtr locked = LockedIconSprite();
  engine::SpritePtr check = CheckIconSprite();
};

// A point measured from the row's left edge and its middle line.
Vec2 FromLeft(float x, float y) {
  // The row's children are anchored at its centre, so half the row's width comes off: x = 174
  // becomes 174 - 500 = -326.
  return {x - kRowSize.x / 2, y};
}

void AddBar(GameObject* row, const RowLook& look, AchievementUI& ui) {
  GameObject* track = GameObject::Create("ProgressBar", row);
  Place(track, {0.5f, 0.5f}, kBarSize, FromLeft(kTextLeft + kBarSize.x / 2, kBarY));
  AddPicture(track, look.barTrack);
  GameObject* fillObject = GameObject::Create("Fill", track);
  Stretch(fillObject);
  engine::UIImage* fill = AddPicture(fillObject, look.barFill);
  fill->fillMethod = engine::UIImage::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  auto* bar = track->AddComponent<ProgressBar>();
  bar->fill = fill;
  bar->color = ui_look::kAccentBorder;
  // Made after Fill, so it is drawn over it when shown; both stretch over the whole track.
  GameObject* completed = GameObject::Create("CompletedFill", track);
  Stretch(completed);
  ui._completedFillImage = AddPicture(completed, look.completedFill);
  ui._progressBar = bar;
  // The box is centred at 174 + 542 - 114 = 602 from the left edge and so begins at 488, 14 past
  // the bar's end at 474.
  ui._percentText = AddLabel(
      row, "PercentText", "", kSmallTextSize, ui_look::kMutedInk, {kPercentWidth, 40},
      FromLeft(kTextLeft + kTextWidth - kPercentWidth / 2, kBarY), engine::Alignment::MiddleLeft);
}

void AddClaim(GameObject* row, const RowLook& look, AchievementUI& ui) {
  // The button, its locked look and the check mark share this centre, 500 - 24 - 120 = 356 right
  // of the row's middle. AchievementUI gets all three, and they overlap unless the ones that don't
  // apply are hidden.
  const Vec2 at{kRowSize.x / 2 - 24 - kClaimSize.x / 2, 0};
  ui._claimButtonEnable =
      AddTextButton(row, "ClaimButton", ScreenText::Entry(kAchievementsTable, "Claim"), kClaimSize,
                    at, ButtonKind::Primary);
  // The row is still inactive here, so the search has to include inactive objects to find the
  // label.
  ui._claimButtonEnable->gameObject()->GetComponentInChildren<engine::UIText>(true)->fontSize =
      kClaimTextSize;
  GameObject* lockedClaim = GameObject::Create("ClaimButtonLocked", row);
  Place(lockedClaim, {0.5f, 0.5f}, kClaimSize, at);
  AddPicture(lockedClaim, look.lockedClaim);
  AddLabel(lockedClaim, "Text", ScreenText::Entry(kAchievementsTable, "Claim"), kClaimTextSize,
           ui_look::kMutedInk, kClaimSize);
  ui._claimButtonDisableGO = lockedClaim;
  GameObject* check = GameObject::Create("Check", row);
  Place(check, {0.5f, 0.5f}, kAchievementCheckSize, at);
  AddPicture(check, look.check);
  ui._checkIconGO = check;
}

GameObject* BuildRow(const RowLook& look) {
  GameObject* row = GameObject::Create("AchievementRow", nullptr, false);
  Place(row, {0.5f, 0.5f}, kRowSize);
  AddPicture(row, look.panel);
  auto* ui = row->AddComponent<AchievementUI>();
  GameObject* icon = GameObject::Create("Icon", row);
  Place(icon, {0.5f, 0.5f}, kAchievementIconSize, FromLeft(30 + kAchievementIconSize.x / 2, 0));
  ui->_icon = AddPicture(icon, look.locked);
  ui->_lockedIconSprite = look.locked;
  ui->_titleText =
      AddLabel(row, "TitleText", "", 40, ui_look::kInk, {kTextWidth, 52},
               FromLeft(kTextLeft + kTextWidth / 2, 74), engine::Alignment::MiddleLeft);
  ui->_titleText->bold = true;
  ui->_descriptionText =
      AddLabel(row, "DescriptionText", "", kSmallTextSize, ui_look::kMutedInk, {kTextWidth, 72},
               FromLeft(kTextLeft + kTextWidth / 2, 10), engine::Alignment::MiddleLeft);
  AddBar(row, look, *ui);
  AddClaim(row, look, *ui);
  ui->_saveGameDataEvent = &Shared(keys::saveGameDataEvent);
  ui->_updateUIEvent = &Shared(keys::updateUIEvent);
  ui->_saveAchievementStates = &Shared(keys::saveAchievementStates);
  row->SetActive(true);
  return row;
}

}  // namespace

void BuildAchievementsPage(GameObject* page) {
  engine::UIText* title =
      AddLabel(page, "AchievementsTitle", ScreenText::Entry(kAchievementsTable, "PageTitle"),
               ui_look::kTitleSize, ui_look::kInk, {kListWidth, kTitleHeight});
  title->bold = true;
  title->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  title->rectTransform()->SetAnchoredPosition({0, -kTitleHeight / 2});

  GameObject* view = GameObject::Create("AchievementList", page);
  auto* viewRect = view->AddComponent<engine::RectTransform>();
  viewRect->SetAnchors({0.5f, 0}, {0.5f, 1});
  viewRect->SetPivot({0.5f, 1});
  // The anchors span the page's height, so this size is relative to it: on a page 1600 high the
  // list is 1600 - 130 = 1470 high. With the pivot at the top, the offset below moves it clear of
  // the title.
  viewRect->SetSizeDelta({kListWidth, -kTitleHeight});
  viewRect->SetAnchoredPosition({0, -kTitleHeight});
  // Catches presses between the rows, so the whole list can be dragged.
  auto* catcher = view->AddComponent<engine::UIImage>();
  catcher->color = {0, 0, 0, 0};
  auto* scroll = view->AddComponent<engine::ScrollView>();
  GameObject* content = GameObject::Create("Content", view);
  scroll->content = content->AddComponent<engine::RectTransform>();
  // Has to match the height BuildRow gives a row; with the spacing, rows follow each other every
  // 220 + 16 = 236 units.
  scroll->rowHeight = kRowSize.y;
  scroll->spacing = kRowSpacing;
  scroll->paddingBottom = kRowSpacing;

  // The row template outlives this call, so its closure holds the pictures through a shared
  // pointer; a reference to a local would dangle.
  auto look = std::make_shared<const RowLook>();
  GameObject* list = GameObject::Create("AchievenmentListIngame", page, false);
  auto* ingame = list->AddComponent<Orvel::Achievement::AchievenmentListIngame>();
  ingame->_scrollContent = content;
  ingame->_achievementListItemTemplate =
      std::make_shared<engine::Template>("AchievementRow", [look] { return BuildRow(*look); });
  ingame->_updateAchievenmentListInGameEvent = &Shared(keys::updateAchievenmentListInGameEvent);
  ingame->updateAchievementsProgressEvent = &Shared(keys::updateAchievementsProgress);
  list->SetActive(true);
}

}  // namespace lastpiece
