#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/sound_catalogue.h"
#include "dsp/audio_buffer.h"

namespace synth {

// One file to write and how to draw it. Jobs share nothing, so they may run in parallel.
struct ClipJob {
  std::string file;
  std::function<AudioBuffer()> render;
};

// Every clip the catalogue names: the effects in identifier order, then the menu and game music.
// Throws CatalogueError for a clip that no recipe or composed piece can draw.
std::vector<ClipJob> PlanClips(const SoundCatalogue& catalogue);

}  // namespace synth
