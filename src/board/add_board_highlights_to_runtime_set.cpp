/*
 * Adds the BoardHighlights found on the same object to the set on enabling and removes that same
 * pointer on disabling; without a set or such a component, neither does anything.
 */
#include "board/add_board_highlights_to_runtime_set.h"

#include "board/board_highlights.h"
#include "engine/core/game_object.h"

namespace lastpiece {

void AddBoardHighlightsToRuntimeSet::OnEnable() {
  _boardHighlights = GetComponent<BoardHighlights>();
  if (_boardHighlightsRuntimeSet && _boardHighlights) {
    _boardHighlightsRuntimeSet->AddToList(_boardHighlights);
  }
}

void AddBoardHighlightsToRuntimeSet::OnDisable() {
  if (_boardHighlightsRuntimeSet && _boardHighlights) {
    _boardHighlightsRuntimeSet->RemoveFromList(_boardHighlights);
  }
}

}  // namespace lastpiece
