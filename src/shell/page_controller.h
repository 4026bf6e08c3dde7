#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace lastpiece {

class LevelsSO;

// The start screen's four pages, which slide sideways: the leaving page goes out to the left
// and is parked on the right once it is out, the chosen one slides to the middle. The puzzle
// page is opened with the chosen difficulty set copied into the shared current set.
class PageController : public engine::Behaviour {
 public:
  // Screen data: the four pages are children of one parent.
  engine::Handle<engine::RectTransform> _achievementsPage;
  engine::Handle<engine::RectTransform> _selectLevelPage;
  engine::Handle<engine::RectTransform> _selectPuzzlePage;
  engine::Handle<engine::RectTransform> _chessBoardsPage;
  float _rightXPos = 0;
  float _leftXPos = 0;
  engine::FloatVariable* _moveDuration = nullptr;
  engine::Ease ease = engine::Ease::OutBack;
  engine::GameEvent* _updatePuzzleListEvent = nullptr;
  LevelsSO* _currentLevel = nullptr;
  const LevelsSO* _easyLevel = nullptr;
  const LevelsSO* _intermediateLevel = nullptr;
  const LevelsSO* _advancedLevel = nullptr;
  const LevelsSO* _expertLevel = nullptr;

  void OpenSelectLevelPage();
  void OpenChessBoardsPage();
  void OpenAchievementsPage();
  void OpenEasyPuzzlesPage();
  void OpenIntermediatePuzzlesPage();
  void OpenAdvancedPuzzlesPage();
  void OpenExpertPuzzlesPage();
  void OpenSelectPuzzlePage();
  void ChangeCurrentLevel(const LevelsSO* levels);
  void OpenPage(engine::RectTransform* page);

  engine::RectTransform* currentOpenPage() const { return _currentOpenPage.get(); }

 protected:
  void Start() override;

 private:
  void OpenPuzzlesPage(const LevelsSO* levels);
  void OpenPageWithSound(engine::RectTransform* page);
  float MoveDuration() const;
  void Park(const engine::Handle<engine::RectTransform>& page,
            const engine::Handle<engine::RectTransform>& incoming) const;
  void EndSlide(const engine::Handle<engine::RectTransform>& leaving,
                const engine::Handle<engine::RectTransform>& incoming);

  engine::Handle<engine::RectTransform> _currentOpenPage;
};

}  // namespace lastpiece
