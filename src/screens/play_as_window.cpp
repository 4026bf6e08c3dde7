/*
 * Builds the modal window in which the player picks white, black or random pieces, and connects
 * each choice to one method of the window's controller. The three king buttons differ only in
 * name, side, caption and horizontal position, so two small lambdas produce them from a side
 * number. Pictures are not drawn here: each button receives a function that renders its king once
 * the display scale is known.
 */
#include "screens/play_as_window.h"

#include <cmath>
#include <memory>

#include "board/chess_piece_picture.h"
#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "foundation/game_window_controller.h"
#include "foundation/shared_keys.h"
#include "game_ui/play_as_window_controller.h"
#include "screens/game_content.h"

namespace lastpiece {
namespace {

constexpr engine::Vec2 kPanelSize{920, 760};
constexpr engine::Vec2 kChoiceSize{250, 300};
constexpr float kChoiceSpacing = 280;
constexpr float kChoiceY = 20;
constexpr int kKingPx = 170;
constexpr int kWhiteSide = 0;
constexpr int kBlackSide = 1;
constexpr int kRandomSide = 2;

// The random choice: a king that is white on the left and black on the right.
engine::Image HalfAndHalfKing(engine::FontLibrary& pieceFont, int px) {
  engine::Image king = RenderChessPiece(pieceFont, ChessPieceType::King, false, px);
  const engine::Image black = RenderChessPiece(pieceFont, ChessPieceType::King, true, px);
  // With an odd width the right part is one pixel wider: for 255 pixels half is 127, and the black
  // part covers the remaining 128.
  const int half = king.Width() / 2;
  king.Blit(black.SubImage({half, 0, black.Width() - half, black.Height()}), half, 0);
  return king;
}

}  // namespace

PlayAsWindow BuildPlayAsWindow(engine::GameObject* parent) {
  // A shared pointer, because the picture functions below run after this function has returned and
  // each keeps its own copy to hold the font alive.
  std::shared_ptr<engine::FontLibrary> pieceFont = LoadGameContent().pieceFont;
  PlayAsWindow w;
  w.modal = BuildModalWindow(parent, "PlayAsWindow", kPanelSize, UiText("PlayAsTitle"),
                             &Shared(keys::closeAllOpenWindowsEvent));
  w.controller = w.modal.root->AddComponent<PlayAsWindowController>();
  w.controller->_isBlack = &Shared(keys::isBlack);
  w.controller->_loadLevelEvent = &Shared(keys::loadLevelEvent);
  w.controller->_setupPlayAsWindowEvent = &Shared(keys::setupPlayAsWindowEvent);

  engine::GameObject* panel = w.modal.panel;
  // The kings drawn for the scale the window shows at, when it first shows.
  const auto king = [pieceFont](int side) {
    // Captures by value, since the side parameter is gone by the time the button asks for its
    // picture.
    return [pieceFont, side](float scale) {
      // Rounded to the nearest whole pixel: a scale of 0.75 gives 127.5 and so 128, where a plain
      // cast would cut it to 127.
      const auto px = static_cast<int>(std::lround(kKingPx * scale));
      if (side == kRandomSide) return HalfAndHalfKing(*pieceFont, px);
      return RenderChessPiece(*pieceFont, ChessPieceType::King, side == kBlackSide, px);
    };
  };
  // Capturing by reference is fine here, as this lambda is only called within this function; the
  // picture function it passes on owns its data.
  const auto choice = [&](const char* name, int side, const char* caption, float x) {
    return AddFaceButton(panel, name, king(side), UiText(caption), kChoiceSize, {x, kChoiceY});
  };
  w.white = choice("White", kWhiteSide, "White", -kChoiceSpacing);
  w.black = choice("Black", kBlackSide, "Black", 0);
  w.random = choice("Random", kRandomSide, "Random", kChoiceSpacing);

  PlayAsWindowController* controller = w.controller;
  w.white->onClick.AddListener([controller] { controller->LoadPuzzleAsWhitePiece(); });
  w.black->onClick.AddListener([controller] { controller->LoadPuzzleAsBlackPiece(); });
  w.random->onClick.AddListener([controller] { controller->LoadPuzzleAsRandomPiece(); });
  GameWindowController* window = w.modal.window;
  // Closes the window without calling the controller, so no puzzle is loaded.
  AddTextButton(panel, "Cancel", UiText("Cancel"), {680, 120}, {0, -275})
      ->onClick.AddListener([window] { window->Close(); });
  return w;
}

}  // namespace lastpiece
