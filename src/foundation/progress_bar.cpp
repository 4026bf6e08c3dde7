#include "foundation/progress_bar.h"

#include "engine/ui/ui_image.h"

namespace lastpiece {

void ProgressBar::SetMinimum(float value) {
  _minimum = value;
  Refill();
}

void ProgressBar::SetMaximum(float value) {
  _maximum = value;
  Refill();
}

void ProgressBar::SetCurrent(float value) {
  _current = value;
  Refill();
}

float ProgressBar::GetPercent() const {
  const float range = _maximum - _minimum;
  return range == 0 ? 0 : _current / range;
}

void ProgressBar::Start() {
  Refill();
}

void ProgressBar::Refill() {
  if (fill == nullptr) return;
  const float range = _maximum - _minimum;
  // An empty range has no fraction to show; it reads as an empty bar.
  fill->SetFillAmount(range == 0 ? 0 : (_current - _minimum) / range);
  fill->color = color;
}

}  // namespace lastpiece
