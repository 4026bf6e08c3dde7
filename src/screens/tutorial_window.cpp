/*
 * Builds the tutorial window: a modal panel with a 4 by 4 board, three pieces, the rules text and
 * two buttons. The demo is a function of one time value: CellCentre gives the positions, Phase the
 * eased progress, and Demo::Show turns both into the rook's place and the other pieces' opacity.
 * AddDemoAnimation calls Show from three animator states, so any moment can be drawn without
 * knowing the previous one. Replay goes through the TutorialController, and closing through the
 * modal's window controller.
 */
#include "screens/tutorial_window.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/chess_piece_picture.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/gfx/checkerboard.h"
#include "engine/gfx/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_controller.h"
#include "game_ui/tutorial_controller.h"

namespace lastpiece {
namespace {

using engine::Vec2;

constexpr Vec2 kPanelSize{920, 1280};
constexpr int kCellPx = 120;
constexpr int kFramePx = 14;
// Measured from the panel's centre, the 508-unit board spans -84 to 424. The rules below it span
// -375 to -125 and the buttons -580 to -460, all inside the panel's half height of 640.
constexpr float kBoardCentreY = 170;
constexpr float kPlaySeconds = 3.6f;

struct Cell {
  int column, row;
};
// The rook shares a row with the knight, and the knight shares a column with the pawn, so both
// captures are straight rook moves over empty cells.
constexpr Cell kRookStart{0, 1};
constexpr Cell kKnight{2, 1};
constexpr Cell kPawn{2, 3};

// Gives the offset from the board's centre, with columns counted from the left and rows from the
// top. For 120-unit cells the rook's start {0, 1} becomes (-180, 60), the knight's cell (60, 60)
// and the pawn's (60, -180).
Vec2 CellCentre(Cell c) {
  const float cell = kCellPx;
  return {(static_cast<float>(c.column) - 1.5f) * cell, (1.5f - static_cast<float>(c.row)) * cell};
}

// 0 before `from`, 1 after `to`, eased in between.
float Phase(float t, float from, float to) {
  // Clamping keeps the curve flat outside the interval. The curve has zero slope at both ends: a
  // quarter of the way gives 0.156 and half gives 0.5. The two limits must differ, since their
  // difference is the divisor.
  const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

int Scaled(int px, float scale) {
  return std::max(1, static_cast<int>(std::lround(px * scale)));
}

// The window's pictures are made at the size it shows them, when it first shows.
engine::UIImage* AddPiece(engine::GameObject* board,
                          const std::shared_ptr<engine::FontLibrary>& pieceFont,
                          ChessPieceType type, bool black, const char* name, Cell at) {
  engine::GameObject* go = engine::GameObject::Create(name, board);
  Place(go, {0.5f, 0.5f}, {kCellPx, kCellPx}, CellCentre(at));
  auto* image = go->AddComponent<engine::UIImage>();
  // The piece's name is part of the sprite's name, so the three pictures have different names. The
  // painter holds its own share of the font, which therefore stays alive for as long as the
  // painter does.
  image->sprite = SpriteOf(
      std::string("Tutorial ") + name, {kCellPx, kCellPx}, [pieceFont, type, black](float scale) {
        return RenderChessPiece(*pieceFont, type, black, Scaled(kCellPx, scale));
      });
  image->raycastTarget = false;
  return image;
}

// Borrows the pieces without owning them. The animator states hold copies of this struct, so the
// pieces must exist for as long as those states can run.
struct Demo {
  engine::RectTransform* rook;
  engine::UIImage* knight;
  engine::UIImage* pawn;

  // t from 0 to 1: the rook takes the knight, then the pawn.
  void Show(float t) const {
    // The first leg is complete at 0.36 and the second starts at 0.52, so the rook rests on the
    // knight's cell in between and the nested interpolation never mixes the legs. At 0.24 the
    // first leg is half done and the rook is at (-60, 60).
    const float first = Phase(t, 0.12f, 0.36f);
    const float second = Phase(t, 0.52f, 0.76f);
    const Vec2 p = engine::Lerp(engine::Lerp(CellCentre(kRookStart), CellCentre(kKnight), first),
                                CellCentre(kPawn), second);
    rook->SetAnchoredPosition(p);
    // Each fade straddles the rook's arrival: it reaches the knight at 0.36, when about a third of
    // the knight's opacity is left.
    knight->color.a = 1 - Phase(t, 0.30f, 0.40f);
    pawn->color.a = 1 - Phase(t, 0.70f, 0.80f);
  }
};

void AddDemoAnimation(engine::Animator& animator, const Demo& demo) {
  using Mode = engine::AnimatorCondition::Mode;
  animator.AddTrigger(TutorialController::kPlayTrigger);
  // Drawing time 0 also restores the opacity of both captured pieces, not just the rook's place.
  animator.AddState("Idle", {.apply = [demo](float) { demo.Show(0); }});
  // One move covers 0.24 of the run, which is about 0.86 seconds of the 3.6.
  animator.AddState("Play", {.length = kPlaySeconds, .apply = [demo](float t) { demo.Show(t); }});
  animator.AddState("Done", {.apply = [demo](float) { demo.Show(1); }});
  const engine::AnimatorCondition play{TutorialController::kPlayTrigger, Mode::Trigger};
  // The trigger leads into Play from Idle and from Done. Play itself has no transition on it, so a
  // run is not cut short by a replay.
  animator.AddTransition({"Idle", "Play", {play}, {}});
  // With no condition, the exit time alone ends the run, once its full length has played.
  animator.AddTransition({"Play", "Done", {}, 1.0f});
  animator.AddTransition({"Done", "Play", {play}, {}});
}

}  // namespace

TutorialWindow BuildTutorialWindow(engine::GameObject* parent,
                                   std::shared_ptr<engine::FontLibrary> pieceFont,
                                   engine::GameEvent* closeAllOpenWindowsEvent) {
  TutorialWindow w;
  w.modal = BuildModalWindow(parent, "TutorialWindow", kPanelSize, UiText("TutorialTitle"),
                             closeAllOpenWindowsEvent);
  engine::GameObject* panel = w.modal.panel;

  // Four cells and a frame on both sides: 480 + 28 = 508. The equal frame keeps the cells centred,
  // which CellCentre relies on.
  const int boardPx = 4 * kCellPx + 2 * kFramePx;
  engine::GameObject* board = engine::GameObject::Create("Board", panel);
  Place(board, {0.5f, 0.5f}, {static_cast<float>(boardPx), static_cast<float>(boardPx)},
        {0, kBoardCentreY});
  auto* boardImage = board->AddComponent<engine::UIImage>();
  boardImage->raycastTarget = false;
  boardImage->sprite = SpriteOf(
      "Tutorial board", {static_cast<float>(boardPx), static_cast<float>(boardPx)},
      [](float scale) {
        // Cells and frame are rounded separately, so that all cells are equally wide in whole
        // pixels. The image can differ slightly from the scaled size: at 1.25 it is 4 * 150 + 2 *
        // 18 = 636 px rather than 635.
        return engine::MakeCheckerboard({.cells = 4,
                                         .cellSize = Scaled(kCellPx, scale),
                                         .first = engine::Color::FromRgb8(0xE4, 0xE8, 0xEE),
                                         .second = engine::Color::FromRgb8(0x8C, 0x9D, 0xB3),
                                         .frameWidth = Scaled(kFramePx, scale),
                                         .frame = ui_look::kPanelBorder,
                                         .cornerRadius = 20 * scale});
      });
  // The pointers have no initial values, so all three must be set before AddDemoAnimation copies
  // the struct.
  Demo demo;
  demo.knight = AddPiece(board, pieceFont, ChessPieceType::Knight, true, "Knight", kKnight);
  demo.pawn = AddPiece(board, pieceFont, ChessPieceType::Pawn, true, "Pawn", kPawn);
  demo.rook =
      AddPiece(board, pieceFont, ChessPieceType::Rook, false, "Rook", kRookStart)->rectTransform();
  AddLabel(panel, "Rules", UiText("TutorialBody"), ui_look::kBodySize, ui_look::kInk,
           {kPanelSize.x - 120, 250}, {0, -250});

  // The root's animator opens and closes the window, so the demo plays on an object of its own.
  engine::GameObject* player = engine::GameObject::Create("Demo", panel);
  AddDemoAnimation(*player->AddComponent<engine::Animator>(), demo);
  w.tutorial = player->AddComponent<TutorialController>();

  // The listeners outlive this function, so they capture these pointers by value and not the local
  // result.
  GameWindowController* window = w.modal.window;
  TutorialController* tutorial = w.tutorial;
  AddTextButton(panel, "Replay", UiText("Replay"), {380, 120}, {-205, -520})
      ->onClick.AddListener([tutorial] { tutorial->PlayTutotorial(); });
  AddTextButton(panel, "GotIt", UiText("GotIt"), {380, 120}, {205, -520}, ButtonKind::Primary)
      ->onClick.AddListener([window] { window->Close(); });
  return w;
}

}  // namespace lastpiece
