/*
 * Plays clips through AudioSource components on a SilentMixer, which makes no sound but keeps a
 * clock and a log of plays. A test starts voices through a source, lets the HeadlessRuntime run
 * frames to move the mixer's time on, then reads the log and the list of playing voices. A source
 * has one voice for its own clip, which isPlaying and time describe, and any number of overlapping
 * one-shots. Volume, mute, Stop and switching off act on both.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/silent_mixer.h"
#include "engine/audio/test_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

using audio_testing::ClipOfSeconds;

class AudioSourceTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the mixer is installed after the runtime has
  // started and is the one in use.
  AudioSourceTest() { Mixer::Install(std::make_unique<SilentMixer>()); }
  // Runs before runtime_ is destroyed, so the mixer goes first and the world after it.
  ~AudioSourceTest() override { Mixer::Install(nullptr); }

  // The cast to a reference throws std::bad_cast if the current mixer is of another type.
  SilentMixer& mixer() { return dynamic_cast<SilentMixer&>(Mixer::Current()); }
  AudioSource* NewSource(const char* name = "source") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }
  // The voice of the n-th play logged.
  VoiceId VoiceOf(std::size_t n) { return mixer().log().at(n).voice; }

  HeadlessRuntime runtime_{1.0f / 60};
};

TEST_F(AudioSourceTest, DefaultsAreAQuietSourceThatDoesNotPlayOnItsOwn) {
  AudioSource* source = NewSource();
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_FALSE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 1);
  EXPECT_FLOAT_EQ(source->pitch(), 1);
  EXPECT_FALSE(source->mute());
  EXPECT_FALSE(source->playOnAwake());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  source->Play();  // no clip: nothing to play
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(mixer().log().empty());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAcrossFrames) {
  AudioSource* music = NewSource("music");
  music->set_clip(ClipOfSeconds("theme", 1.0));
  music->set_loop(true);
  music->set_volume(0.6f);
  music->Play();
  runtime_.Frames(150);  // two and a half loops
  EXPECT_TRUE(music->isPlaying());
  // 150 frames are 2.5 s, so the 1 s clip is half way through its third pass, while the mixer's
  // own clock reads 2.5.
  EXPECT_NEAR(music->time(), 0.5f, 1e-3);
  // Looping round does not count as a new play.
  ASSERT_EQ(mixer().log().size(), 1u);
  EXPECT_EQ(mixer().log()[0].clip, "theme");
  EXPECT_TRUE(mixer().log()[0].loop);
  EXPECT_FLOAT_EQ(mixer().log()[0].volume, 0.6f);
  EXPECT_NEAR(mixer().now(), 2.5, 1e-3);
}

TEST_F(AudioSourceTest, OnceEndsAfterLengthOverPitch) {
  struct Case {
    float pitch;
    int lastFramePlaying;
  };
  // The clip lasts 1 s / pitch: at pitch 2 that is 0.5 s or 30 frames, so it still plays after 29
  // and has ended after 30.
  for (const Case& c : {Case{1, 59}, Case{2, 29}, Case{0.5f, 119}, Case{3, 19}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = NewSource();
    source->set_clip(ClipOfSeconds("jingle", 1.0));
    source->set_pitch(c.pitch);
    source->Play();
    runtime_.Frames(c.lastFramePlaying);
    EXPECT_TRUE(source->isPlaying());
    runtime_.Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(mixer().log().back().pitch, c.pitch);
    EXPECT_NEAR(mixer().log().back().duration, 1.0 / c.pitch, 1e-6);
  }
}

TEST_F(AudioSourceTest, PlayRestartsTheClip) {
  AudioSource* source = NewSource();
  source->set_clip(ClipOfSeconds("theme", 2.0));
  source->Play();
  runtime_.Frames(30);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0);
  ASSERT_EQ(mixer().log().size(), 2u);
  // The old voice is ended rather than left to overlap the new one.
  EXPECT_TRUE(mixer().log()[0].ended);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheScaledVolume) {
  AudioSource* sfx = NewSource("2DSfxSource");
  sfx->set_volume(0.8f);
  auto click = ClipOfSeconds("click", 0.5);
  sfx->PlayOneShot(click, 0.5f);
  runtime_.Frames(15);
  sfx->PlayOneShot(click);
  sfx->PlayOneShot(ClipOfSeconds("drop", 1.0), 2);
  EXPECT_EQ(mixer().PlayingVoices().size(), 3u);
  EXPECT_FALSE(sfx->isPlaying());  // one-shots are not the source's own clip

  // A reference to the live log, so the ended flags read at the end of the test are current.
  const auto& log = mixer().log();
  ASSERT_EQ(log.size(), 3u);
  // Source volume times the scale of the shot: 0.8 * 0.5. The third shot would come to 0.8 * 2 =
  // 1.6.
  EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(log[1].volume, 0.8f);
  EXPECT_FLOAT_EQ(log[2].volume, 1);  // clamped
  EXPECT_NEAR(log[1].startTime - log[0].startTime, 0.25, 1e-4);

  runtime_.Frames(15);  // the first has run its half second
  EXPECT_EQ(mixer().PlayingVoices(), (std::vector<VoiceId>{VoiceOf(1), VoiceOf(2)}));
  // Together with the 15 frames before, this makes 60 since the last two shots began, just enough
  // for the 1 s clip.
  runtime_.Frames(45);
  EXPECT_TRUE(mixer().PlayingVoices().empty());
  for (const PlayRecord& record : log) EXPECT_TRUE(record.ended);
}

TEST_F(AudioSourceTest, OneShotsPlayAtThePitchOfTheSource) {
  AudioSource* sfx = NewSource();
  sfx->set_pitch(3);
  sfx->PlayOneShot(ClipOfSeconds("move", 0.3));
  EXPECT_FLOAT_EQ(mixer().log()[0].pitch, 3);
  // 0.3 s at pitch 3 lasts 0.1 s, which is 6 frames.
  runtime_.Frames(6);
  EXPECT_TRUE(mixer().PlayingVoices().empty());
  sfx->PlayOneShot(nullptr);  // nothing to play, nothing kept
  EXPECT_EQ(mixer().log().size(), 1u);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToWhatIsPlaying) {
  AudioSource* source = NewSource();
  source->set_clip(ClipOfSeconds("theme", 10.0));
  source->set_loop(true);
  source->set_volume(0);
  // Volume 0 still starts a voice, so there is something to fade in.
  source->Play();
  source->PlayOneShot(ClipOfSeconds("bell", 10.0), 0.5f);
  const VoiceId own = VoiceOf(0);
  const VoiceId shot = VoiceOf(1);

  // A fade in: a new volume every frame.
  for (int frame = 1; frame <= 50; ++frame) {
    source->set_volume(frame / 50.0f);
    runtime_.Frame();
    EXPECT_FLOAT_EQ(mixer().VoiceVolume(own), frame / 50.0f);
    // The one-shot keeps its own 0.5 scale under each new source volume: frame / 50 * 0.5.
    EXPECT_FLOAT_EQ(mixer().VoiceVolume(shot), frame / 100.0f);
  }
  source->set_mute(true);
  EXPECT_FLOAT_EQ(mixer().VoiceVolume(own), 0);
  EXPECT_FLOAT_EQ(mixer().VoiceVolume(shot), 0);
  EXPECT_TRUE(source->isPlaying());
  source->set_volume(0.4f);  // remembered while muted
  EXPECT_FLOAT_EQ(mixer().VoiceVolume(own), 0);
  source->set_mute(false);
  EXPECT_FLOAT_EQ(mixer().VoiceVolume(own), 0.4f);
  EXPECT_FLOAT_EQ(mixer().VoiceVolume(shot), 0.2f);

  source->set_volume(1.5f);  // kept as given, played clamped
  EXPECT_FLOAT_EQ(source->volume(), 1.5f);
  EXPECT_FLOAT_EQ(mixer().VoiceVolume(own), 1);
  // The limit applies after the scale: 1.5 * 0.5 = 0.75. Limiting the source volume first would
  // give 0.5.
  EXPECT_FLOAT_EQ(mixer().VoiceVolume(shot), 0.75f);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
  AudioSource* source = NewSource();
  AudioSource* other = NewSource("other");
  source->set_clip(ClipOfSeconds("theme", 5.0));
  source->set_loop(true);
  source->Play();
  source->PlayOneShot(ClipOfSeconds("bell", 5.0));
  other->PlayOneShot(ClipOfSeconds("click", 5.0));
  runtime_.Frames(3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  // Only the click of the other source is left; Stop reaches no further than its own source.
  EXPECT_EQ(mixer().PlayingVoices(), (std::vector<VoiceId>{VoiceOf(2)}));
  source->Stop();  // twice is harmless
}

// Each way a source can go away or be switched off stops what it plays.
TEST_F(AudioSourceTest, DisabledInactiveOrDestroyedSourcesFallSilent) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*switchOff)(AudioSource*, HeadlessRuntime&);
  };
  const Case cases[] = {
      {"disabled", [](AudioSource* s, HeadlessRuntime&) { s->set_enabled(false); }},
      {"object inactive",
       [](AudioSource* s, HeadlessRuntime&) { s->gameObject()->SetActive(false); }},
      {"parent inactive",
       [](AudioSource* s, HeadlessRuntime&) { s->gameObject()->parent()->SetActive(false); }},
      {"destroyed",
       [](AudioSource* s, HeadlessRuntime& rt) {
         // Destroy, unlike DestroyImmediate below, is given a frame to take effect before the
         // voices are checked.
         Destroy(s);
         rt.Frame();
       }},
      {"object destroyed",
       [](AudioSource* s, HeadlessRuntime& rt) {
         Destroy(s->gameObject());
         rt.Frame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* parent = GameObject::Create("holder");
    auto* source = GameObject::Create("source", parent)->AddComponent<AudioSource>();
    source->set_clip(ClipOfSeconds("theme", 5.0));
    source->set_loop(true);
    source->Play();
    source->PlayOneShot(ClipOfSeconds("bell", 5.0));
    runtime_.Frame();
    // Makes sure both voices are running, since the empty list expected below would otherwise
    // prove nothing.
    ASSERT_EQ(mixer().PlayingVoices().size(), 2u);
    c.switchOff(source, runtime_);
    EXPECT_TRUE(mixer().PlayingVoices().empty());
    for (const PlayRecord& record : mixer().log()) EXPECT_TRUE(record.ended);
    // No case destroys the parent itself, so the pointer is still valid here. Removing it leaves
    // no source behind for the next case.
    DestroyImmediate(parent);
  }
}

TEST_F(AudioSourceTest, AnOffSourceRefusesToPlay) {
  AudioSource* source = NewSource();
  source->set_clip(ClipOfSeconds("theme", 1.0));
  source->set_enabled(false);
  source->Play();
  source->PlayOneShot(ClipOfSeconds("bell", 1.0));
  EXPECT_FALSE(source->isPlaying());
  // A refused play leaves no record at all, not even one that ended at once.
  EXPECT_TRUE(mixer().log().empty());
  source->set_enabled(true);  // enabling again does not resume
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
  // Created inactive, so the clip and the flag can be set before the component is first enabled.
  GameObject* go = GameObject::Create("pooled", nullptr, false);
  auto* source = go->AddComponent<AudioSource>();
  source->set_clip(ClipOfSeconds("drop", 1.0));
  source->set_playOnAwake(true);
  EXPECT_TRUE(mixer().log().empty());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // One play for each of the two activations.
  EXPECT_EQ(mixer().log().size(), 2u);
}

TEST_F(AudioSourceTest, MixerFollowsRealTimeNotTheTimeScale) {
  AudioSource* source = NewSource();
  source->set_clip(ClipOfSeconds("theme", 10.0));
  source->Play();
  Time::SetTimeScale(0.5f);
  runtime_.Frames(60);
  // 60 frames are 1 s of real time; on the scaled clock this would read 0.5.
  EXPECT_NEAR(source->time(), 1.0f, 1e-3);
  // The time scale is static, so it is put back for whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, ASourceSurvivesTheMixerBeingReplaced) {
  AudioSource* source = NewSource();
  source->set_clip(ClipOfSeconds("theme", 10.0));
  source->Play();
  Mixer::Install(std::make_unique<SilentMixer>());
  // The source's voice belonged to the replaced mixer, so it no longer counts as playing, and the
  // Stop that follows has to cope with that.
  EXPECT_FALSE(source->isPlaying());
  source->Stop();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // mixer() looks up the current mixer each time, so this is the new log, holding only the second
  // Play.
  EXPECT_EQ(mixer().log().size(), 1u);
}

TEST(AudioSourceReset, AResetWorldStartsWithAFreshSilentMixer) {
  // Written without the fixture: no mixer is installed by hand, so the one found later must come
  // from the runtime's own setup.
  Mixer::Install(nullptr);
  {
    // The inner scope ends the first runtime, with its clip still playing, before the second one
    // starts.
    HeadlessRuntime runtime;
    auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
    source->set_clip(ClipOfSeconds("theme", 10.0));
    source->Play();
    runtime.Frames(2);
  }
  HeadlessRuntime runtime;
  auto& mixer = dynamic_cast<SilentMixer&>(Mixer::Current());
  EXPECT_TRUE(mixer.log().empty());
  // The mixer still advances in the new world.
  auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
  source->set_clip(ClipOfSeconds("theme", 10.0));
  source->Play();
  runtime.Frames(30);
  EXPECT_NEAR(source->time(), 0.5f, 1e-3);
  // The clock began again at 0: 30 frames of 1/60 s give 0.5, with nothing carried over from the
  // two frames of the first world.
  EXPECT_NEAR(mixer.now(), 0.5, 1e-3);
}

}  // namespace
}  // namespace engine
