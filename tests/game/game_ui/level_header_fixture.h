/*
 * Gives the level header tests a small localized world: string tables for English and Spanish
 * written to a test folder, two level sets with names and icons, and a shared current set with an
 * index. The tables must be on disk before localization is initialized, and the sets filled before
 * one is copied into the current set. Localization is global state, so it is reset on both sides
 * of a test.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/variable.h"
#include "engine/localization/localization_settings.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/texture.h"
#include "game/puzzle/test_folder.h"
#include "game_ui_fixture.h"
#include "puzzle/levels_so.h"

namespace lastpiece::testing {

// Two languages naming two sets, the shared current set (a copy of Easy) and the puzzle index.
class LevelHeaderTest : public GameUiTest {
 protected:
  void SetUp() override {
    engine::LocalizationSettings::Reset();
    const auto& dir = folder.path();
    // An output file stream does not create missing folders, and Write does not report a failed
    // open.
    std::filesystem::create_directories(dir / "strings");
    Write(dir / "locales.json",
          R"([{"code": "en", "title": "English"}, {"code": "es", "title": "Español"}])");
    Write(dir / "strings/en.json", R"({"locale": "en", "name": "English", "tables": {
          "Sets": {"Easy": "Easy", "Intermediate": "Intermediate"}}})");
    Write(dir / "strings/es.json", R"({"locale": "es", "name": "Español", "tables": {
          "Sets": {"Easy": "Fácil", "Intermediate": "Intermedio"}}})");
    engine::LocalizationSettings::Initialize(dir);
    easy.stringReference = engine::LocalizedString("Sets", "Easy");
    easy.icon = Icon("easy");
    intermediate.difficult = Difficult::Intermediate;
    intermediate.stringReference = engine::LocalizedString("Sets", "Intermediate");
    intermediate.icon = Icon("intermediate");
    // Comes last so that the copy carries the name and icon assigned above.
    current.CopyFrom(easy);
  }
  void TearDown() override {
    GameUiTest::TearDown();
    engine::LocalizationSettings::Reset();
  }

  static void Write(const std::filesystem::path& file, const char* text) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before localization reads it.
    std::ofstream(file) << text;
  }
  // Makes a new sprite per call, which lets tests tell the sets apart by comparing sprites.
  static engine::SpritePtr Icon(const char* name) {
    return engine::MakeSprite(engine::Texture::FromImage(name, engine::Image(4, 4)));
  }

  TestFolder folder;
  LevelsSO easy{"EasyLevels"};
  LevelsSO intermediate{"IntermediateLevels"};
  LevelsSO current{"CurrentLevels"};
  engine::IntVariable currentLevelIndex{"currentLevelIndex"};
};

}  // namespace lastpiece::testing
