#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace lastpiece {

class RateWindowController;

// One star of the rating window: a click sets the rating to its number.
class RateStar : public engine::Behaviour {
 public:
  static constexpr const char* kSelectedName = "Selected";
  static constexpr const char* kNotSelectedName = "NotSelected";

  // Screen data; when not set, the children named kSelectedName and kNotSelectedName.
  engine::Handle<engine::GameObject> _selectedStarGO;
  engine::Handle<engine::GameObject> _notSelectedStarGO;

  void Configure(RateWindowController* rateWindowController, int num);
  void SetStar();

  bool enableStar() const { return _enableStar; }
  // Shows the lit picture when true, the unlit one when false.
  void set_enableStar(bool value);
  int starNum() const { return _starNum; }
  engine::Button* button() const { return _button.get(); }

 protected:
  void Awake() override;

 private:
  void FindPictures();

  engine::Handle<engine::Button> _button;
  engine::Handle<RateWindowController> _rateWindowController;
  int _starNum = 0;
  bool _enableStar = false;
  int _clickListener = 0;
};

}  // namespace lastpiece
