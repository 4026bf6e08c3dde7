/*
 * Tests the two components that trigger sounds, ClickSound on a button and PlaySFX with its delay
 * and lock, against the real audio manager and the silent mixer's log. The fixture starts a theme
 * first, so that lowering the music can be observed. Each test then clicks or enables an object,
 * advances the headless runtime by simulated seconds and counts the plays of one clip. Times in
 * the comments run from the moment the component was enabled.
 */
#include <gtest/gtest.h>

#include "audio/click_sound.h"
#include "audio/play_sfx.h"
#include "audio_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/ui/button.h"
#include "foundation/object_pool.h"

namespace lastpiece {
namespace {

using audio_testing::MakeClip;
using audio_testing::PlaysOf;
using audio_testing::Silent;
using Sound = SoundLibrary::Sound;

constexpr float kFrame = 1.0f / 50;

class SoundComponentsTest : public ::testing::Test {
 protected:
  SoundComponentsTest() {
    made = audio_testing::MakeAudioObject(
        {{Sound::ButtonClick01, {MakeClip("click", 0.1)}},
         {Sound::AchievementClaimed, {MakeClip("claim", 0.5)}},
         {Sound::QuietBellHit, {MakeClip("bell", 0.3)}}},
        std::make_shared<engine::PreferencesStore>(env.folder() / "prefs"));
    // A fade of 0 brings the theme in at once. It sounds on "MusicSource 2", the source whose
    // volume the tests read.
    made.audio->PlayMusic(MakeClip("theme", 30), 0);
    rt.Frames(2);
  }

  static void Click(engine::Button* button) {
    // A press comes before the click at the same point, as with a real pointer.
    button->OnPointerDown({{10, 10}});
    button->OnPointerClick({{10, 10}});
  }
  ClickSound* MakeButton(Sound sound, bool withoutMusic, engine::Button** button) {
    auto* go = engine::GameObject::Create("Button");
    *button = go->AddComponent<engine::Button>();
    auto* click = go->AddComponent<ClickSound>();
    click->_sound = sound;
    click->_playWithoutBGM = withoutMusic;
    rt.Frame();  // starts: the listener is added
    return click;
  }
  // Builds the object inactive, sets the fields, then enables it.
  PlaySFX* MakeSfx(float delay, float lock, bool twoD = true, bool onEnable = true) {
    auto* go = engine::GameObject::Create("Sfx", nullptr, false);
    auto* sfx = go->AddComponent<PlaySFX>();
    sfx->_sfx = Sound::QuietBellHit;
    sfx->_playSoundDelay = delay;
    sfx->_playSoundDuration = lock;
    sfx->_playSound2D = twoD;
    sfx->_playOnEnable = onEnable;
    // Set before activation, so a sound played on enable already finds the object here.
    go->transform().SetPosition({5, 6, 0});
    go->SetActive(true);
    return sfx;
  }

