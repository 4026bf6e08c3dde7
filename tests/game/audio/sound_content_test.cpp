/*
 * Follows sound content from the JSON catalogue to playback: parsing and rejecting catalogues,
 * loading the clips they name, and building the manager screen's audio object from them. Most
 * tests use a small catalogue held here and WAV files written to a private folder; others read the
 * game's own catalogue and its generated sounds, and those that need the generated files are
 * skipped until the folder exists. A malformed catalogue is an error for the parser, whereas a
 * missing or broken clip just leaves that clip out with a log line. The loudness helpers measure
 * clips in dBFS to compare effects with music.
 */
#include "audio/sound_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>

#include "audio_test_support.h"
#include "engine/core/handle.h"
#include "engine/core/screens.h"
#include "engine/headless/headless_runtime.h"
#include "foundation/object_pool.h"
#include "puzzle/content_error.h"
#include "puzzle/scene_indexes.h"
#include "screens/manager_screen_audio.h"

namespace lastpiece {
namespace {

using audio_testing::PlaysOf;
using audio_testing::Silent;
using Sound = SoundLibrary::Sound;

// Shared by the parsing and the file tests. SoundFilesTest writes the other files but not
// missing_bell.wav or missing_menu.wav, so one sound loses its only clip and the menu list loses
// one of two. The extra "recipe" key must be tolerated.
constexpr const char* kCatalogue = R"({
  "sounds": [
    {"id": 0, "name": "None", "clips": []},
    {"id": 6, "name": "PieceDrop", "clips": ["drop_1.wav", "drop_2.wav"]},
    {"id": 7, "name": "PieceMove", "clips": ["move.wav"], "recipe": "ignored"},
    {"id": 4, "name": "QuietBellHit", "clips": ["missing_bell.wav"]}
  ],
  "music": {"menu": ["menu.wav", "missing_menu.wav"], "game": ["game.wav"]}
})";

TEST(SoundCatalogueTest, ParsesIdsClipsAndMusic) {
  const SoundCatalogue catalogue = ParseSoundCatalogue(kCatalogue, "test");
  ASSERT_EQ(catalogue.sounds.size(), 4u);
  EXPECT_EQ(catalogue.sounds[1].sound, Sound::PieceDrop);
  EXPECT_EQ(catalogue.sounds[1].clips, (std::vector<std::string>{"drop_1.wav", "drop_2.wav"}));
  EXPECT_TRUE(catalogue.sounds[0].clips.empty());
  EXPECT_EQ(catalogue.menuMusic, (std::vector<std::string>{"menu.wav", "missing_menu.wav"}));
  EXPECT_EQ(catalogue.gameMusic, (std::vector<std::string>{"game.wav"}));
  // The catalogue gives no "levelDb", so this is the default, which leaves the music at the level
  // of its files.
  EXPECT_EQ(catalogue.musicLevelDb, 0);
}

