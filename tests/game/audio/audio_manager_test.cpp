/*
 * Tests the audio manager by running frames on a simulated clock and reading what the silent
 * backend logged. Music alternates between two looping sources that crossfade, 2D effects overlap
 * on a third source, and positional effects borrow sources from an object pool. A lowered-music
 * request fades the music out, plays its sound, then fades the music back, refusing further such
 * requests until it is done. Volumes live in a preferences folder that each manager reads at its
 * start, so tests that make several managers must mind what an earlier one stored.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "audio_test_support.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runtime.h"
#include "foundation/object_pool.h"

namespace lastpiece {
namespace {

using audio_testing::AudioObject;
using audio_testing::MakeClip;
using audio_testing::PlaysOf;
using audio_testing::Silent;
using Sound = SoundLibrary::Sound;
using Channel = AudioManager::AudioChannel;

// One frame is 0.02 s, so a fade of one second takes about 50 steps, and the tolerance of two
// frames used below is 0.04 s.
constexpr float kFrame = 1.0f / 50;

// Searches the world's roots by name instead of calling Instance(), so the check cannot itself
// create the object it asks about.
bool HasRoot(engine::HeadlessRuntime& rt, const std::string& name) {
  const auto& roots = rt.engine().world().roots();
  return std::any_of(roots.begin(), roots.end(),
                     [&](const engine::GameObject* go) { return go->name() == name; });
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // One frame has already run before a test makes its audio object.
  AudioManagerTest() { rt.Frame(); }

  // Each call opens a new store on the same folder, so a later manager sees what an earlier one
  // saved.
  std::shared_ptr<engine::PreferencesStore> Preferences() {
    return std::make_shared<engine::PreferencesStore>(env.folder() / "prefs");
  }
  // Also keeps the object in made, which StartTheme uses, so Make must be called before
  // StartTheme.
  AudioObject Make(std::vector<SoundLibrary::SoundGroup> groups = {}) {
    made = audio_testing::MakeAudioObject(std::move(groups), Preferences());
    return made;
  }
  // Plays a theme with no fade and lets the fade end, so one music source plays at full volume.
  engine::AudioSource* StartTheme() {
    made.audio->PlayMusic(MakeClip("theme", 30), 0);
    rt.Frames(2);
    // The first music request goes to source 2 and the next one to source 1, which is why the
    // tests look for the incoming music there.
    return made.Source("MusicSource 2");
  }

  // Members are destroyed in reverse order, so the environment is built before the runtime and
  // outlives it.
  audio_testing::AudioTestEnvironment env;
  engine::HeadlessRuntime rt{kFrame};
  AudioObject made;
};

TEST_F(AudioManagerTest, FirstStartMakesThreeSourcesAtFullVolume) {
  AudioObject a = Make();
  EXPECT_FLOAT_EQ(a.audio->musicVolumePercent(), 1.0f);
  EXPECT_FLOAT_EQ(a.audio->sfxVolumePercent(), 1.0f);
  for (const char* name : {"MusicSource 1", "MusicSource 2"}) {
    engine::AudioSource* music = a.Source(name);
    ASSERT_NE(music, nullptr) << name;
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
  }
  engine::AudioSource* sfx = a.Source("2DSfxSource");
  ASSERT_NE(sfx, nullptr);
  EXPECT_FALSE(sfx->loop());
  EXPECT_FLOAT_EQ(sfx->volume(), 1.0f);
}

TEST(AudioManagerVolumes, AreStoredAndReadAgainAtTheNextStart) {
  audio_testing::AudioTestEnvironment env;
  const auto folder = env.folder() / "prefs";
  {
    engine::HeadlessRuntime rt;
    AudioObject a =
        audio_testing::MakeAudioObject({}, std::make_shared<engine::PreferencesStore>(folder));
    a.audio->SetVolume(0.5f, Channel::Music);
  }
  const engine::PreferencesStore stored(folder);
  EXPECT_TRUE(stored.HasKey("MusicVolume"));
  // Only the music volume was set, yet the effects volume is stored too, at its default of 1.
  EXPECT_TRUE(stored.HasKey("SfxVolume"));
  EXPECT_FLOAT_EQ(stored.GetFloat("MusicVolume"), 0.5f);
  EXPECT_FLOAT_EQ(stored.GetFloat("SfxVolume"), 1.0f);
  {
    engine::HeadlessRuntime rt;
    AudioObject a =
        audio_testing::MakeAudioObject({}, std::make_shared<engine::PreferencesStore>(folder));
    EXPECT_FLOAT_EQ(a.audio->musicVolumePercent(), 0.5f);
    EXPECT_FLOAT_EQ(a.audio->sfxVolumePercent(), 1.0f);
    EXPECT_FLOAT_EQ(a.Source("MusicSource 1")->volume(), 0.5f);
    EXPECT_FLOAT_EQ(a.Source("MusicSource 2")->volume(), 0.5f);
    EXPECT_FLOAT_EQ(a.Source("2DSfxSource")->volume(), 1.0f);
  }
}

TEST_F(AudioManagerTest, SetVolumeChangesOneChannelAndAppliesAndStoresBoth) {
  struct Case {
    Channel channel;
    float value;
    float music;
    float sfx;
  };
  const Case cases[] = {
      {Channel::Music, 0.25f, 0.25f, 1.0f},
      {Channel::Sfx, 0.25f, 1.0f, 0.25f},
      {static_cast<Channel>(7), 0.25f, 1.0f, 1.0f},  // neither, yet both are stored
      {Channel::Music, 1.5f, 1.5f, 1.0f},            // kept as given; sources clamp
  };
  for (const Case& c : cases) {
    // The folder must be emptied before Make, because the manager reads it at its start; otherwise
    // the volumes of the previous case would replace the defaults of 1.
    std::filesystem::remove_all(env.folder() / "prefs");
    AudioObject a = Make();
    a.audio->SetVolume(c.value, c.channel);
    SCOPED_TRACE(static_cast<int>(c.channel));
    EXPECT_FLOAT_EQ(a.audio->musicVolumePercent(), c.music);
    EXPECT_FLOAT_EQ(a.audio->sfxVolumePercent(), c.sfx);
    EXPECT_FLOAT_EQ(a.Source("MusicSource 1")->volume(), c.music);
    EXPECT_FLOAT_EQ(a.Source("MusicSource 2")->volume(), c.music);
    EXPECT_FLOAT_EQ(a.Source("2DSfxSource")->volume(), c.sfx);
    const engine::PreferencesStore stored(env.folder() / "prefs");
    // The fallback of -1 tells a missing key from any volume that is expected here.
    EXPECT_FLOAT_EQ(stored.GetFloat("MusicVolume", -1), c.music);
    EXPECT_FLOAT_EQ(stored.GetFloat("SfxVolume", -1), c.sfx);
    // Destroyed at once and not at a later frame, since the next case makes its manager without a
    // frame in between.
    engine::DestroyImmediate(a.go);
  }
}

TEST_F(AudioManagerTest, CrossfadeRaisesTheNewSourceEachFrameThenStopsTheOldOne) {
  AudioObject a = Make();
  engine::AudioSource* old = StartTheme();
  engine::AudioSource* incoming = a.Source("MusicSource 1");
  ASSERT_TRUE(old->isPlaying());
  ASSERT_FALSE(incoming->isPlaying());

  a.audio->PlayMusic(MakeClip("next", 30), 1.0f);
  EXPECT_TRUE(incoming->isPlaying());
  EXPECT_EQ(incoming->clip()->name(), "next");
  // The first step runs in the frame of the request.
  std::vector<float> steps = {incoming->volume()};
  EXPECT_NEAR(old->volume(), 1.0f - steps[0], 1e-5f);
  // The limit of 60 steps ends the loop if the volume never reaches 1, so a stuck fade fails the
  // checks below instead of hanging.
  while (incoming->volume() < 1.0f && steps.size() < 60) {
    rt.Frame();
    steps.push_back(incoming->volume());
    EXPECT_NEAR(old->volume(), 1.0f - steps.back(), 1e-5f);
    if (incoming->volume() < 1.0f) {
      EXPECT_TRUE(old->isPlaying());
    }
  }
  ASSERT_FLOAT_EQ(steps.back(), 1.0f);
  // Adding up 0.02 in floating point may fall just short of 1 at step 50, so one more step is
  // allowed. The loop below likewise checks only the first 49 steps, up to 0.98.
  EXPECT_GE(steps.size(), 50u);
  EXPECT_LE(steps.size(), 51u);
  for (std::size_t i = 0; i < 49; ++i) EXPECT_NEAR(steps[i], 0.02f * (i + 1), 1e-4f) << i;
  EXPECT_TRUE(old->isPlaying());  // stopped only at the following step
  rt.Frame();
  EXPECT_FALSE(old->isPlaying());
  EXPECT_TRUE(incoming->isPlaying());
  EXPECT_FLOAT_EQ(incoming->volume(), 1.0f);
}

TEST_F(AudioManagerTest, FadeOfNoLengthLandsOnTheFinalVolumesAtOnce) {
  // None of these durations can serve as a divisor or a time span: zero, negative and NaN must all
  // skip the gradual fade. Both volumes are final before any frame runs, and 0.6 shows that the
  // target is the channel's volume and not 1.
  for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    AudioObject a = Make();
    a.audio->SetVolume(0.6f, Channel::Music);
    engine::AudioSource* old = StartTheme();
    engine::AudioSource* incoming = a.Source("MusicSource 1");
    a.audio->PlayMusic(MakeClip("next", 30), duration);
    EXPECT_FLOAT_EQ(incoming->volume(), 0.6f);
    EXPECT_FLOAT_EQ(old->volume(), 0.0f);
    rt.Frame();
    EXPECT_FALSE(old->isPlaying());
    EXPECT_TRUE(incoming->isPlaying());
    EXPECT_FLOAT_EQ(incoming->volume(), 0.6f);
    engine::DestroyImmediate(a.go);
  }
}

TEST_F(AudioManagerTest, RequestDuringAFadeEndsWithOnlyTheLatestMusicPlaying) {
  AudioObject a = Make();
  a.audio->PlayMusic(MakeClip("first", 30), 1.0f);
  // Ten frames bring the first fade to about a fifth of its length. The second request then takes
  // over with the sources swapped, and 1.2 s is enough for its whole fade; the interrupted one
  // must neither keep its clip playing nor alter the volumes afterwards.
  rt.Frames(10);
  a.audio->PlayMusic(MakeClip("second", 30), 1.0f);
  rt.Seconds(1.2f);
  engine::AudioSource* latest = a.Source("MusicSource 1");
  EXPECT_TRUE(latest->isPlaying());
  EXPECT_EQ(latest->clip()->name(), "second");
  EXPECT_FLOAT_EQ(latest->volume(), 1.0f);
  EXPECT_FALSE(a.Source("MusicSource 2")->isPlaying());
}

TEST_F(AudioManagerTest, SetVolumeDuringAFadeWritesBothMusicSourcesAtOnce) {
  AudioObject a = Make();
  StartTheme();
  a.audio->PlayMusic(MakeClip("next", 30), 1.0f);
  rt.Frames(5);
  a.audio->SetVolume(0.5f, Channel::Music);
  EXPECT_FLOAT_EQ(a.Source("MusicSource 1")->volume(), 0.5f);
  EXPECT_FLOAT_EQ(a.Source("MusicSource 2")->volume(), 0.5f);
  // The fade goes on after the change and ends at the new 0.5, not at the volume that held when it
  // began.
  rt.Seconds(1.2f);
  EXPECT_FLOAT_EQ(a.Source("MusicSource 1")->volume(), 0.5f);
}

TEST_F(AudioManagerTest, StopMusicStopsTheActiveSourceAtOnce) {
  AudioObject a = Make();
  engine::AudioSource* music = StartTheme();
  a.audio->StopMusic();
  EXPECT_FALSE(music->isPlaying());
}

// The sequence is 0.3 s of lowering, the clip's 1.0 s in silence, then 0.4 s of raising. Measured
// from the start of the clip, the music is therefore first heard again at 1.0 s and is back in
// full at 1.4 s.
TEST_F(AudioManagerTest, LoweredMusicSequenceFollowsItsTimesAndDropsRequestsMeanwhile) {
  AudioObject a = Make({{Sound::AchievementClaimed, {MakeClip("claim", 1.0)}}});
  engine::AudioSource* music = StartTheme();
  const double requested = Silent().now();
  a.audio->PlaySound2DWithoutBGM(Sound::AchievementClaimed);
  rt.Seconds(0.1f);
  EXPECT_GT(music->volume(), 0.0f);
  EXPECT_LT(music->volume(), 1.0f);
  a.audio->PlaySound2DWithoutBGM(Sound::AchievementClaimed);  // busy: dropped
  rt.Seconds(0.25f);
  const auto plays = PlaysOf("claim");
  ASSERT_EQ(plays.size(), 1u);
  const double start = plays[0].startTime;
  EXPECT_NEAR(start - requested, 0.3, 2 * kFrame);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);

  double rising = -1;
  double back = -1;
  // The limit of 200 frames is 4 s, well over the 1.7 s of the sequence. The request at i == 30
  // comes about 1 s after the first one, while the clip still plays, and must be dropped too.
  for (int i = 0; i < 200 && back < 0; ++i) {
    rt.Frame();
    if (rising < 0 && music->volume() > 0) rising = Silent().now();
    if (music->volume() >= 1.0f) back = Silent().now();
    // Still busy until the music is back.
    if (back < 0 && i == 30) a.audio->PlaySound2DWithoutBGM(Sound::AchievementClaimed);
  }
  EXPECT_NEAR(rising - start, 1.0, 2 * kFrame);
  EXPECT_NEAR(back - start, 1.4, 2 * kFrame);
  EXPECT_EQ(PlaysOf("claim").size(), 1u);

  rt.Seconds(0.1f);
  a.audio->PlaySound2DWithoutBGM(Sound::AchievementClaimed);
  // This is longer than the 0.3 s of lowering that comes before the sound, so an accepted request
  // has reached its clip by now.
  rt.Seconds(0.4f);
  EXPECT_EQ(PlaysOf("claim").size(), 2u);
}

TEST_F(AudioManagerTest, LoweredMusicWaitsForTheClipActuallyPlayed) {
  AudioObject a = Make({{Sound::AchievementClaimed,
                         {MakeClip("short", 0.5), MakeClip("mid", 1.0), MakeClip("long", 1.5)}}});
  engine::AudioSource* music = StartTheme();
  const std::map<std::string, double> lengths = {{"short", 0.5}, {"mid", 1.0}, {"long", 1.5}};
  for (int round = 0; round < 6; ++round) {
    // Taken after the theme has started and anew in each round, so a longer log means that this
    // round's effect has begun.
    const std::size_t before = Silent().log().size();
    a.audio->PlaySound2DWithoutBGM(Sound::AchievementClaimed);
    std::string played;
    double start = 0;
    double rising = -1;
    for (int i = 0; i < 300; ++i) {
      rt.Frame();
      if (played.empty() && Silent().log().size() > before) {
        played = Silent().log().back().clip;
        start = Silent().log().back().startTime;
      }
      if (!played.empty() && rising < 0 && music->volume() > 0) rising = Silent().now();
      if (rising >= 0 && music->volume() >= 1.0f) break;
    }
    // This also catches a round in which nothing played, as the empty name is not in the map and
    // at() would throw.
    ASSERT_TRUE(lengths.count(played)) << played;
    EXPECT_NEAR(rising - start, lengths.at(played), 2 * kFrame) << played;
    rt.Seconds(0.1f);
  }
}

TEST_F(AudioManagerTest, LoweredSoundWithoutAClipStillBringsTheMusicBack) {
  AudioObject a = Make({{Sound::AchievementClaimed, {MakeClip("claim", 0.2)}}});
  engine::AudioSource* music = StartTheme();
  a.audio->SetVolume(0.8f, Channel::Music);
  a.audio->PlaySound2DWithoutBGM(Sound::QuietBellHit);  // no group for it
  // With no clip there is nothing to wait for: 0.3 s down and 0.4 s up, plus 0.1 s of margin.
  rt.Seconds(0.3f + 0.4f + 0.1f);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  // The busy flag ended with it: the next request plays.
  a.audio->PlaySound2DWithoutBGM(Sound::AchievementClaimed);
  rt.Seconds(0.4f);
  EXPECT_EQ(PlaysOf("claim").size(), 1u);
}

TEST_F(AudioManagerTest, ManagerMadeOnDemandHasNoLibraryPlaysNothingAndLogs) {
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->gameObject()->name(), "AudioManager");
  EXPECT_TRUE(env.Logged("no SoundLibrary"));
  // All three ways to play are tried, and each must cope with the absent library without reaching
  // the backend or making a pool.
  audio->PlaySound2D(Sound::PieceMove);
  audio->PlaySound(Sound::PieceMove, {1, 1, 0});
  audio->PlaySound2DWithoutBGM(Sound::PieceMove);
  rt.Seconds(1.0f);
  EXPECT_TRUE(Silent().log().empty());
  EXPECT_TRUE(env.Logged("sound PieceMove not played"));
  EXPECT_FALSE(HasRoot(rt, "ObjectPool"));
}

TEST_F(AudioManagerTest, PlaySound2DPicksAmongTheGroupAndOverlapsAtTheEffectsVolume) {
  AudioObject a =
      Make({{Sound::PieceMove,
             {MakeClip("move_1", 0.5), MakeClip("move_2", 0.5), MakeClip("move_3", 0.5)}}});
  a.audio->SetVolume(0.5f, Channel::Sfx);
  // No frame runs inside the loop, so all 300 voices are alive together. With three clips to pick
  // from, so many draws make it practically impossible to miss one by chance.
  for (int i = 0; i < 300; ++i) a.audio->PlaySound2D(Sound::PieceMove);
  std::set<std::string> picked;
  for (const engine::PlayRecord& record : Silent().log()) {
    picked.insert(record.clip);
    EXPECT_FLOAT_EQ(record.volume, 0.5f);
    EXPECT_FALSE(record.loop);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"move_1", "move_2", "move_3"}));
  EXPECT_EQ(Silent().PlayingVoices().size(), 300u);  // one-shots overlap

  a.audio->PlaySound2D(Sound::QuietBellHit);  // no group
  a.audio->PlaySound2D(MakeClip("direct", 0.5));
  // The sound without a group adds no entry, so only the clip passed directly raises the count
  // from 300 to 301.
  EXPECT_EQ(Silent().log().size(), 301u);
  EXPECT_EQ(Silent().log().back().clip, "direct");
}

TEST_F(AudioManagerTest, PositionalPitchLiesInTheRangeOrIsTheSlowTimePitch) {
  for (const bool slowTime : {false, true}) {
    SCOPED_TRACE(slowTime);
    AudioObject a = Make({{Sound::PieceDrop, {MakeClip("drop", 0.2)}}});
    a.audio->slowTime = slowTime;
    a.audio->SetVolume(0.5f, Channel::Sfx);
    // The log carries over from the first pass to the second, so each pass reads only the entries
    // after this point.
    const std::size_t before = Silent().log().size();
    for (int i = 0; i < 200; ++i) a.audio->PlaySound(Sound::PieceDrop, {0, 0, 0});
    // Both start outside the expected range, so the first record replaces them.
    float low = 10;
    float high = 0;
    for (std::size_t i = before; i < Silent().log().size(); ++i) {
      const engine::PlayRecord& record = Silent().log()[i];
      EXPECT_FLOAT_EQ(record.volume, 0.5f);
      low = std::min(low, record.pitch);
      high = std::max(high, record.pitch);
    }
    EXPECT_EQ(Silent().log().size() - before, 200u);
    if (slowTime) {
      EXPECT_FLOAT_EQ(low, 3.0f);
      EXPECT_FLOAT_EQ(high, 3.0f);
    } else {
      EXPECT_GE(low, 0.95f);
      EXPECT_LE(high, 1.05f);
      // The outer 0.01 at each end is a tenth of the range. With 200 evenly spread pitches, at
      // least one should fall into each, so a constant or narrow pitch fails.
      EXPECT_LT(low, 0.96f);  // spread over the range
      EXPECT_GT(high, 1.04f);
    }
    engine::DestroyImmediate(a.go);
  }
}

TEST_F(AudioManagerTest, PositionalSourcesGoBackToThePoolAfterTheClipAndAreReused) {
  AudioObject a = Make({{Sound::PieceDrop, {MakeClip("drop", 0.5)}}});
  a.audio->PlaySound(Sound::PieceDrop, {1, 2, 0});
  ObjectPool* pool = ObjectPool::Instance();
  ASSERT_EQ(pool->gameObject()->children().size(), 1u);
  engine::GameObject* copy = pool->gameObject()->children()[0];
  EXPECT_EQ(copy->transform().position(), engine::Vec3(1, 2, 0));
  EXPECT_EQ(pool->GetActivePooledObjectCount(), 1);

  // The release is due 0.6 s after the start, so the copy is still active at 0.5 s and back in the
  // pool at 0.7 s.
  rt.Seconds(0.5f);  // the clip has ended; released 0.1 s later
  EXPECT_TRUE(copy->activeSelf());
  rt.Seconds(0.2f);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(pool->GetActivePooledObjectCount(), 0);

  a.audio->PlaySound(Sound::PieceDrop, {3, 0, 0});
  // The same copy is active again at the new position, which shows that it was reused and not
  // replaced.
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform().position(), engine::Vec3(3, 0, 0));
  a.audio->PlaySound(Sound::PieceDrop, {4, 0, 0});  // the only copy is busy: a new one
  EXPECT_EQ(pool->gameObject()->children().size(), 2u);
  EXPECT_EQ(pool->GetActivePooledObjectCount(), 2);
  rt.Seconds(0.7f);
  EXPECT_EQ(pool->GetActivePooledObjectCount(), 0);
}

TEST_F(AudioManagerTest, ReleaseOfASourceGoneWithItsPoolDoesNothing) {
  AudioObject a = Make({{Sound::PieceDrop, {MakeClip("drop", 0.2)}}});
  a.audio->PlaySound(Sound::PieceDrop, {0, 0, 0});
  engine::Destroy(ObjectPool::Instance()->gameObject());
  // The frame lets the destruction take effect. The release is due about 0.3 s after the sound
  // began, so it falls within the 0.5 s run below and finds neither source nor pool.
  rt.Frame();
  ASSERT_FALSE(HasRoot(rt, "ObjectPool"));
  rt.Seconds(0.5f);
  EXPECT_FALSE(HasRoot(rt, "ObjectPool"));  // no pool made just to release a lost source
}

TEST_F(AudioManagerTest, PositionalRequestsThatCannotPlayTakeNoSource) {
  struct Case {
    const char* what;
    Sound sound;
    bool withTemplate;
  };
  const Case cases[] = {
      {"None", Sound::None, true},
      {"no group", Sound::QuietBellHit, true},
      {"no template", Sound::PieceDrop, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sound::None is given a group with a clip on purpose, so it must be refused for being None
    // and not for want of a clip. In the last case the clip exists and only the template is
    // absent.
    AudioObject a =
        Make({{Sound::None, {MakeClip("none", 0.2)}}, {Sound::PieceDrop, {MakeClip("drop", 0.2)}}});
    if (!c.withTemplate) a.audio->_audioSourcePrefab = nullptr;
    a.audio->PlaySound(c.sound, {0, 0, 0});
    EXPECT_TRUE(Silent().log().empty());
    // The request must be turned down before the pool is asked for, as even an unused pool would
    // show up among the roots.
    EXPECT_FALSE(HasRoot(rt, "ObjectPool"));
    engine::DestroyImmediate(a.go);
  }
  EXPECT_TRUE(env.Logged("no positional source template"));
}

}  // namespace
}  // namespace lastpiece
