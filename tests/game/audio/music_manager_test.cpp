/*
 * Checks when screen changes start music, by loading screens in a headless runtime and reading the
 * silent mixer's log. The fixture builds the audio object as the manager screen, then each test
 * calls Load and asks NewMusic what has started since it last asked. Because that position in the
 * log is shared state, a call to NewMusic also clears the way for the next check.
 * PlayingMusicSources adds the other view, how many of the two music sources are sounding, which
 * tells a crossfade from its end.
 */
#include "audio/music_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "audio_test_support.h"
#include "engine/core/screens.h"
#include "engine/headless/headless_runtime.h"
#include "puzzle/scene_indexes.h"

namespace lastpiece {
namespace {

using audio_testing::AudioObject;
using audio_testing::MakeClip;
using audio_testing::Silent;

class MusicManagerTest : public ::testing::Test {
 protected:
  MusicManagerTest() {
    engine::ScreenManager& screens = engine::ScreenManager::Get();
    RegisterScene(SceneIndexes::MANAGER, [this] {
      made = audio_testing::MakeAudioObject(
          {}, std::make_shared<engine::PreferencesStore>(env.folder() / "prefs"),
          {MakeClip("menu_1", 30), MakeClip("menu_2", 30)},
          {MakeClip("game_1", 30), MakeClip("game_2", 30)});
    });
    RegisterScene(SceneIndexes::START_SCREEN, [] {});
    RegisterScene(SceneIndexes::GAME_SCREEN, [] {});
    screens.Register(kOtherScreen, "Other", [] {});
    // Lets the manager screen be built, which fills in made; the tests dereference it without
    // checking.
    rt.Frames(2);
  }

  // The music started since the last call.
  std::vector<std::string> NewMusic() {
    std::vector<std::string> started;
    const auto& log = Silent().log();
    // Looping is what tells music from effects here. Plays that don't loop are passed over but
    // still counted as seen, so they don't come up again in a later call.
    for (; seen < log.size(); ++seen) {
      if (log[seen].loop) started.push_back(log[seen].clip);
    }
    return started;
  }
  static constexpr int kOtherScreen = 3;  // a screen of neither kind of music

  void Load(SceneIndexes scene) { Load(SceneIndex(scene)); }
  void Load(int index) {
    engine::ScreenManager::Get().LoadScreen(index);
    rt.Frame();
  }
  int PlayingMusicSources() const {
    int playing = 0;
    for (const char* name : {"MusicSource 1", "MusicSource 2"}) {
      if (made.Source(name)->isPlaying()) ++playing;
    }
    return playing;
  }

  // Declared before the runtime so that it is destroyed after it: the folder and the log capture
  // last as long as the engine does.
  audio_testing::AudioTestEnvironment env;
  engine::HeadlessRuntime rt{1.0f / 50};
  AudioObject made;
  std::size_t seen = 0;
};

TEST_F(MusicManagerTest, FirstScreenStartsNoMusic) {
  EXPECT_TRUE(NewMusic().empty());
  EXPECT_EQ(PlayingMusicSources(), 0);
}

TEST_F(MusicManagerTest, EachChangeBetweenStartAndGameCrossfadesToARandomClipOfItsList) {
  const std::set<std::string> menu = {"menu_1", "menu_2"};
  const std::set<std::string> game = {"game_1", "game_2"};
  std::set<std::string> heard;
  // Twelve rounds give each list twelve picks. Were both clips equally likely, one list would miss
  // a clip in about 1 run of 2048, so the final comparison of heard clips is all but certain to
  // pass.
  for (int round = 0; round < 12; ++round) {
    Load(SceneIndexes::START_SCREEN);
    auto started = NewMusic();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(menu.count(started[0])) << started[0];
    heard.insert(started[0]);
    // Longer than the crossfade, so the source that faded out has stopped and just the new one
    // counts.
    rt.Seconds(1.1f);
    EXPECT_EQ(PlayingMusicSources(), 1);

    Load(SceneIndexes::GAME_SCREEN);
    started = NewMusic();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(game.count(started[0])) << started[0];
    heard.insert(started[0]);
    EXPECT_EQ(PlayingMusicSources(), 2);  // crossfading
    rt.Seconds(1.1f);
    EXPECT_EQ(PlayingMusicSources(), 1);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"menu_1", "menu_2", "game_1", "game_2"}));
}

TEST_F(MusicManagerTest, LoadThatKeepsTheScreenNameStartsNothing) {
  Load(SceneIndexes::GAME_SCREEN);
  ASSERT_EQ(NewMusic().size(), 1u);
  // The screen is loaded anew, but its name equals the previous one, and the name is what the
  // manager compares.
  Load(SceneIndexes::GAME_SCREEN);
  EXPECT_TRUE(NewMusic().empty());
}

TEST_F(MusicManagerTest, OtherScreenLeavesTheMusicPlaying) {
  Load(SceneIndexes::GAME_SCREEN);
  ASSERT_EQ(NewMusic().size(), 1u);
  rt.Seconds(1.1f);
  Load(kOtherScreen);
  rt.Seconds(1.1f);
  EXPECT_TRUE(NewMusic().empty());
  // The track from the game screen is still sounding after the time a fade would have taken, so it
  // was neither replaced nor faded out.
  EXPECT_EQ(PlayingMusicSources(), 1);
  Load(SceneIndexes::GAME_SCREEN);  // a change of name again, so new music
  EXPECT_EQ(NewMusic().size(), 1u);
}

TEST_F(MusicManagerTest, DisabledManagerHearsNoChange) {
  made.music->set_enabled(false);
  Load(SceneIndexes::START_SCREEN);
  EXPECT_TRUE(NewMusic().empty());
  made.music->set_enabled(true);  // takes the active screen as its own again
  // While disabled, the manager missed the change to the start screen. Enabling it there makes
  // that screen its reference, so loading it again counts as no change, and the game screen is the
  // first real one.
  Load(SceneIndexes::START_SCREEN);
  EXPECT_TRUE(NewMusic().empty());
  Load(SceneIndexes::GAME_SCREEN);
  EXPECT_EQ(NewMusic().size(), 1u);
}

TEST_F(MusicManagerTest, ThemeOutsideTheTwoOrAnEmptyListPlaysNothing) {
  // The value 5 matches neither theme and has to be ignored without touching a list.
  made.music->PlayMusic(static_cast<MusicManager::MusicTheme>(5));
  EXPECT_TRUE(NewMusic().empty());
  made.music->mainThemes.clear();
  made.music->PlayMusic(MusicManager::MusicTheme::Game);
  EXPECT_TRUE(NewMusic().empty());
  EXPECT_TRUE(env.Logged("no music"));
  // An emptied game list must not affect the menu list, which still has its two clips.
  made.music->PlayMusic(MusicManager::MusicTheme::Menu);
  EXPECT_EQ(NewMusic().size(), 1u);
}

}  // namespace
}  // namespace lastpiece
