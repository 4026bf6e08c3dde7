/*
 * Switches between tabs and slides the indicator along the bar. A click reaches OnTabSelected,
 * which starts the lock timer, closes the old tab, opens the new one and moves the indicator;
 * Update runs the timer down. The lock and the slide both last MoveDuration.
 */
#include "shell/tab_group.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "foundation/optional_wiring.h"
#include "shell/tab_button_ui.h"

namespace lastpiece {
namespace {

// Closer than this, the indicator is taken to stand under the tab already.
constexpr float kIndicatorMoveThreshold = 1.0f;

}  // namespace

float TabGroup::MoveDuration() const {
  return ValueOf(_moveDuration);
}

void TabGroup::Start() {
  if (engine::RectTransform* indicator = _selectIndicator.get()) {
    indicator->Refresh();  // laid out before its world place is read, on the first frame too
    // Read once, so later moves change the indicator's x but keep this height.
    _selectIndicatorOriginalYPos = indicator->transform().position().y;
  }
  if (_selectedTab) {
    _selectedTab->Open();
    MoveSelectIndicator();
  }
}

void TabGroup::Update() {
  // Runs on below zero, which is harmless because the timer is only tested for being above zero.
  _movingTimer -= engine::Time::deltaTime();
}

void TabGroup::Subscribe(TabButtonUI* button) {
  tabButtons.push_back(button);
}

// Opens and closes tabs under the same lock as a click, but runs no action lists and leaves the
// indicator in place.
void TabGroup::OnTabEnter(TabButtonUI* button) {
  if (_movingTimer > 0 || !button) return;
  _movingTimer = MoveDuration();
  if (_selectedTab) _selectedTab->Close();
  button->Open();
  _selectedTab = button;
}

void TabGroup::OnTabExit(TabButtonUI*) {
  CloseCurrentOpenTab();
}

void TabGroup::CloseCurrentOpenTab() {
  if (_selectedTab) _selectedTab->Close();
}

void TabGroup::OnTabSelected(TabButtonUI* button) {
  if (!button || button == _selectedTab || _movingTimer > 0) return;
  _movingTimer = MoveDuration();
  if (_selectedTab) {
    _selectedTab->Close();
    _selectedTab->Deselect();
  }
  button->Open();
  // Set before Select, so that the tab's actions see the new selection, and before
  // MoveSelectIndicator, which takes its target from this field.
  _selectedTab = button;
  button->Select();
  MoveSelectIndicator();
}

void TabGroup::MoveSelectIndicator() {
  engine::RectTransform* indicator = _selectIndicator.get();
  if (!indicator || !_selectedTab) return;
  // Brings the tab's layout up to date before its position is read as the target.
  if (auto* tab = _selectedTab->GetComponent<engine::RectTransform>()) tab->Refresh();
  const engine::Vec3 target{_selectedTab->transform().position().x, _selectIndicatorOriginalYPos,
                            0};
  const engine::Vec3 from = indicator->transform().position();
  if (engine::Distance(target, from) <= kIndicatorMoveThreshold) return;
  engine::TweenPosition(indicator->transform(), target, MoveDuration()).SetEase(_moveEase);
}

}  // namespace lastpiece
