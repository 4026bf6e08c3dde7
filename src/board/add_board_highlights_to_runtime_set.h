#pragma once

#include "board/board_highlights_runtime_set.h"
#include "engine/core/component.h"

namespace lastpiece {

class BoardHighlights;

// Keeps its object's highlight layer in its set while the object is enabled.
class AddBoardHighlightsToRuntimeSet : public engine::Behaviour {
 public:
  // Screen data.
  BoardHighlightsRuntimeSet* _boardHighlightsRuntimeSet = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  BoardHighlights* _boardHighlights = nullptr;
};

}  // namespace lastpiece
