/*
 * Slides pages by tweening their anchored X: the current page to _leftXPos and the chosen one to
 * 0, with the same duration and ease. After Start, _currentOpenPage changes only in EndSlide, so
 * while a slide runs it still names the earlier page. The difficulty methods first copy their set
 * into _currentLevel, then raise the list event, then slide, so listeners find the new set in
 * place.
 */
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

// The puzzle page is opened through OpenPage directly and so skips this sound.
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
  // The contents are copied and the pointer stays, so others holding the same object see the new
  // set. If either side is null the old contents remain, and the puzzle page still opens.
  if (_currentLevel && levels) _currentLevel->CopyFrom(*levels);
}

void PageController::OpenPage(engine::RectTransform* page) {
  if (!page) return;
  page->transform().SetSiblingIndex(kIncomingSiblingIndex);
  const float duration = MoveDuration();
  if (engine::RectTransform* current = _currentOpenPage.get()) {
    // The completion callback keeps handles because the controller or a page may be destroyed
    // before the tween ends.
    engine::Handle<engine::RectTransform> incoming(page);
    engine::Handle<engine::RectTransform> leaving(current);
    engine::Handle<PageController> self(this);
    engine::TweenAnchoredPositionX(*current, _leftXPos, duration)
        .SetEase(ease)
        .OnComplete([self, leaving, incoming] {
          PageController* c = self.get();
          if (c) c->EndSlide(leaving, incoming);
        });
  }
  // Outside the branch above, so the chosen page slides in even when no page is current.
  engine::TweenAnchoredPositionX(*page, 0, duration).SetEase(ease);
}

// Only the horizontal position moves; the height is kept. The incoming page is exempt, so opening
// the page that is already current does not park it.
void PageController::Park(const engine::Handle<engine::RectTransform>& page,
                          const engine::Handle<engine::RectTransform>& incoming) const {
  engine::RectTransform* rect = page.get();
  if (!rect || page == incoming) return;
  const engine::Vec3 at = rect->transform().localPosition();
  rect->transform().SetLocalPosition({_rightXPos, at.y, 0});
}

// Example: A is open, B is chosen, then C during the slide, so both slides take out A. When they
// complete in that order, the first parks A and makes B current; the second parks B, parks A again
// and makes C current.
void PageController::EndSlide(const engine::Handle<engine::RectTransform>& leaving,
                              const engine::Handle<engine::RectTransform>& incoming) {
  // The page that is current now is parked, and so is the one this slide took out: with a
  // second open during a slide, the page it brings in stays, and no page that went out is left
  // standing behind the new one.
  Park(_currentOpenPage, incoming);
  Park(leaving, incoming);
  // Has to come last, since the first Park call needs the previous value.
  _currentOpenPage = incoming;
}

}  // namespace lastpiece
