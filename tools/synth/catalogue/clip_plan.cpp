/*
 * Turns a catalogue into a flat list of render jobs. Recipes and songs are looked up while
 * planning, so a missing one throws here, before anything is drawn.
 */
#include "catalogue/clip_plan.h"

#include "catalogue/effect_recipes.h"
#include "catalogue/song_book.h"
#include "music/composer.h"

namespace synth {
namespace {

void PlanMusic(const std::vector<std::string>& files, MusicTheme theme,
               std::vector<ClipJob>& jobs) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Song* song = FindSong(theme, i);
    if (song == nullptr) throw CatalogueError("no piece is composed for " + files[i]);
    // The pointer leads into a static song list, so the job can run long after this call.
    jobs.push_back({files[i], [song] { return ComposeLoop(*song); }});
  }
}

}  // namespace

std::vector<ClipJob> PlanClips(const SoundCatalogue& catalogue) {
  std::vector<ClipJob> jobs;
  for (const SoundGroupEntry& group : catalogue.sounds) {
    const EffectRecipe* recipe = FindEffectRecipe(group.recipe);
    // A group without clips may lack a recipe: the loop below then makes no job that would use the
    // null pointer.
    if (recipe == nullptr && !group.clips.empty()) {
      throw CatalogueError("no recipe \"" + group.recipe + "\" for " + group.name);
    }
    for (std::size_t i = 0; i < group.clips.size(); ++i) {
      const int variant = static_cast<int>(i);
      // The parameters are copied into the job, which therefore does not need the catalogue to
      // stay alive.
      jobs.push_back({group.clips[i], [recipe, params = group.params, variant] {
                        return recipe->render(params, variant);
                      }});
    }
  }
  PlanMusic(catalogue.menuMusic, MusicTheme::kMenu, jobs);
  PlanMusic(catalogue.gameMusic, MusicTheme::kGame, jobs);
  return jobs;
}

}  // namespace synth
