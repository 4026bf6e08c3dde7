/*
 * Checks small interface parts, each in a headless world of its own: the safe-area rectangle, the
 * saving icon, the version label, timed removal, closing windows, the on-demand camera and the
 * volume sliders. The tests build the component, step frames or seconds, and compare the resulting
 * state. Screen size, safe area, data folder and localization are shared settings, so a test sets
 * what it needs before building its objects. The destructor resets the engine and then drops the
 * data folder override.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/platform/app_info.h"
#include "engine/platform/data_folder.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/screen.h"
#include "engine/storage/preferences_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_controller.h"
#include "foundation/self_deactivate.h"
#include "game/puzzle/test_folder.h"
#include "screens/game_ui_widgets.h"
#include "shell/remove_after.h"
#include "shell/safe_area_setter.h"
#include "shell/saving_indicator.h"
#include "shell/tex_cam_hack.h"
#include "shell/version_display_text.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

class WidgetsTest : public ::testing::Test {
 protected:
  ~WidgetsTest() override {
    // The world goes first, while the folder override is still in place for whatever its objects
    // do on their way out.
    engine::Engine::Current().Reset();
    engine::DataFolder::SetOverride({});
  }

  // A safe-area rectangle filling a canvas.
  engine::RectTransform* SafeRect() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* safe = GameObject::Create("SafeArea", canvas);
    auto* rect = Stretch(safe);
    safe->AddComponent<SafeAreaSetter>();
    runtime.Frame();
    return rect;
  }

  // Frames of 1/60 second on an upright screen of 1080 x 2400, the size that the first safe-area
  // anchors are worked out from.
  engine::HeadlessRuntime runtime{1.0f / 60, 1080, 2400};
};

// The tolerance of 5e-5 matches expected values rounded to four decimals: 100 / 2400 is 0.041667,
// which is 0.000033 away from the 0.0417 written in the tests.
void ExpectAnchors(const engine::RectTransform* rect, Vec2 min, Vec2 max) {
  EXPECT_NEAR(rect->anchorMin().x, min.x, 5e-5);
  EXPECT_NEAR(rect->anchorMin().y, min.y, 5e-5);
  EXPECT_NEAR(rect->anchorMax().x, max.x, 5e-5);
  EXPECT_NEAR(rect->anchorMax().y, max.y, 5e-5);
}

TEST_F(WidgetsTest, TheSafeAreaBecomesAnchorsFromTheBottomLeft) {
  // The rectangle is position and then size. Its lower edge is 100 / 2400 = 0.0417 and its upper
  // edge (100 + 2200) / 2400 = 0.9583.
  engine::Screen::SetSafeArea(engine::Rect{0, 100, 1080, 2200});
  engine::RectTransform* rect = SafeRect();
  ExpectAnchors(rect, {0, 0.0417f}, {1, 0.9583f});

  // A cut-out on the left in landscape: refitted in the next frame.
  engine::Engine::Current().SetScreenSize(2400, 1080);
  // 120 / 2400 = 0.05 on the left, and 120 + 2280 = 2400 reaches the right edge exactly.
  engine::Screen::SetSafeArea(engine::Rect{120, 0, 2280, 1080});
  runtime.Frame();
  ExpectAnchors(rect, {0.05f, 0}, {1, 1});

  // Nothing changed: no refit, whatever the rectangle holds meanwhile.
  rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  runtime.Frames(2);
  ExpectAnchors(rect, {0.2f, 0.2f}, {0.8f, 0.8f});

  // The cut-out alone changes.
  engine::Screen::SetSafeArea(engine::Rect{0, 0, 2400, 1080});
  runtime.Frame();
  ExpectAnchors(rect, {0, 0}, {1, 1});
}

TEST_F(WidgetsTest, AWindowWithNoSizeLeavesTheSafeAreaAsItWas) {
  engine::Screen::SetSafeArea(engine::Rect{0, 100, 1080, 2200});
  engine::RectTransform* rect = SafeRect();
  // One missing side is enough: the second rectangle has its full width but no height. Both leave
  // the last usable anchors alone.
  for (const engine::Rect nothing : {engine::Rect{0, 0, 0, 0}, engine::Rect{0, 0, 1080, 0}}) {
    engine::Screen::SetSafeArea(nothing);
    runtime.Frame();
    ExpectAnchors(rect, {0, 0.0417f}, {1, 0.9583f});
  }
  // A screen of no size could lead to a division by zero. The anchors come out as the full range
  // from 0 to 1.
  engine::Engine::Current().SetScreenSize(0, 0);
  engine::Screen::SetSafeArea(std::nullopt);  // the engine's one pixel
  runtime.Frame();
  ExpectAnchors(rect, {0, 0}, {1, 1});
}

TEST_F(WidgetsTest, TheSavingIconShowsExactlyWhileSaving) {
  engine::BoolVariable saving{"isSaving"};
  GameObject* go = GameObject::Create("Indicator");
  GameObject* icon = GameObject::Create("Icon", go);
  auto* indicator = go->AddComponent<SavingIndicator>();
  indicator->isSaving = &saving;
  indicator->iconGO = icon;
  // The icon starts out shown, so this first frame has to hide it although the variable has not
  // changed.
  runtime.Frame();
  EXPECT_FALSE(icon->activeSelf());
  saving.SetValue(true);
  runtime.Frame();
  EXPECT_TRUE(icon->activeSelf());
  saving.SetValue(false);
  runtime.Frame();
  EXPECT_FALSE(icon->activeSelf());
}

TEST_F(WidgetsTest, TheVersionLabelShowsTheBuildsVersionAtStart) {
  GameObject* go = GameObject::Create("Version");
  auto* text = go->AddComponent<engine::UIText>();
  go->AddComponent<VersionDisplayText>();
  // Adding the component leaves the text alone; the label is filled in when the first frame starts
  // it.
  EXPECT_EQ(text->text, "");
  runtime.Frame();
  EXPECT_EQ(text->text, "v" + engine::AppVersion());
  EXPECT_NE(engine::AppVersion(), "0.0.0");  // the CMake project's version reached the build
}

TEST_F(WidgetsTest, RemoveAfterCountsFrameTimeDown) {
  GameObject* go = GameObject::Create("Short");
  go->AddComponent<RemoveAfter>()->_removeAfter = 0.5f;
  // A handle turns false once its object is destroyed, where a plain pointer would be left
  // dangling.
  engine::Handle<GameObject> handle = go;
  // 0.45 seconds is short of the 0.5 and the object lives. The next step makes 0.55 and it is
  // gone.
  runtime.Seconds(0.45f);
  EXPECT_TRUE(handle);
  runtime.Seconds(0.1f);
  EXPECT_FALSE(handle);
}

TEST_F(WidgetsTest, AClosedWindowSwitchesItselfOffAtTheEndOfItsAnimation) {
  // Localization is loaded before the window is built and reset at the end, so it does not carry
  // over into the next test.
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  const ModalWindow w = BuildModalWindow(canvas, "Window", {600, 400}, "Title", nullptr);
  ASSERT_NE(w.root->GetComponent<SelfDeactivate>(), nullptr);
  w.root->SetActive(true);
  // Gives the opening animation time to finish before the window is closed.
  runtime.Seconds(0.5f);
  w.window->Close();
  runtime.Frame();
  // One frame after Close the closing animation is still running, so the window must not be off
  // yet.
  EXPECT_TRUE(w.root->activeSelf());
  runtime.Seconds(0.5f);
  EXPECT_FALSE(w.root->activeSelf());
  engine::LocalizationSettings::Reset();
}

// Made after the hook, so its late update sees what the hook asked for in the same frame.
class DrawTurnProbe : public engine::Behaviour {
 public:
  engine::Camera* camera = nullptr;
  int turns = 0;

 protected:
  void LateUpdate() override {
    // Taking a turn uses it up, so the count rises by at most one per frame and only when a draw
    // was asked for since the last one.
    if (camera->TakeDrawTurn()) ++turns;
  }
};

TEST_F(WidgetsTest, TheTextureCameraRendersWheneverItsCameraDraws) {
  GameObject* main = GameObject::Create("Main");
  auto* camera = main->AddComponent<engine::Camera>();
  GameObject* second = GameObject::Create("TextureCamera");
  auto* texture = second->AddComponent<engine::Camera>();
  // A camera in this mode draws when it is asked to, so its turns show the requests of the hook on
  // the main object.
  texture->renderOnDemand = true;
  main->AddComponent<TexCamHack>()->textureCamera = texture;
  auto* probe = second->AddComponent<DrawTurnProbe>();
  probe->camera = texture;
  runtime.Frames(3);
  EXPECT_EQ(probe->turns, 3);
  // Only the camera is switched off. The hook on the same object stays enabled and still has to
  // stop asking.
  camera->set_enabled(false);
  runtime.Frames(2);
  EXPECT_EQ(probe->turns, 3);
}

TEST_F(WidgetsTest, AVolumeSliderShowsAndStoresItsChannelsVolume) {
  testing::TestFolder folder;
  engine::DataFolder::SetOverride(folder.path());
  {
    // The volumes are saved, and this store closed, before the audio manager is created and reads
    // them. The two values differ, so a slider tied to the wrong channel would show.
    engine::PreferencesStore stored(folder.path());
    stored.SetFloat(AudioManager::_musicVolumePlayerPrefKey, 0.3f);
    stored.SetFloat(AudioManager::_sfxVolumePlayerPrefKey, 0.6f);
    stored.Save();
  }
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  AudioManager::Instance();
  // Inactive until both sliders are built, so they take their values from the manager when the
  // canvas is activated.
  GameObject* canvas = GameObject::Create("Canvas", nullptr, false);
  canvas->AddComponent<engine::Canvas>();
  engine::Slider* music = AddVolumeSlider(canvas, "Music", UiText("MusicVolume"),
                                          AudioManager::AudioChannel::Music, {700, 110}, {0, 0});
  engine::Slider* sfx = AddVolumeSlider(canvas, "Sfx", UiText("SfxVolume"),
                                        AudioManager::AudioChannel::Sfx, {700, 110}, {0, -200});
  canvas->SetActive(true);
  EXPECT_FLOAT_EQ(music->value(), 0.3f);
  EXPECT_FLOAT_EQ(sfx->value(), 0.6f);

  music->SetValue(0.25f);
  sfx->SetValue(1.0f);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->musicVolumePercent(), 0.25f);
  // A new store reads the folder again, which shows that moving a slider wrote to disk. The
  // fallbacks 1 and 0 differ from the expected 0.25 and 1.0, so a missing key cannot pass for a
  // stored one.
  const engine::PreferencesStore reread(folder.path());
  EXPECT_FLOAT_EQ(reread.GetFloat(AudioManager::_musicVolumePlayerPrefKey, 1), 0.25f);
  EXPECT_FLOAT_EQ(reread.GetFloat(AudioManager::_sfxVolumePlayerPrefKey, 0), 1.0f);
  engine::LocalizationSettings::Reset();
}

}  // namespace
}  // namespace lastpiece