TEST(SoundCatalogueTest, RejectsMalformedCatalogues) {
  const std::string music = R"("music": {"menu": [], "game": []})";
  // Wraps one sound entry in an otherwise valid document, so that the entry alone can cause the
  // rejection.
  auto with = [&](const std::string& sound) {
    return "{\"sounds\": [" + sound + "], " + music + "}";
  };
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{"},
      {"no sounds", "{" + music + "}"},
      {"sounds not an array", R"({"sounds": {}, )" + music + "}"},
      {"no music", R"({"sounds": []})"},
      {"menu not an array", R"({"sounds": [], "music": {"menu": 1, "game": []}})"},
      {"no game music", R"({"sounds": [], "music": {"menu": []}})"},
      {"id not an integer", with(R"({"id": 1.5, "name": "AppButtonQuickClick", "clips": []})")},
      {"id too large", with(R"({"id": 16, "name": "X", "clips": []})")},
      {"negative id", with(R"({"id": -1, "name": "X", "clips": []})")},
      {"wrong name", with(R"({"id": 6, "name": "PieceMove", "clips": []})")},
      {"no name", with(R"({"id": 6, "clips": []})")},
      {"no clips", with(R"({"id": 6, "name": "PieceDrop"})")},
      {"clip not a string", with(R"({"id": 6, "name": "PieceDrop", "clips": [3]})")},
      {"clip up a folder", with(R"({"id": 6, "name": "PieceDrop", "clips": ["../x.wav"]})")},
      {"clip in a folder", with(R"({"id": 6, "name": "PieceDrop", "clips": ["a/x.wav"]})")},
      {"clip absolute", with(R"({"id": 6, "name": "PieceDrop", "clips": ["/etc/x.wav"]})")},
      {"clip empty", with(R"({"id": 6, "name": "PieceDrop", "clips": [""]})")},
      {"clip dots", with(R"({"id": 6, "name": "PieceDrop", "clips": [".."]})")},
      {"music up a folder", R"({"sounds": [], "music": {"menu": ["../m.wav"], "game": []}})"},
      {"music louder than its files",
       R"({"sounds": [], "music": {"levelDb": 3, "menu": [], "game": []}})"},
      {"music level not a number",
       R"({"sounds": [], "music": {"levelDb": "low", "menu": [], "game": []}})"},
      {"repeated id", with(R"({"id": 6, "name": "PieceDrop", "clips": []},
                             {"id": 6, "name": "PieceDrop", "clips": []})")},
  };
  for (const auto& [what, json] : cases) {
    // Just a ContentError counts; another exception, such as one escaping from the JSON parser,
    // fails the case named in the message.
    EXPECT_THROW(ParseSoundCatalogue(json, "test"), ContentError) << what;
  }
}

TEST(SoundCatalogueTest, GameCatalogueNamesEverySoundOnceWithClipsAndBothMusicLists) {
  const SoundCatalogue catalogue =
      ReadSoundCatalogue(std::filesystem::path(LP_CONTENT_DIR) / "sounds.json");
  std::set<Sound> ids;
  for (const SoundCatalogue::Entry& entry : catalogue.sounds) {
    // A set hides duplicates, so its size shows that every sound is present, while the parser's
    // refusal of repeated ids ensures that each comes once.
    ids.insert(entry.sound);
    // Compares two conditions, so it fails both for a sound without clips and for None with some.
    EXPECT_EQ(entry.clips.empty(), entry.sound == Sound::None)
        << SoundLibrary::SoundName(entry.sound);
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(SoundLibrary::kSoundCount));
  EXPECT_FALSE(catalogue.menuMusic.empty());
  EXPECT_FALSE(catalogue.gameMusic.empty());
}

// Converts a linear level to decibels below full scale: 1 gives 0 and 0.5 about -6. The floor of
// 1e-9 turns silence into -180 instead of minus infinity.
double Dbfs(double level) {
  return 20 * std::log10(std::max(level, 1e-9));
}

// Root mean square of the samples in [begin, end), full scale 1.
double RmsOf(const std::vector<std::int16_t>& s, std::size_t begin, std::size_t end) {
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
}

// How loud an effect is heard: its loudest tenth of a second.
double EffectLevelDb(const engine::AudioClip& clip) {
  const std::vector<std::int16_t>& s = clip.samples();
  // Counted in samples over all channels, because they are interleaved: 44100 Hz stereo gives
  // 8820.
  const auto window = static_cast<std::size_t>(clip.sampleRate() * clip.channels() / 10);
  // A clip no longer than the window is measured whole, over its own length, so a short click
  // isn't made quieter by silence that isn't there.
  if (s.size() <= window) return Dbfs(RmsOf(s, 0, s.size()));
  double loudest = 0;
  // Windows advance by a quarter of their length, so a burst lying across the edge of one falls
  // more fully into a neighbour.
  for (std::size_t begin = 0; begin + window <= s.size(); begin += window / 4) {
    loudest = std::max(loudest, RmsOf(s, begin, begin + window));
  }
  return Dbfs(loudest);
}

// At the default volumes (both 1) every effect stands well above the music that plays under it.
TEST(SoundCatalogueTest, EffectsSitClearlyAboveTheMusic) {
  const std::filesystem::path folder = std::filesystem::path(LP_GENERATED_DIR) / "sounds";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "sounds not generated yet";
  const SoundContent content = LoadSoundClips(
      ReadSoundCatalogue(std::filesystem::path(LP_CONTENT_DIR) / "sounds.json"), folder);
  // Below the -180 that Dbfs can return at least, so the first theme replaces it.
  double loudestMusic = -200;
  for (const auto* themes : {&content.menuThemes, &content.mainThemes}) {
    for (const auto& clip : *themes) {
      // Music is averaged over its whole length, since it plays on as a background, while an
      // effect is judged by its loudest moment.
      const double level = Dbfs(RmsOf(clip->samples(), 0, clip->samples().size()));
      RecordProperty(clip->name(), std::to_string(level));
      loudestMusic = std::max(loudestMusic, level);
    }
  }
  for (const SoundLibrary::SoundGroup& group : content.soundGroups) {
    for (const auto& clip : group.sounds) {
      const double level = EffectLevelDb(*clip);
      // Puts the measured level into the test report, where it can be read even when the check
      // passes.
      RecordProperty(clip->name(), std::to_string(level));
      // 6 dB is about twice the amplitude. With the loudest theme at -20 dBFS, each effect clip
      // must reach -14 or more.
      EXPECT_GE(level - loudestMusic, 6.0)
          << clip->name() << " at " << level << " dBFS, the music at " << loudestMusic;
    }
  }
}

TEST(SoundCatalogueTest, GeneratedSoundsHoldEveryClipOfTheCatalogue) {
  const std::filesystem::path folder = std::filesystem::path(LP_GENERATED_DIR) / "sounds";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "sounds not generated yet";
  // Must exist before the clips are loaded, or the "left out" messages checked at the end would
  // not be captured.
  audio_testing::AudioTestEnvironment env;
  const SoundCatalogue catalogue =
      ReadSoundCatalogue(std::filesystem::path(LP_CONTENT_DIR) / "sounds.json");
  const SoundContent content = LoadSoundClips(catalogue, folder);
  // One less than the number of sounds, because None has no clips and so gets no group.
  EXPECT_EQ(content.soundGroups.size(), static_cast<std::size_t>(SoundLibrary::kSoundCount - 1));
  for (const SoundLibrary::SoundGroup& group : content.soundGroups) {
    EXPECT_NE(group.soundType, Sound::None);
  }
  EXPECT_EQ(content.menuThemes.size(), catalogue.menuMusic.size());
  EXPECT_EQ(content.mainThemes.size(), catalogue.gameMusic.size());
  EXPECT_FALSE(env.Logged("left out"));
}

// Lays out a small content folder for each test: five silent WAV files of a quarter second and the
// catalogue above. Tests then damage one file before loading, so the order is constructor, damage,
// load.
class SoundFilesTest : public ::testing::Test {
 protected:
  SoundFilesTest() {
    // Opening a file for writing doesn't create its folder, so this comes first.
    std::filesystem::create_directories(sounds());
    for (const char* name : {"drop_1.wav", "drop_2.wav", "move.wav", "menu.wav", "game.wav"}) {
      audio_testing::WriteWav(sounds() / name, 0.25);
    }
    std::ofstream(catalogue()) << kCatalogue;
  }
  std::filesystem::path sounds() const { return env.folder() / "sounds"; }
  std::filesystem::path catalogue() const { return env.folder() / "sounds.json"; }

  audio_testing::AudioTestEnvironment env;
};

TEST_F(SoundFilesTest, LoadsTheClipsAndLeavesOutMissingOrBrokenFiles) {
  // Opening the stream truncates the valid file, so the clip exists but has no WAV header. This
  // covers a different failure from the absent bell.
  std::ofstream(sounds() / "move.wav") << "not a wave file";
  const SoundContent content = LoadSoundClips(ReadSoundCatalogue(catalogue()), sounds());
  // None and the bell have no clips left, and the broken move file is left out too.
  ASSERT_EQ(content.soundGroups.size(), 1u);
  EXPECT_EQ(content.soundGroups[0].soundType, Sound::PieceDrop);
  ASSERT_EQ(content.soundGroups[0].sounds.size(), 2u);
  // The clip takes its name from the file without the extension, and PlaysOf finds it by that
  // name.
  EXPECT_EQ(content.soundGroups[0].sounds[0]->name(), "drop_1");
  EXPECT_NEAR(content.soundGroups[0].sounds[0]->length(), 0.25, 1e-9);
  ASSERT_EQ(content.menuThemes.size(), 1u);
  EXPECT_EQ(content.menuThemes[0]->name(), "menu");
  ASSERT_EQ(content.mainThemes.size(), 1u);
  // Music is read as it plays; effects are short and held whole.
  EXPECT_TRUE(content.menuThemes[0]->streamed());
  EXPECT_TRUE(content.mainThemes[0]->streamed());
  EXPECT_FALSE(content.soundGroups[0].sounds[0]->streamed());
  EXPECT_TRUE(env.Logged("missing_bell.wav left out"));
  EXPECT_TRUE(env.Logged("missing_menu.wav left out"));
  EXPECT_TRUE(env.Logged("move.wav left out"));
}

TEST_F(SoundFilesTest, ManagerScreenAudioObjectIsKeptAndPlaysFromTheContent) {
  engine::HeadlessRuntime rt(1.0f / 50);
  // Lives outside the builder, which fills it in when the manager screen is built, so the same
  // object can be checked before and after the screen change.
  engine::Handle<engine::GameObject> audioObject;
  engine::ScreenManager& screens = engine::ScreenManager::Get();
  RegisterScene(SceneIndexes::MANAGER, [&] {
    audioObject = BuildAudioManagerObject(
        {catalogue(), sounds(), std::make_shared<engine::PreferencesStore>(env.folder())});
  });
  RegisterScene(SceneIndexes::START_SCREEN, [] {});
  // Registering only stores the builder; the frame is what runs it.
  rt.Frame();
  ASSERT_TRUE(audioObject);
  EXPECT_EQ(audioObject->name(), "AudioManager");
  EXPECT_NE(audioObject->GetComponent<SoundLibrary>(), nullptr);
  EXPECT_NE(audioObject->GetComponent<MusicManager>(), nullptr);
  EXPECT_EQ(AudioManager::Instance(), audioObject->GetComponent<AudioManager>());

  screens.LoadScreen(SceneIndex(SceneIndexes::START_SCREEN));
  rt.Frame();
  ASSERT_TRUE(audioObject);  // kept across the change
  // The missing second file leaves one menu theme, so the random choice has a single outcome.
  ASSERT_EQ(PlaysOf("menu").size(), 1u);
  EXPECT_TRUE(PlaysOf("menu")[0].loop);

  AudioManager::Instance()->PlaySound2D(Sound::PieceDrop);
  AudioManager::Instance()->PlaySound(Sound::PieceDrop, {1, 1, 0});
  // Either of the two drop clips may be picked for each play, so just their sum is certain.
  EXPECT_EQ(PlaysOf("drop_1").size() + PlaysOf("drop_2").size(), 2u);
  // Two sounds were played but just the positional one takes an object from the pool.
  EXPECT_EQ(ObjectPool::Instance()->GetActivePooledObjectCount(), 1);
}

TEST_F(SoundFilesTest, BrokenCatalogueLeavesASilentAudioObject) {
  // Replaces the valid catalogue, so the WAV files are still there and the silence can come from
  // the parse error alone.
  std::ofstream(catalogue()) << "{ broken";
  engine::HeadlessRuntime rt;
  engine::GameObject* go = BuildAudioManagerObject(
      {catalogue(), sounds(), std::make_shared<engine::PreferencesStore>(env.folder())});
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(env.Logged("runs without sound"));
  // The manager must accept requests even with an empty library, since game code calls it without
  // asking whether sounds were loaded.
  AudioManager::Instance()->PlaySound2D(Sound::PieceDrop);
  EXPECT_TRUE(Silent().log().empty());
}

}  // namespace
}  // namespace lastpiece
