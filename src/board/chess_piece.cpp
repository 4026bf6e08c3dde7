/*
 * Carries a piece from press to capture. A press that passes the checks stores the grab offset,
 * shows the capture targets and sets _isMoving; Update then follows the pointer and, after a long
 * hold, shows the pattern and the name; the release ends in Drop, which captures or slides back.
 * The piece's cell comes from _resetPosition, which dragging leaves alone, while Steps and Rays
 * start from currentX and currentY, so these must be refreshed before moves are asked for. Mark
 * chooses between capture and pattern marking for both.
 */
#include "board/chess_piece.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/audio_manager.h"
#include "board/board_controller.h"
#include "board/board_highlights.h"
#include "board/board_highlights_runtime_set.h"
#include "board/board_runtime_set.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render2d/box_collider.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/game_window_manager.h"
#include "foundation/optional_wiring.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece {
namespace {

// Piece sounds stay silent while a window covers the board.
void PlayUnlessWindowOpen(SoundLibrary::Sound sound) {
  if (!GameWindowManager::HasOpenWindow()) AudioManager::Instance()->PlaySound2D(sound);
}

}  // namespace

BoolGrid ChessPiece::PossibleMoves(bool /*allMoves*/) {
  return BoolGrid{};
}

bool ChessPiece::Move(int x, int y, BoolGrid& r) const {
  if (!IsOnBoard(x, y)) return false;
  BoardController* board = Board();
  if (board == nullptr) return false;
  ChessPiece* occupant = board->ChessPieces[x][y].get();
  // A piece never takes itself, even when a kept grid still shows it on another cell.
  if (occupant == nullptr || occupant == this) return false;
  r[x][y] = true;
  return true;
}

bool ChessPiece::AllMoves(int x, int y, BoolGrid& r) const {
  if (!IsOnBoard(x, y)) return false;
  r[x][y] = true;
  return true;
}

// Reads the rest position and not the transform, so the cell stays the same while the piece is
// dragged or slides back after a missed drop.
engine::Vec2 ChessPiece::GetCurrentBoardPosition() const {
  return GetBoardPosition(_resetPosition.xy());
}

engine::Vec2 ChessPiece::GetBoardPosition(engine::Vec2 worldPos) const {
  return CellOfPosition(worldPos, TileSize());
}

void ChessPiece::UpdateResetPosition() {
  _resetPosition = transform().position();
}

void ChessPiece::SlideBackTo(engine::Vec3 cell, float seconds, std::function<void()> atRest) {
  _slide.Kill();
  _slide = engine::TweenPosition(transform(), cell, seconds)
               .OnComplete([this, cell, atRest = std::move(atRest)] {
                 // Until the slide ends, GetCurrentBoardPosition still gives the cell the piece is
                 // leaving. The rest position is set before atRest runs, so the callback finds the
                 // piece in its new cell.
                 _resetPosition = cell;
                 if (atRest) atRest();
               });
}

void ChessPiece::ShowOutline() {
  engine::GameObject* outline = _outlineGO.get();
  if (outline == nullptr || _outlineSpriteRenderer == nullptr) return;
  if (_currentChessBoardTheme) {
    const bool black = _isBlack && _isBlack->Value();
    _outlineSpriteRenderer->color = black ? _currentChessBoardTheme->outlineColorBlack
                                          : _currentChessBoardTheme->outlineColorWhite;
  }
  outline->SetActive(true);
}

void ChessPiece::HideOutline() {
  if (engine::GameObject* outline = _outlineGO.get()) outline->SetActive(false);
}

void ChessPiece::UpdateUI() {
  if (_currentChessBoardTheme == nullptr) return;
  const bool black = _isBlack && _isBlack->Value();
  const ChessSetUI& set =
      black ? _currentChessBoardTheme->blackSet : _currentChessBoardTheme->whiteSet;
  const ChessPieceSOPtr& pictures = set.For(_type);
  // A theme without pictures for this type leaves the present sprites in place.
  if (!pictures) return;
  if (_spriteRenderer) _spriteRenderer->sprite = pictures->sprite;
  if (_outlineSpriteRenderer) _outlineSpriteRenderer->sprite = pictures->outline;
  if (_shadowSpriteRenderer) _shadowSpriteRenderer->sprite = pictures->shadow;
}

