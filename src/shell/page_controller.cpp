#include "shell/page_controller.h"

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/optional_wiring.h"
#include "puzzle/levels_so.h"

namespace lastpiece {
namespace {

// Drawn above the two pages before it under the same parent.
constexpr int kIncomingSiblingIndex = 2;

}  // namespace

void PageController::Start() {
  engine::RectTransform* first = _selectLevelPage.get();
  if (!first) return;
  first->transform().SetLocalPosition({0, 0, 0});
  _currentOpenPage = first;
}

float PageController::MoveDuration() const {
  return ValueOf(_moveDuration);
}

void PageController::OpenPageWithSound(engine::RectTransform* page) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySound2D(SoundLibrary::Sound::PowerDrillSwitchButtonHit01);
  }
  OpenPage(page);
}

void PageController::OpenSelectLevelPage() {
  OpenPageWithSound(_selectLevelPage.get());
}

void PageController::OpenChessBoardsPage() {
  OpenPageWithSound(_chessBoardsPage.get());
}

void PageController::OpenAchievementsPage() {
  OpenPageWithSound(_achievementsPage.get());
}

void PageController::OpenPuzzlesPage(const LevelsSO* levels) {
  ChangeCurrentLevel(levels);
  OpenSelectPuzzlePage();
}

void PageController::OpenEasyPuzzlesPage() {
  OpenPuzzlesPage(_easyLevel);
}

void PageController::OpenIntermediatePuzzlesPage() {
  OpenPuzzlesPage(_intermediateLevel);
}

void PageController::OpenAdvancedPuzzlesPage() {
  OpenPuzzlesPage(_advancedLevel);
}

void PageController::OpenExpertPuzzlesPage() {
  OpenPuzzlesPage(_expertLevel);
}

void PageController::OpenSelectPuzzlePage() {
  Raise(_updatePuzzleListEvent);
  OpenPage(_selectPuzzlePage.get());
}

void PageController::ChangeCurrentLevel(const LevelsSO* levels) {
  if (_currentLevel && levels) _currentLevel->CopyFrom(*levels);
}

void PageController::OpenPage(engine::RectTransform* page) {
  if (!page) return;
  page->transform().SetSiblingIndex(kIncomingSiblingIndex);
  const float duration = MoveDuration();
  if (engine::RectTransform* current = _currentOpenPage.get()) {
    engine::Handle<engine::RectTransform> incoming(page);
    engine::Handle<PageController> self(this);
    engine::TweenAnchoredPositionX(*current, _leftXPos, duration)
        .SetEase(ease)
        .OnComplete([self, incoming] {
          PageController* c = self.get();
          if (c) c->EndSlide(incoming);
        });
  }
  engine::TweenAnchoredPositionX(*page, 0, duration).SetEase(ease);
}

void PageController::EndSlide(const engine::Handle<engine::RectTransform>& incoming) {
  // Parks whichever page is current now, unless it is the one this slide brought in: a second
  // open of the same page while the first slide ran must not send it away.
  engine::RectTransform* leaving = _currentOpenPage.get();
  if (leaving && !(_currentOpenPage == incoming)) {
    const engine::Vec3 at = leaving->transform().localPosition();
    leaving->transform().SetLocalPosition({_rightXPos, at.y, 0});
  }
  _currentOpenPage = incoming;
}

}  // namespace lastpiece
