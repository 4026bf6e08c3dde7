#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class UIImage;
}

namespace lastpiece {

// A fill bar showing where Current lies between Minimum (empty) and Maximum (full).
class ProgressBar : public engine::Behaviour {
 public:
  // Screen data.
  float _minimum = 0;
  float _maximum = 0;
  float _current = 0;
  engine::UIImage* fill = nullptr;
  engine::Color color = engine::Color::White();

  float Minimum() const { return _minimum; }
  float Maximum() const { return _maximum; }
  float Current() const { return _current; }
  // Each stores the value and refills.
  void SetMinimum(float value);
  void SetMaximum(float value);
  void SetCurrent(float value);

  // Current / (Maximum - Minimum); Minimum is not taken from Current, so this is the fill only
  // when Minimum is 0. 0 for an empty range.
  float GetPercent() const;

 protected:
  void Start() override;

 private:
  void Refill();
};

}  // namespace lastpiece
