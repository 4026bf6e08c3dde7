#pragma once

#include "engine/core/component.h"
#include "engine/render2d/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Animator;
}  // namespace engine

namespace lastpiece {

class TabGroup;

// One tab of a TabGroup: a click asks the group to select it; its animation shows it open or
// closed, and its action lists run when it becomes selected or stops being selected.
class TabButtonUI : public engine::Behaviour, public engine::IPointerHandler {
 public:
  static constexpr const char* kOpenParameter = "open";

  // Screen data.
  TabGroup* _tabGroup = nullptr;
  engine::UIEvent<> onTabSelected;
  engine::UIEvent<> onTabDeselected;
  engine::Animator* _animator = nullptr;  // taken from the own object when not set

  void Open();
  void Close();
  void Select();
  void Deselect();

  void OnPointerClick(const engine::PointerEvent&) override;

 protected:
  void Awake() override;
};

}  // namespace lastpiece
