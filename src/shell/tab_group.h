#pragma once

#include <vector>

#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace lastpiece {

class TabButtonUI;

// The tab bar: one tab selected at a time, an indicator that moves under it, and a short lock
// after each selection in which another one is refused.
class TabGroup : public engine::Behaviour {
 public:
  // Screen data.
  std::vector<TabButtonUI*> tabButtons;
  TabButtonUI* _selectedTab = nullptr;  // may be preset
  engine::Handle<engine::RectTransform> _selectIndicator;
  engine::FloatVariable* _moveDuration = nullptr;
  engine::Ease _moveEase = engine::Ease::Linear;

  void Subscribe(TabButtonUI* button);
  void OnTabEnter(TabButtonUI* button);
  void OnTabExit(TabButtonUI* button);
  void OnTabSelected(TabButtonUI* button);
  void CloseCurrentOpenTab();
  void MoveSelectIndicator();

  float movingTimer() const { return _movingTimer; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float MoveDuration() const;

  float _movingTimer = 0;
  float _selectIndicatorOriginalYPos = 0;
};

}  // namespace lastpiece