void ChessPiece::UpdateName(const std::string& name) {
  _name = name;
}

std::vector<engine::Vec3> ChessPiece::GetPossibleCellsToMove() {
  const BoolGrid moves = PossibleMoves(false);
  std::vector<engine::Vec3> cells;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (moves[x][y]) cells.push_back(CellCentre(x, y, TileSize()));
    }
  }
  return cells;
}

void ChessPiece::ResetOrderInLayer() {
  // Drop calls this after a delay. If the piece has been picked up again by then, it must keep its
  // raised order and hidden shadow, so the late call does nothing.
  if (_isMoving) return;
  if (_spriteRenderer) _spriteRenderer->sortingOrder = _originalOrderInLayer;
  SetShadowActive(true);
}

void ChessPiece::OnPointerDown(const engine::PointerEvent& /*event*/) {
  // An unwired timer variable counts as a stopped clock, so the piece cannot be picked up. A
  // refused press leaves _isMoving false, which makes Update and OnPointerUp ignore the rest of
  // the gesture.
  const bool clockRunning = _isTimerRunning && _isTimerRunning->Value();
  if (GameWindowManager::HasOpenWindow() || !clockRunning || !BoardIsCurrent()) {
    _isMoving = false;
    return;
  }
  if (!engine::Input::pointerDown()) return;

  // A slide still running would pull the piece away from the pointer.
  _slide.Kill();
  const engine::Vec3 pointer = PointerWorldPosition();
  const engine::Vec3 position = transform().position();
  // Keeps the grabbed point under the pointer: pressing at (3.2, 1.1) on a piece at (3, 1) stores
  // (0.2, 0.1), which Update subtracts again. Without it the piece would jump to centre itself on
  // the pointer.
  _startPosX = pointer.x - position.x;
  _startPosY = pointer.y - position.y;

  AudioManager::Instance()->PlaySound2D(SoundLibrary::Sound::SelectingChessPiece);

  // A capture moves the rest position but not currentX and currentY, so they are brought up to
  // date here, before PossibleMoves reads them.
  const engine::Vec2 cell = GetCurrentBoardPosition();
  currentX = CellIndex(cell.x);
  currentY = CellIndex(cell.y);
  if (_boardHighlightsRuntimeSet) {
    if (BoardHighlights* layer = _boardHighlightsRuntimeSet->GetItemIndex(0)) {
      layer->HighLightAllowedMoves(PossibleMoves(false));
    }
  }
  if (_spriteRenderer) {
    const int base = _orderInLayerWhenSelected ? _orderInLayerWhenSelected->Value() : 0;
    _spriteRenderer->sortingOrder = base + 1;
  }
  _movementHightlightTimer = _movementHightlightDelay;
  _isMoving = true;
}

void ChessPiece::Update() {
  if (!_isMoving) return;
  const engine::Vec3 pointer = PointerWorldPosition();
  const float z = transform().localPosition().z;
  // Layouts sit at the world origin, so world and local coordinates agree.
  transform().SetLocalPosition({pointer.x - _startPosX, pointer.y - _startPosY, z});
  SetShadowActive(false);

  // Once the 1.5 seconds have run out, the pattern is set again on each frame of the hold, while
  // _isDisplayingName limits the name event to one raise per hold.
  _movementHightlightTimer -= engine::Time::deltaTime();
  if (_movementHightlightTimer > 0) return;
  if (_movementHighlightsRuntimeSet) {
    if (BoardHighlights* layer = _movementHighlightsRuntimeSet->GetItemIndex(0)) {
      layer->HighLightAllowedMoves(PossibleMoves(true));
    }
  }
  if (!_isDisplayingName) {
    _isDisplayingName = true;
    // Comes before the raise because the event sends _name, which the string's change handler
    // writes.
    _localizedString.RefreshString();
    Raise(_displayPieceNameEvent, std::as_const(_name));
  }
}

void ChessPiece::OnPointerUp(const engine::PointerEvent& /*event*/) {
  if (!_isMoving) return;
  _isMoving = false;
  if (_isDisplayingName) {
    _isDisplayingName = false;
    Raise(_displayPieceNameEvent, std::string());
  }
  Drop();
}

