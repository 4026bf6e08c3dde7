/*
 * Assembles the intro as one tree of objects under an inactive canvas root: disc, chess piece,
 * quote, version and loading bar. The visible parts are created first, then the controller on the
 * root is handed the bar, the quote label, the shared flags and events, and the list of quotes.
 * Activating the root is the last step, and the controller is returned so that the caller can
 * start the loading. Pictures are given as drawing functions that take the window's scale, so they
 * must not rely on anything local to the builder.
 */
#include "screens/intro_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/chess_piece_picture.h"
#include "engine/core/game_object.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/shapes.h"
#include "engine/localization/localized_string.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/progress_bar.h"
#include "foundation/shared_keys.h"
#include "screens/game_content.h"
#include "screens/game_ui_widgets.h"
#include "shell/intro_scene_controller.h"
#include "shell/safe_area_setter.h"
#include "shell/version_display_text.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kPiecePx = 300;
constexpr int kDiscPx = 420;
constexpr float kPieceY = 470;
constexpr Vec2 kQuoteSize{860, 520};
constexpr float kQuoteTextSize = 56;
constexpr Vec2 kBarSize{640, 28};
constexpr float kBarY = -640;
constexpr Vec2 kVersionSize{400, 60};
constexpr float kVersionTextSize = 32;
constexpr float kVersionFromBottom = 80;

// The fill is a child stretched over the track, so both share one rectangle. Their corner radius
// is half the bar's height, 28 / 2 = 14, which makes the ends full half circles; a new height
// keeps that shape.
ProgressBar* BuildBar(GameObject* canvas) {
  GameObject* track = GameObject::Create("LoadingBar", canvas);
  Place(track, {0.5f, 0.5f}, kBarSize, {0, kBarY});
  const engine::PanelStyle round{.cornerRadius = kBarSize.y / 2, .fill = ui_look::kPanel};
  AddPicture(track, PanelSprite("Loading bar track", kBarSize, round));
  GameObject* fillObject = GameObject::Create("Fill", track);
  Stretch(fillObject);
  engine::UIImage* fill = AddPicture(
      fillObject, PanelSprite("Loading bar fill", kBarSize, {.cornerRadius = kBarSize.y / 2}));
  fill->fillMethod = engine::UIImage::FillMethod::Horizontal;
  // Starts empty, so no full bar shows before the first progress arrives.
  fill->SetFillAmount(0);
  auto* bar = track->AddComponent<ProgressBar>();
  bar->fill = fill;
  // The fill's sprite is given no colour of its own above; the accent colour goes to the bar
  // instead.
  bar->color = ui_look::kAccent;
  return bar;
}

}  // namespace

IntroSceneController* BuildIntro(const GameContent& content) {
  // Built inactive, so the intro wakes with every field in place.
  GameObject* root = GameObject::Create("Intro", nullptr, false);
  root->AddComponent<engine::Canvas>();

  // A disc behind the piece, so its dark outline stands out from the background.
  GameObject* disc = GameObject::Create("Disc", root);
  Place(disc, {0.5f, 0.5f}, {kDiscPx, kDiscPx}, {0, kPieceY});
  // Both pictures are made at the size the window shows them, when first drawn.
  AddPicture(
      disc, SpriteOf("Intro disc", {kDiscPx, kDiscPx}, [](float scale) {
        // Rounds to the nearest whole pixel, so a scale of 1.5 gives 630. The lower limit of 1
        // keeps the image from having no pixels at a tiny scale.
        const int px = std::max(1, static_cast<int>(std::lround(kDiscPx * scale)));
        engine::Image image(px, px);
        // The radius stops one canvas unit short of the image's edge, at scale 1.5 it is 315 - 1.5
        // = 313.5, so the circle's rim is not cut off.
        engine::FillCircle(image, {px / 2.0f, px / 2.0f}, px / 2.0f - scale, ui_look::kPanel);
        return image;
      }));

  GameObject* piece = GameObject::Create("Piece", root);
  Place(piece, {0.5f, 0.5f}, {kPiecePx, kPiecePx}, {0, kPieceY});
  // The drawing runs after this function has returned, so the lambda keeps its own copy of the
  // font handle instead of a reference to the content.
  AddPicture(
      piece,
      SpriteOf("Intro piece", {kPiecePx, kPiecePx}, [fonts = content.pieceFont](float scale) {
        const int px = std::max(1, static_cast<int>(std::lround(kPiecePx * scale)));
        return RenderChessPiece(*fonts, ChessPieceType::Rook, false, px);
      }));

  engine::UIText* quote =
      AddLabel(root, "Quote", "", kQuoteTextSize, ui_look::kInk, kQuoteSize, {0, 0});
  // The version, small under the bar, for a player reporting a fault.
  GameObject* safe = GameObject::Create("SafeArea", root);
  Stretch(safe);
  safe->AddComponent<SafeAreaSetter>();
  engine::UIText* version =
      AddLabel(safe, "Version", "", kVersionTextSize, ui_look::kMutedInk, kVersionSize);
  // Moves the label from the default place AddLabel gave it to the bottom centre of the safe area,
  // 80 units up from its edge.
  Place(version->gameObject(), {0.5f, 0}, kVersionSize, {0, kVersionFromBottom});
  version->gameObject()->AddComponent<VersionDisplayText>();

  auto* intro = root->AddComponent<IntroSceneController>();
  intro->_progressBar = BuildBar(root);
  intro->_quoteLabel = quote;
  intro->_startWipeEvent = &Shared(keys::startWipeEvent);
  intro->_wipeEndedEvent = &Shared(keys::wipeEndedEvent);
  intro->_startLoadingScene = &Shared(keys::startLoadingScene);
  intro->_loadingSave = &Shared(keys::loadingSave);
  intro->_isLoggingIn = &Shared(keys::isLoggingIn);
  // One entry for each key, in the content's order and all from the same table. Without keys the
  // list stays empty.
  for (const std::string& key : content.quotes.keys) {
    intro->_localizedQuotes.emplace_back(content.quotes.table, key);
  }
  root->SetActive(true);
  return intro;
}

}  // namespace lastpiece
