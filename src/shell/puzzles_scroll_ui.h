#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/alignment.h"
#include "engine/ui/grid_layout.h"
#include "puzzle/difficult.h"

namespace engine {
class GameObject;
class PageView;
class Template;
}  // namespace engine

namespace lastpiece {

class LevelsSO;
class RunTimeGameData;

// The puzzle page's list: the current set's puzzles as numbered icons, a grid of them per page
// in a snapping page view, opening on the page that holds the puzzle after the last one solved.
class PuzzlesScrollUI : public engine::Behaviour {
 public:
  static constexpr const char* kGridPanelName = "GridPanel";

  // Screen data.
  engine::Padding _padding;
  engine::Vec2 _cellSize{283, 284};
  engine::Vec2 _spacing{50, 50};  // handed to each page's grid; not part of the page geometry
  engine::Alignment _childAlignment = engine::Alignment::UpperLeft;
  engine::Handle<engine::GameObject> _canvas;
  engine::Handle<engine::PageView> _horizontalScrollSnap;  // the own object's when not set
  std::shared_ptr<const engine::Template> _levelHolder;    // a page with a "GridPanel" child
  std::shared_ptr<const engine::Template> _levelButton;    // an icon with a button
  engine::Handle<engine::GameObject> _playAsWindowController;
  RunTimeGameData* _runtimeGameData = nullptr;
  LevelsSO* _currentLevel = nullptr;
  engine::IntVariable* _lastSolvedLevelEasy = nullptr;
  engine::IntVariable* _lastSolvedLevelIntermediate = nullptr;
  engine::IntVariable* _lastSolvedLevelAdvanced = nullptr;
  engine::IntVariable* _lastSolvedLevelExpert = nullptr;
  engine::GameEvent* _updatePuzzleListEvent = nullptr;

  void UpdateUI();
  void LoadPanels(int numberOfPanels);
  void SetUpGrid(engine::GameObject* page);
  void LoadIcons(int numberOfIcons, engine::GameObject* page);
  int GetLastSolvedLevel(Difficult difficult) const;

  int amountPerPage() const { return _amountPerPage; }
  int numberOfLevels() const { return _numberOfLevels; }
  engine::Rect gridPanelDimensions() const { return _gridPanelDimensions; }
  engine::PageView* pageView() const { return _horizontalScrollSnap.get(); }

  // Icons per page for a grid panel of that size: whole cells with their paddings, one cell's
  // room given back at the far edge.
  static int AmountPerPage(engine::Vec2 gridPanelSize, engine::Vec2 cellSize,
                           const engine::Padding& padding);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _amountPerPage = 0;
  int _currentLevelCount = 0;
  int _numberOfLevels = 50;
  engine::Rect _gridPanelDimensions;
  std::optional<std::vector<engine::GameObject*>> pagesGO;
};

}  // namespace lastpiece
