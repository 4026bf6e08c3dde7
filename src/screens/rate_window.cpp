/*
 * Builds the rating window, its thank-you popup and the review manager, and wires them to each
 * other and to the shared settings. The popup comes first because the rating controller needs its
 * root, and the manager last because it needs the finished rating window. Controller and manager
 * share one "has been reviewed" variable and one review request event, which join them without a
 * direct pointer. The stars are not created here: the controller receives a template, an empty row
 * and the number of stars.
 */
#include "screens/rate_window.h"

#include <memory>
#include <string>
#include <string_view>

#include "audio/click_sound.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/gfx/shapes.h"
#include "engine/localization/localization_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_controller.h"
#include "foundation/shared_keys.h"
#include "screens/game_ui_widgets.h"
#include "services/in_app_review_manager.h"
#include "shell/rate_star.h"
#include "shell/rate_window_controller.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kWindowPanel{1000, 880};
constexpr Vec2 kPopupPanel{820, 560};
constexpr int kStarPx = 132;
constexpr float kStarSpacing = 22;
// Used for the row's width, the grid's column count and the controller's total, so these three
// stay in step when it changes.
constexpr int kStars = 5;
constexpr Vec2 kWideButton{680, 130};
constexpr Vec2 kHalfButton{330, 120};

// The texts of this window live in their own "Rating" table, so keys such as "Title" and "Body"
// cannot clash with entries of other tables.
ScreenText RatingText(std::string_view key) {
  return ScreenText::Entry("Rating", key);
}

engine::SpritePtr StarSprite(const std::string& name, engine::Color color) {
  return SpriteOf(name, StarImage(kStarPx, color));
}

void AddStarPicture(GameObject* star, const char* name, const engine::SpritePtr& sprite) {
  GameObject* go = GameObject::Create(name, star);
  Stretch(go);
  auto* image = go->AddComponent<engine::UIImage>();
  image->sprite = sprite;
  // The picture covers the whole star, so it must not take the pointer; otherwise the button
  // beneath would get no clicks.
  image->raycastTarget = false;
}

// An inactive star: a clear button over the lit and the unlit picture.
std::shared_ptr<engine::Template> StarTemplate() {
  // Both sprites are made once, outside the factory below, and captured by it, so each star it
  // makes shares them instead of drawing new images.
  engine::SpritePtr lit = StarSprite("Star lit", ui_look::kLitStar);
  engine::SpritePtr unlit = StarSprite("Star unlit", ui_look::kButtonBorder);
  return std::make_shared<engine::Template>("RateStar", [lit, unlit] {
    GameObject* star = GameObject::Create("RateStar", nullptr, false);
    Place(star, {0, 1}, {kStarPx, kStarPx});
    // Fully transparent, so that only the two star pictures are seen.
    star->AddComponent<engine::UIImage>()->color = engine::Color{0, 0, 0, 0};
    star->AddComponent<engine::Button>();
    star->AddComponent<ClickSound>()->_sound = ui_look::kClickSound;
    // The object names come from RateStar's own constants, which keeps them equal to the names
    // that class works with.
    AddStarPicture(star, RateStar::kSelectedName, lit);
    AddStarPicture(star, RateStar::kNotSelectedName, unlit);
    // Added after the two pictures, so both children already exist when the component joins the
    // star.
    star->AddComponent<RateStar>();
    return star;
  });
}

GameObject* BuildStarRow(GameObject* panel) {
  GameObject* row = GameObject::Create("Stars", panel);
  // Five stars and the four gaps between them: 5 * 132 + 4 * 22 = 748 units, which fits the 1000
  // wide panel.
  const float width = kStars * kStarPx + (kStars - 1) * kStarSpacing;
  Place(row, {0.5f, 0.5f}, {width, kStarPx}, {0, 40});
  auto* grid = row->AddComponent<engine::GridLayout>();
  grid->cellSize = {kStarPx, kStarPx};
  grid->spacing = {kStarSpacing, 0};
  // Fixing the columns at the number of stars keeps them all on a single row.
  grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
  grid->constraintCount = kStars;
  return row;
}

GameObject* BuildThanksPopup(GameObject* windows, engine::GameEvent* closeAll) {
  ModalWindow popup =
      BuildModalWindow(windows, "ThanksPopup", kPopupPanel, RatingText("ThanksTitle"), closeAll);
  AddLabel(popup.panel, "Body", RatingText("ThanksBody"), ui_look::kBodySize, ui_look::kInk,
           {kPopupPanel.x - 120, 180}, {0, 10});
  // The listener keeps this pointer and not the popup variable, which is a local that ends with
  // this function.
  GameWindowController* window = popup.window;
  AddTextButton(popup.panel, "Close", RatingText("ThanksClose"), {400, 120}, {0, -190},
                ButtonKind::Primary)
      ->onClick.AddListener([window] { window->Close(); });
  return popup.root;
}

}  // namespace

RateWindow BuildRateWindow(GameObject* windows, engine::GameEvent* closeAllOpenWindowsEvent) {
  RateWindow built;
  built.thanksPopup = BuildThanksPopup(windows, closeAllOpenWindowsEvent);

  ModalWindow modal = BuildModalWindow(windows, "RateWindow", kWindowPanel, RatingText("Title"),
                                       closeAllOpenWindowsEvent);
  built.window = modal.root;
  AddLabel(modal.panel, "Body", RatingText("Body"), ui_look::kBodySize, ui_look::kMutedInk,
           {kWindowPanel.x - 120, 90}, {0, 210});
  GameObject* stars = BuildStarRow(modal.panel);
  // Sits on the window's root and not on the panel, so the component belongs to the object that is
  // activated to open the window.
  auto* rate = modal.root->AddComponent<RateWindowController>();
  rate->_rateStarTemplate = StarTemplate();
  rate->_starsContentTransform = &stars->transform();
  rate->_totalStars = kStars;
  rate->_sendButton = AddTextButton(modal.panel, "Send", RatingText("Send"), kWideButton, {0, -170},
                                    ButtonKind::Primary);
  // Late and Never together are as wide as Send: 330 units each, centred at -175 and 175, they
  // cover -340 to -10 and 10 to 340, which leaves a gap of 20 within the 680 of the wide button.
  rate->_lateButton =
      AddTextButton(modal.panel, "Late", RatingText("Late"), kHalfButton, {-175, -330});
  rate->_neverButton =
      AddTextButton(modal.panel, "Never", RatingText("Never"), kHalfButton, {175, -330});
  rate->_thanksPopupGO = built.thanksPopup;
  rate->_hasItBeenReviewed = &Shared(keys::hasItBeenReviewed);
  rate->_requestInAppReviewEvent = &Shared(keys::requestInAppReviewEvent);
  rate->_saveGameSettingsEvent = &Shared(keys::saveGameSettingsEvent);
  built.controller = rate;

  // Built inactive, so the manager wakes with every field in place.
  GameObject* managerObject = GameObject::Create("InAppReviewManager", windows, false);
  auto* manager = managerObject->AddComponent<InAppReviewManager>();
  manager->_rateWindowGO = built.window;
  manager->_requestInAppReviewEvent = &Shared(keys::requestInAppReviewEvent);
  // The same variable as in the rating controller above and in the start screen's MenuController,
  // so one change of it is seen by all three.
  manager->_hasItBeenReviewed = &Shared(keys::hasItBeenReviewed);
  managerObject->SetActive(true);
  built.reviewManager = manager;
  return built;
}

}  // namespace lastpiece
