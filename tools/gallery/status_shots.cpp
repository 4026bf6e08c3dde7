/*
 * Builds a list of four shots of passing states, each with a function that steers a Stage there
 * and returns false as soon as a step fails. The language shot starts on the Start screen; the
 * others carry the Easy launch choice and first wait for the puzzle timer to run. Some states are
 * reached by taps, others by setting shared values or raising a shared event directly.
 */
#include "status_shots.h"

#include <string>
#include <utility>

#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/find.h"
#include "foundation/shared_assets.h"
#include "foundation/shared_keys.h"
#include "progress/language_manager.h"
#include "services/debug_message_display.h"
#include "stage.h"

namespace gallery {
namespace {

constexpr float kWindowOpenSeconds = 0.4f;

// The screen test comes first, so the timer flag is read only while the game screen is active.
bool Playing() {
  return Stage::Showing(lastpiece::SceneIndexes::GAME_SCREEN) &&
         lastpiece::Shared(lastpiece::keys::isTimerRunning).Value();
}

// Gives up after ten seconds, and the false result then fails the calling shot.
bool WhenPlaying(Stage& stage) {
  return stage.Until(Playing, 10);
}

}  // namespace

ShotList StatusShots() {
  ShotList shots;
  const lastpiece::LaunchChoice easy{lastpiece::Difficult::Easy, 0};
  // The language window open on the Start screen, after a switch to the next language: the
  // mark, the window's texts and the screen behind it follow at once.
  Shot switched;
  switched.name = "language-switched";
  switched.toStart = true;
  switched.reach = [](Stage& stage) {
    if (!stage.Until([] { return Stage::Showing(lastpiece::SceneIndexes::START_SCREEN); }, 20)) {
      return false;
    }
    // Lets the opening wipe finish before the menu is tapped.
    stage.Seconds(2);
    if (!stage.Tap("Language")) return false;
    stage.Seconds(kWindowOpenSeconds);
    // Steps through three locales and wraps round: from 2, (2 + 1) % 3 gives 0.
    const int next = (static_cast<int>(lastpiece::LanguageManager::currentLocale) + 1) % 3;
    lastpiece::LanguageManager::ChangeLocale(static_cast<lastpiece::Locales>(next));
    stage.Frames(2);
    return lastpiece::LanguageManager::currentLocale == static_cast<lastpiece::Locales>(next);
  };
  shots.push_back(std::move(switched));
  // Release builds keep the banners off; the picture shows what a debug build shows.
  shots.push_back({"banner", easy, false, [](Stage& stage) {
                     if (!WhenPlaying(stage)) return false;
                     auto* display = engine::FindObjectOfType<lastpiece::DebugMessageDisplay>();
                     if (!display) return false;
                     // Switched on before the event is raised, so the display is already enabled
                     // when the message goes out.
                     display->enable = true;
                     lastpiece::Shared(lastpiece::keys::displayDebugMessageEvent)
                         .Raise(std::string("Update NOT Available"));
                     stage.Seconds(0.8f);
                     return true;
                   }});
  shots.push_back({"volume-sliders", easy, false, [](Stage& stage) {
                     if (!WhenPlaying(stage) || !stage.Tap("MenuButton")) return false;
                     stage.Seconds(kWindowOpenSeconds);
                     return true;
                   }});
  shots.push_back({"saving", easy, false, [](Stage& stage) {
                     if (!WhenPlaying(stage)) return false;
                     // Sets the flag itself, so the indicator can be pictured without timing a
                     // real save.
                     lastpiece::Shared(lastpiece::keys::isSaving).SetValue(true);
                     stage.Frames(2);
                     return true;
                   }});
  return shots;
}

}  // namespace gallery
