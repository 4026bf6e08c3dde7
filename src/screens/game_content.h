#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/template.h"
#include "foundation/game_folders.h"
#include "progress/achievement_so.h"
#include "puzzle/levels_so.h"
#include "puzzle/run_time_game_data.h"
#include "puzzle/theme_content.h"
#include "puzzle/tuning.h"
#include "services/probe_settings.h"
#include "shell/language_config_so.h"
#include "shell/link_settings.h"
#include "shell/quote_list.h"

namespace lastpiece {

// Everything the screens share from content/: the puzzle sets, the themes, the tuning, the
// progress model built from the sets, the intro's quotes, the connectivity probe, the menu's
// web pages, the languages of the language window and the achievements.
struct GameContent {
  Tuning tuning;
  std::array<LevelsSO*, 4> sets{};    // Easy to Expert
  LevelsSO* currentLevels = nullptr;  // the shared current set, first a copy of Easy
  ThemeContent themes;
  // The chess glyphs' font, shared by every picture of a piece the screens make.
  std::shared_ptr<engine::FontLibrary> pieceFont;
  RunTimeGameData* runTimeGameData = nullptr;
  std::unique_ptr<engine::Template> targetIndicator;  // the first-move arrow
  QuoteList quotes;
  ProbeSettings probe;
  LinkSettings links;
  LocaleLibrarySO* localeLibrary = nullptr;
  std::vector<AchievementSO*> achievements;  // in display order

  LevelsSO& Set(Difficult difficult) const { return *sets[static_cast<std::size_t>(difficult)]; }
};

// Loads the content on first use and gives the same content afterwards; an engine reset (which
// clears the shared assets) makes the next call load it again. Throws ContentError when a file
// is faulty or the game font is missing.
const GameContent& LoadGameContent(const std::filesystem::path& contentDir = ContentFolder());

}  // namespace lastpiece
