/*
 * Hands clicks to the tab group and carries out what it decides. Open and Close only set the
 * animator's flag, while Select and Deselect only run the action lists.
 */
#include "shell/tab_button_ui.h"

#include "engine/anim/animator.h"
#include "shell/tab_group.h"

namespace lastpiece {

void TabButtonUI::Awake() {
  if (!_animator) _animator = GetComponent<engine::Animator>();
  Close();
}

void TabButtonUI::Open() {
  if (_animator) _animator->SetBool(kOpenParameter, true);
}

void TabButtonUI::Close() {
  if (_animator) _animator->SetBool(kOpenParameter, false);
}

void TabButtonUI::Select() {
  onTabSelected.Invoke();
}

void TabButtonUI::Deselect() {
  onTabDeselected.Invoke();
}

void TabButtonUI::OnPointerClick(const engine::PointerEvent&) {
  if (_tabGroup) _tabGroup->OnTabSelected(this);
}

}  // namespace lastpiece