void ChessPiece::Drop() {
  const float tolerance = _minDropDistance ? _minDropDistance->Value() : 0.0f;
  const engine::Vec3 position = transform().position();
  const std::vector<engine::Vec3> candidates = GetPossibleCellsToMove();
  // The tolerance applies to each axis by itself, so the accepted area is a square. With 0.5, a
  // drop at (1.9, 2.1) hits the centre (1.5, 2.5), being 0.4 off on both axes. Where squares
  // overlap, the first candidate in column order wins; an unwired tolerance is 0 and accepts just
  // the exact centre.
  const auto drop = std::find_if(candidates.begin(), candidates.end(), [&](engine::Vec3 c) {
    return std::fabs(position.x - c.x) <= tolerance && std::fabs(position.y - c.y) <= tolerance;
  });
  if (drop != candidates.end()) {
    if (!Capture(*drop)) return;
  } else {
    _slide = engine::TweenPosition(transform(), _resetPosition, kReturnSlideSeconds).OnComplete([] {
      PlayUnlessWindowOpen(SoundLibrary::Sound::PieceDrop);
    });
  }
  HideHighlights();
  // The delay is as long as the return slide, 0.2 seconds, so the piece stays above its neighbours
  // while it travels.
  Invoke([this] { ResetOrderInLayer(); }, kResetOrderDelay);
}

bool ChessPiece::Capture(engine::Vec3 cell) {
  // Must be read before _resetPosition changes, since both cells are derived from it. The new rest
  // position is in turn set before the removal, so listeners that run inside RemoveBoardPiece
  // already find this piece in its new cell.
  const engine::Vec2 oldCell = GetCurrentBoardPosition();
  _resetPosition = cell;
  const engine::Vec2 newCell = GetCurrentBoardPosition();
  const int newX = CellIndex(newCell.x);
  const int newY = CellIndex(newCell.y);

  BoardController* board = Board();
  // May report the solve: its listeners all run before this returns.
  ChessPiece* captured = board ? board->RemoveBoardPiece(newX, newY) : nullptr;
  if (captured == nullptr) return false;

  MovementRecord record;
  record.startPiece = gameObject();
  // The captured piece is still used after it has left the board, so RemoveBoardPiece must return
  // one whose object exists at this point.
  record.endPiece = captured->gameObject();
  record.startPos = CellCentre(CellIndex(oldCell.x), CellIndex(oldCell.y), TileSize());
  record.endPos = CellCentre(newX, newY, TileSize());
  Raise(_movementRecordGameEvent, record);

  _slide = engine::TweenPosition(transform(), _resetPosition, kCaptureSlideSeconds);
  PlayUnlessWindowOpen(SoundLibrary::Sound::PieceMove);
  return true;
}

void ChessPiece::HideHighlights() {
  for (BoardHighlightsRuntimeSet* set :
       {_boardHighlightsRuntimeSet, _movementHighlightsRuntimeSet}) {
    if (set == nullptr) continue;
    if (BoardHighlights* layer = set->GetItemIndex(0)) layer->HideHighlights();
  }
}

void ChessPiece::SetShadowActive(bool active) {
  if (engine::GameObject* shadow = _shadowGO.get()) shadow->SetActive(active);
}

void ChessPiece::Awake() {
  _boxCollider2D = GetComponent<engine::BoxCollider2D>();
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // The children are found by name. If "Shadow" or "Outline" is renamed in a layout, its handle
  // stays empty and the methods that show or hide it do nothing.
  if (engine::GameObject* shadow = gameObject()->FindChild("Shadow")) {
    _shadowGO = shadow;
    _shadowSpriteRenderer = shadow->GetComponent<engine::SpriteRenderer>();
  }
  if (engine::GameObject* outline = gameObject()->FindChild("Outline")) {
    _outlineGO = outline;
    _outlineSpriteRenderer = outline->GetComponent<engine::SpriteRenderer>();
    outline->SetActive(false);
  }
}

void ChessPiece::OnEnable() {
  // Takes wherever the object stands as its rest cell, so a piece must be placed before it is
  // enabled.
  _resetPosition = transform().position();
  const engine::ListenerOwner owner{this, lifetime()};
  Listen(
      _updateUIEvent, [this] { UpdateUI(); }, owner);
  Listen(
      _levelCompletedEvent, [this] { HideOutline(); }, owner);
  // Zero means that no handler is registered. The test prevents a second registration, and
  // OnDisable sets zero again so that the next enable registers anew.
  if (_nameHandler == 0) {
    _nameHandler =
        _localizedString.AddStringChanged([this](const std::string& text) { UpdateName(text); });
  }
  // A disabled piece does not hear _updateUIEvent, so it catches up here with a theme changed in
  // the meantime.
  UpdateUI();
}

