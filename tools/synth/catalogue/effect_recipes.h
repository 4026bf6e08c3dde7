#pragma once

#include <string_view>
#include <vector>

#include "catalogue/recipe_params.h"
#include "dsp/audio_buffer.h"

namespace synth {

// Draws one clip of an effect. The variant is the clip's place in its group: groups with several
// clips get small differences so repeats do not sound mechanical.
using RenderEffect = AudioBuffer (*)(const RecipeParams& params, int variant);

struct EffectRecipe {
  std::string_view name;
  std::vector<std::string_view> paramNames;  // the only parameters the catalogue may set
  RenderEffect render;
};

// The recipe of the identifier that plays nothing; it has no clips and draws nothing.
inline constexpr std::string_view kSilentRecipe = "none";

// The effect recipe of that name, or nullptr when there is none.
const EffectRecipe* FindEffectRecipe(std::string_view name);

}  // namespace synth
