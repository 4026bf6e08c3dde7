#include "start_screen_shots.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "progress/achievement_content.h"
#include "progress/achievement_state.h"
#include "progress/game_stats_manager.h"
#include "stage.h"

namespace gallery {
namespace {

constexpr float kWindowOpenSeconds = 0.4f;
constexpr float kPageSlideSeconds = 0.8f;

// The Start screen is up and its opening wipe is over.
bool OnStart(Stage& stage) {
  if (!stage.Until([] { return Stage::Showing(lastpiece::SceneIndexes::START_SCREEN); }, 20)) {
    return false;
  }
  stage.Seconds(2);
  return true;
}

// Taps the named objects in turn, letting each slide or window settle.
Shot Tapping(std::string name, std::vector<std::string> taps, float settle) {
  Shot shot;
  shot.name = std::move(name);
  shot.toStart = true;
  shot.reach = [taps = std::move(taps), settle](Stage& stage) {
    if (!OnStart(stage)) return false;
    for (const std::string& tap : taps) {
      if (!stage.Tap(tap)) return false;
      stage.Seconds(settle);
    }
    return true;
  };
  return shot;
}

// The intro once its opening wipe is over, while it loads: the piece, a quote, the bar part way
// and the version.
Shot Intro() {
  Shot shot;
  shot.name = "intro";
  shot.toStart = true;
  shot.reach = [](Stage& stage) {
    stage.Seconds(1.0f);
    const engine::GameObject* intro = Stage::Find("Intro");
    return intro != nullptr && intro->activeInHierarchy();
  };
  return shot;
}

// The rating window opened as the rate button would (offline, as the gallery runs, the button
// itself stays hidden), or the thank-you popup that a low rating sent opens.
Shot RatingWindow(std::string name, std::string windowName) {
  Shot shot;
  shot.name = std::move(name);
  shot.toStart = true;
  shot.reach = [windowName = std::move(windowName)](Stage& stage) {
    if (!OnStart(stage)) return false;
    for (engine::GameObject* root : engine::Engine::Current().world().roots()) {
      if (engine::GameObject* window = root->FindInHierarchy(windowName)) {
        window->SetActive(true);
        stage.Seconds(kWindowOpenSeconds);
        return true;
      }
    }
    return false;
  };
  return shot;
}

// Statistics that fill every achievement's counter.
void EveryGoalReached(engine::SaveStore::Batch& batch) {
  using Stats = lastpiece::GameStatsManager;
  for (std::size_t i = 0; i < 4; ++i) {
    batch.Save(Stats::kTotalPuzzlesSolvedKeys[i], 40);
    batch.Save(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[i], 40);
  }
  batch.Save(Stats::kTotalPuzzlesSolvedWithinTimeLimitKey, 160);
  batch.Save(Stats::kTotalCoinsEarnedKey, 12000);
  batch.Save(Stats::kTotalPlaytimeKey, 6.0f * 3600);
}

// The achievements page with one achievement ready to claim, or with every one claimed.
Shot Achievements(std::string name, bool allClaimed) {
  Shot shot = Tapping(std::move(name), {"AchievementsTab"}, kPageSlideSeconds);
  shot.stored = [allClaimed](engine::SaveStore::Batch& batch) {
    if (!allClaimed) {
      batch.Save(lastpiece::GameStatsManager::kTotalPuzzlesSolvedKeys[0], 1);
      return;
    }
    EveryGoalReached(batch);
    for (const auto& definition :
         lastpiece::ReadAchievements(std::filesystem::path(LP_CONTENT_DIR) / "achievements.json")) {
      lastpiece::AchievementState state(definition.key, definition.goal);
      state.Achieved = state.Claimed = true;
      batch.Save(definition.key, state);
    }
  };
  return shot;
}

// The statistics of a player well into the sets, with the longest texts the window shows: a
// whole set, a best time past 100 minutes on the last puzzle of a set.
Shot PlayedStatistics() {
  Shot shot = Tapping("start-statistics-played", {"Statistics"}, kWindowOpenSeconds);
  shot.stored = [](engine::SaveStore::Batch& batch) {
    using Stats = lastpiece::GameStatsManager;
    const int solved[] = {40, 37, 12, 0};
    const int withoutHints[] = {38, 30, 5, 0};
    const float totalTimes[] = {856, 4029.3f, 81300, 0};
    const float bestTimes[] = {6.8f, 63.2f, 6765, Stats::kNoBestTime};
    const int bestPuzzles[] = {11, 36, 39, -1};
    for (std::size_t i = 0; i < 4; ++i) {
      batch.Save(Stats::kTotalPuzzlesSolvedKeys[i], solved[i])
          .Save(Stats::kTotalOfPuzzlesSolvedWithoutHintsKeys[i], withoutHints[i])
          .Save(Stats::kTotalSolveTimeKeys[i], totalTimes[i])
          .Save(Stats::kBestTimeKeys[i], bestTimes[i])
          .Save(Stats::kBestTimeLevelKeys[i], bestPuzzles[i]);
    }
  };
  return shot;
}

// The theme page after a tap on the second theme: the mark has moved to it.
Shot ChosenTheme() {
  Shot shot = Tapping("start-boards-chosen", {"BoardsTab"}, kPageSlideSeconds);
  const auto toPage = shot.reach;
  shot.reach = [toPage](Stage& stage) {
    if (!toPage(stage)) return false;
    engine::GameObject* list = Stage::Find("ThemeList");
    if (list == nullptr || list->children().size() < 2) return false;
    const engine::Rect r = list->children()[1]->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
    stage.PointerDown(middle);
    stage.Frames(1);
    stage.PointerUp(middle);
    stage.Seconds(0.2f);
    return true;
  };
  return shot;
}

}  // namespace

ShotList StartScreenShots() {
  return {
      Intro(),
      Tapping("start-difficulty", {}, 0),
      Tapping("start-puzzles", {"EasyCard"}, kPageSlideSeconds),
      Tapping("start-puzzles-expert", {"ExpertCard"}, kPageSlideSeconds),
      Tapping("start-play-as", {"EasyCard", "Level 3"}, kPageSlideSeconds),
      Tapping("start-boards", {"BoardsTab"}, kPageSlideSeconds),
      ChosenTheme(),
      Tapping("start-achievements", {"AchievementsTab"}, kPageSlideSeconds),
      Achievements("start-achievements-claimable", false),
      Achievements("start-achievements-claimed", true),
      Tapping("start-tutorial", {"HowToPlay"}, kWindowOpenSeconds),
      Tapping("start-statistics", {"Statistics"}, kWindowOpenSeconds),
      PlayedStatistics(),
      Tapping("start-language", {"Language"}, kWindowOpenSeconds),
      Tapping("start-reset", {"ResetProgress"}, kWindowOpenSeconds),
      Tapping("start-quit", {"Quit"}, kWindowOpenSeconds),
      RatingWindow("start-rate", "RateWindow"),
      RatingWindow("start-rate-thanks", "ThanksPopup"),
      Tapping("start-puzzles-page-2", {"EasyCard", "NextPage"}, kPageSlideSeconds),
  };
}

}  // namespace gallery
