#pragma once

#include "engine/gfx/image.h"
#include "puzzle/difficult.h"

namespace lastpiece {

struct GameContent;

// The badge of a difficulty set: a rounded square in the set's colour with one to four stars.
engine::Image MakeSetIconImage(Difficult difficult, int sizePx);

// Gives each set without an icon its badge, the shared current set included.
void GiveSetsTheirIcons(const GameContent& content);

}  // namespace lastpiece
