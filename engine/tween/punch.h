#pragma once

#include "engine/core/math.h"

namespace engine {

// Offset from the start value of a punch at progress t (0..1): out by `punch`, then `vibrato`
// swings about the start, each back-swing `elasticity` (0..1) times the swing before it, the
// swings shrinking evenly to rest exactly at the start at t = 1.
Vec3 PunchOffset(Vec3 punch, float t, int vibrato, float elasticity);

}  // namespace engine