void ChessPiece::Start() {
  _mainCamera = engine::Camera::main();
  if (_spriteRenderer) _originalOrderInLayer = _spriteRenderer->sortingOrder;
  // The press area follows the tile size, not the outline of the picture.
  if (_boxCollider2D) _boxCollider2D->size = {TileSize(), TileSize()};
  const engine::Vec2 cell = GetCurrentBoardPosition();
  currentX = CellIndex(cell.x);
  currentY = CellIndex(cell.y);
}

void ChessPiece::OnDisable() {
  StopListening(_updateUIEvent, this);
  StopListening(_levelCompletedEvent, this);
  _localizedString.RemoveStringChanged(_nameHandler);
  _nameHandler = 0;
}

// Cells between the piece and its target are not looked at, so a step can jump. From (0, 1), the
// offset (1, 2) tests (1, 3), while (-1, 2) gives (-1, 3), which is off the board and dropped.
BoolGrid ChessPiece::Steps(bool allMoves, std::span<const Offset> offsets) const {
  BoolGrid r{};
  for (const Offset& o : offsets) Mark(allMoves, currentX + o.dx, currentY + o.dy, r);
  return r;
}

BoolGrid ChessPiece::Rays(bool allMoves, std::span<const Offset> rays) const {
  BoolGrid r{};
  for (const Offset& ray : rays) {
    int x = currentX + ray.dx;
    int y = currentY + ray.dy;
    while (IsOnBoard(x, y)) {
      // In capture mode Mark is false on an empty cell, so the walk goes on. From (0, 0) along (1,
      // 0) with pieces on (2, 0) and (3, 0), it passes (1, 0), marks (2, 0) and stops; pattern
      // mode marks all three. A ray must not be (0, 0), because the walk would never leave its
      // cell.
      if (Mark(allMoves, x, y, r) && !allMoves) break;
      x += ray.dx;
      y += ray.dy;
    }
  }
  return r;
}

bool ChessPiece::Mark(bool allMoves, int x, int y, BoolGrid& r) const {
  return allMoves ? AllMoves(x, y, r) : Move(x, y, r);
}

float ChessPiece::TileSize() const {
  return _tileSize ? _tileSize->Value() : 0.0f;
}

BoardController* ChessPiece::Board() const {
  return _boardRuntimeSet ? _boardRuntimeSet->GetItemIndex(0) : nullptr;
}

bool ChessPiece::BoardIsCurrent() const {
  BoardController* board = Board();
  // With no board or registry to compare against, the press is allowed.
  if (board == nullptr || board->_chessPieceRuntimeSet == nullptr) return true;
  const std::vector<ChessPiece*>& registered = board->_chessPieceRuntimeSet->items();
  std::size_t onGrid = 0;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      ChessPiece* piece = board->ChessPieces[x][y].get();
      if (piece == nullptr) continue;
      if (std::find(registered.begin(), registered.end(), piece) == registered.end()) return false;
      const engine::Vec2 cell = piece->GetCurrentBoardPosition();
      if (CellIndex(cell.x) != x || CellIndex(cell.y) != y) return false;
      ++onGrid;
    }
  }
  // A grid piece has passed the test that its rest cell is the cell it was found in, so it cannot
  // be counted twice. Equal counts therefore mean that no registered piece is absent from the
  // grid: three registered and two on the grid gives false.
  return onGrid == registered.size();
}

engine::Vec3 ChessPiece::PointerWorldPosition() const {
  engine::Camera* camera = _mainCamera.get();
  // Start stores the camera; the lookup is repeated when that handle yields none.
  if (camera == nullptr) camera = engine::Camera::main();
  // Without a camera the pointer cannot be placed in the world; the piece then stays put.
  if (camera == nullptr) return transform().position() + engine::Vec3{_startPosX, _startPosY, 0};
  const engine::Vec2 screen = engine::Input::pointerPosition();
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

}  // namespace lastpiece
