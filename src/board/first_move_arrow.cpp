#include "board/first_move_arrow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace lastpiece {
namespace {

// The shaft runs a little under the head, so no seam shows between them.
constexpr float kShaftOverlap = 0.04f;

}  // namespace

void FirstMoveArrow::SetLength(float length) {
  const float headBase = std::max(0.0f, length - _tipGap - _headLength);
  if (engine::GameObject* head = _head.get()) head->transform().SetLocalPosition({headBase, 0, 0});
  if (engine::GameObject* shaft = _shaft.get()) {
    shaft->transform().SetLocalScale({headBase + kShaftOverlap, 1, 1});
  }
}

}  // namespace lastpiece