  audio_testing::AudioTestEnvironment env;
  engine::HeadlessRuntime rt{kFrame};
  audio_testing::AudioObject made;
};

TEST_F(SoundComponentsTest, ClickSoundPlaysItsSoundOnEachClick) {
  engine::Button* button = nullptr;
  MakeButton(Sound::ButtonClick01, false, &button);
  Click(button);
  Click(button);
  EXPECT_EQ(PlaysOf("click").size(), 2u);
}

TEST_F(SoundComponentsTest, ClickSoundWithoutMusicPlaysOnceForTwoQuickClicks) {
  engine::Button* button = nullptr;
  MakeButton(Sound::AchievementClaimed, true, &button);
  engine::AudioSource* music = made.Source("MusicSource 2");
  Click(button);
  rt.Seconds(0.1f);
  // The second click comes 0.1 s after the first, while the music is still going down for it, and
  // must not queue another play.
  Click(button);
  EXPECT_LT(music->volume(), 1.0f);  // lowering
  rt.Seconds(0.5f);
  EXPECT_EQ(PlaysOf("claim").size(), 1u);
  // Now 1.6 s after the first click: the clip of 0.5 s is over and the music is back at full
  // volume.
  rt.Seconds(1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(SoundComponentsTest, ClickSoundIsSilentOnceDestroyedAndWarnsWithoutAButton) {
  engine::Button* button = nullptr;
  ClickSound* click = MakeButton(Sound::ButtonClick01, false, &button);
  // Takes effect at once, so no frame is needed before the click that must stay silent.
  engine::DestroyImmediate(click);
  Click(button);
  EXPECT_TRUE(PlaysOf("click").empty());

  engine::GameObject::Create("Plain")->AddComponent<ClickSound>();
  rt.Frame();
  EXPECT_TRUE(env.Logged("no button"));
}

// The timeline: enabled at 0, played at 0.5, locked until 1.5. The request at 1.0 is dropped, and
// the one at 1.6 plays after its own delay at 2.1.
TEST_F(SoundComponentsTest, PlaySfxDelaysThePlayAndLocksAfterIt) {
  const double enabled = Silent().now();
  PlaySFX* sfx = MakeSfx(0.5f, 1.0f);
  rt.Seconds(0.4f);
  EXPECT_TRUE(PlaysOf("bell").empty());
  rt.Seconds(0.2f);
  ASSERT_EQ(PlaysOf("bell").size(), 1u);
  // Delays end on a frame, so a play may be up to one frame off; the small extra absorbs rounding.
  EXPECT_NEAR(PlaysOf("bell")[0].startTime - enabled, 0.5, kFrame + 1e-6);

  rt.Seconds(0.4f);  // 1.0 s: the lock still runs
  sfx->PlaySound();
  rt.Seconds(0.6f);  // 1.6 s: it has ended
  EXPECT_EQ(PlaysOf("bell").size(), 1u);
  sfx->PlaySound();
  rt.Seconds(0.6f);
  ASSERT_EQ(PlaysOf("bell").size(), 2u);
  EXPECT_NEAR(PlaysOf("bell")[1].startTime - enabled, 2.1, kFrame + 1e-6);
}

TEST_F(SoundComponentsTest, PlaySfxRequestsDuringTheDelayEachPlay) {
  PlaySFX* sfx = MakeSfx(0.5f, 1.0f, true, false);
  rt.Seconds(0.6f);
  EXPECT_TRUE(PlaysOf("bell").empty());  // not on enable
  sfx->PlaySound();
  rt.Seconds(0.1f);
  // Requests at 0.6 and 0.7 s are due at 1.1 and 1.2 s. The second plays although the first has
  // begun its lock of 1 s by then, so the lock counts when a sound is requested, not when it is
  // due.
  sfx->PlaySound();
  rt.Seconds(0.6f);
  EXPECT_EQ(PlaysOf("bell").size(), 2u);
}

TEST_F(SoundComponentsTest, PlaySfxDeactivatedDuringTheDelayPlaysNothing) {
  PlaySFX* sfx = MakeSfx(0.5f, 0);
  rt.Seconds(0.2f);
  sfx->gameObject()->SetActive(false);
  // Runs well past 0.5 s, when the sound was due, to show that deactivation cancelled it and
  // didn't just postpone it.
  rt.Seconds(1.0f);
  EXPECT_TRUE(PlaysOf("bell").empty());
}

TEST_F(SoundComponentsTest, PlaySfxEnabledAgainWhileLockedStaysSilent) {
  PlaySFX* sfx = MakeSfx(0, 2.0f);
  rt.Seconds(0.1f);
  ASSERT_EQ(PlaysOf("bell").size(), 1u);
  sfx->gameObject()->SetActive(false);
  // Enabling would normally play at once, as the delay is 0, but the lock of 2 s from the first
  // play outlives the deactivation.
  sfx->gameObject()->SetActive(true);
  rt.Seconds(0.5f);
  EXPECT_EQ(PlaysOf("bell").size(), 1u);
}

TEST_F(SoundComponentsTest, PlaySfxPositionalPlaysAtTheObjectsPosition) {
  MakeSfx(0, 0, false);
  rt.Seconds(0.1f);
  ASSERT_EQ(PlaysOf("bell").size(), 1u);
  // A positional play uses an object from the pool, so the pool's single child shows where the
  // sound was placed.
  const engine::GameObject* pool = ObjectPool::Instance()->gameObject();
  ASSERT_EQ(pool->children().size(), 1u);
  EXPECT_EQ(pool->children()[0]->transform().position(), engine::Vec3(5, 6, 0));
  // Positional plays vary in pitch by up to 5 percent either way, so just the range can be
  // checked.
  EXPECT_GE(PlaysOf("bell")[0].pitch, 0.95f);
  EXPECT_LE(PlaysOf("bell")[0].pitch, 1.05f);
}

}  // namespace
}  // namespace lastpiece
