/*
 * Each frame, measures the line from the indicator to the target piece, turns the indicator along
 * it, stretches the arrow to that length and lights both cells. The pieces are held by handle and
 * looked up at each use. Without an active target, or with one nearer than the hide distance, the
 * arrow is switched off and the frame ends there.
 */
#include "board/target_indicator.h"

#include <cmath>

#include "board/board_highlights.h"
#include "board/board_highlights_runtime_set.h"
#include "board/chess_piece.h"
#include "board/first_move_arrow.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace lastpiece {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void TargetIndicator::SetStartBoardPiece(ChessPiece* startBoardPiece) {
  _startBoardPiece = startBoardPiece;
  if (startBoardPiece == nullptr) return;
  // As a child at local zero the indicator shares the piece's position, which is why Update can
  // measure from its own transform.
  gameObject()->SetParent(startBoardPiece->gameObject(), false);
  transform().SetLocalPosition({0, 0, 0});
}

void TargetIndicator::SetTarget(ChessPiece* target) {
  _target = target;
  HighlightBothCells();
}

void TargetIndicator::Update() {
  ChessPiece* target = _target.get();
  if (target == nullptr || !target->gameObject()->activeInHierarchy()) {
    SetArrowActive(false);
    return;
  }
  const engine::Vec3 from = transform().position();
  const engine::Vec3 to = target->transform().position();
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float dz = to.z - from.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // With the default of 3, an offset of (2, 2, 0) is about 2.83 long and hides the arrow; (3, 4,
  // 0) is 5 and shows it.
  if (distance < _hideDistance) {
    SetArrowActive(false);
    return;
  }
  SetArrowActive(true);
  // Every frame, so the hint's two cells replace what a pick-up lit on the capture layer.
  HighlightBothCells();
  // The angle counts from +x: dx 0 and dy 5 give 90 degrees.
  transform().SetEulerZ(std::atan2(dy, dx) * kDegreesPerRadian);
  if (engine::GameObject* arrow = _arrowGO.get()) {
    if (auto* span = arrow->GetComponent<FirstMoveArrow>()) span->SetLength(distance);
  }
}

void TargetIndicator::HighlightBothCells() {
  if (_boardHighlightsRuntimeSet == nullptr) return;
  BoardHighlights* layer = _boardHighlightsRuntimeSet->GetItemIndex(0);
  ChessPiece* start = _startBoardPiece.get();
  ChessPiece* target = _target.get();
  if (layer == nullptr || start == nullptr || target == nullptr) return;
  layer->HighLightPosition(start->GetCurrentBoardPosition(), target->GetCurrentBoardPosition());
}

void TargetIndicator::SetArrowActive(bool active) {
  if (engine::GameObject* arrow = _arrowGO.get()) arrow->SetActive(active);
}

}  // namespace lastpiece
