#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace lastpiece {

class BoardHighlightsRuntimeSet;
class ChessPiece;

// The first-move hint: an arrow riding on the piece that makes the first capture, turned toward
// the piece it takes, with both cells lit on the capture layer.
class TargetIndicator : public engine::Behaviour {
 public:
  static constexpr float kDefaultHideDistance = 3;

  // Screen data.
  float _hideDistance = kDefaultHideDistance;  // world units
  engine::Handle<engine::GameObject> _arrowGO;
  BoardHighlightsRuntimeSet* _boardHighlightsRuntimeSet = nullptr;

  // Puts the indicator on the piece; it follows the piece from then on.
  void SetStartBoardPiece(ChessPiece* startBoardPiece);
  void SetTarget(ChessPiece* target);

 protected:
  void Update() override;

 private:
  void HighlightBothCells();
  void SetArrowActive(bool active);

  engine::Handle<ChessPiece> _target;
  engine::Handle<ChessPiece> _startBoardPiece;
};

}  // namespace lastpiece
