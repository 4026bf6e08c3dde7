/*
 * Follows the message banners of the status overlay through simulated time. A test raises the
 * shared debug message event, the display answers by adding a banner to its panel, and the test
 * reads the panel's children back. Time moves when the test steps the runtime, so each alpha check
 * sits at a chosen point of the fade.
 */
#include "services/debug_message_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "screens/manager_screen_services.h"
#include "services/debug_message_banner.h"

namespace lastpiece {
namespace {

// The status overlay of the manager screen with its banners switched on.
class DebugMessageDisplayTest : public ::testing::Test {
 protected:
  // The texts are loaded before the overlay is built, and one frame runs so that the overlay has
  // started before a test posts.
  DebugMessageDisplayTest() {
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
    overlay = BuildStatusOverlay(true);
    runtime.Frame();
  }
  ~DebugMessageDisplayTest() override {
    engine::Engine::Current().Reset();
    engine::LocalizationSettings::Reset();
  }

  void Post(const std::string& message) { Shared(keys::displayDebugMessageEvent).Raise(message); }
  // Children already marked destroyed are left out, so a finished banner does not count. The list
  // keeps the panel's child order, with the newest banner last.
  std::vector<DebugMessageBanner*> Banners() const {
    std::vector<DebugMessageBanner*> banners;
    engine::Transform& panel = *overlay.display->_messagesPanelTransform.get();
    for (int i = 0; i < panel.childCount(); ++i) {
      engine::GameObject* child = panel.GetChild(i)->gameObject();
      if (child->destroyed()) continue;
      if (auto* banner = child->GetComponent<DebugMessageBanner>()) banners.push_back(banner);
    }
    return banners;
  }
  // Needs a banner with a CanvasGroup, since the result of GetComponent is used unchecked.
  static float Alpha(DebugMessageBanner* banner) {
    return banner->GetComponent<engine::CanvasGroup>()->alpha;
  }

  engine::HeadlessRuntime runtime;
  StatusOverlay overlay;
};

TEST_F(DebugMessageDisplayTest, ABannerFadesInStaysFadesOutAndGoesAtItsDuration) {
  Post("Update NOT Available");
  std::vector<DebugMessageBanner*> banners = Banners();
  ASSERT_EQ(banners.size(), 1u);
  DebugMessageBanner* banner = banners[0];
  EXPECT_EQ(banner->_text.get()->text, "Update NOT Available");
  EXPECT_FLOAT_EQ(Alpha(banner), 0);
  EXPECT_FLOAT_EQ(banner->displayDuration(), 2.0f);

  // A tween takes its first step in the frame after it is made: one frame of slack.
  runtime.Seconds(0.15f);
  EXPECT_GT(Alpha(banner), 0);
  EXPECT_LT(Alpha(banner), 1);
  runtime.Seconds(0.15f);
  runtime.Frame();
  EXPECT_FLOAT_EQ(Alpha(banner), 1);  // fully shown from 0.3 s
  runtime.Seconds(1.3f);              // just before 1.7 s
  EXPECT_FLOAT_EQ(Alpha(banner), 1);
  // The steps add up to about 1.75 s, which is past the start of the fade-out at 1.7 s but short
  // of the removal at 2.0 s.
  runtime.Seconds(0.15f);  // fading out
  EXPECT_LT(Alpha(banner), 1);
  EXPECT_EQ(Banners().size(), 1u);
  runtime.Seconds(0.2f);  // 2.0 s
  runtime.Frames(3);
  EXPECT_TRUE(Banners().empty());
}

TEST_F(DebugMessageDisplayTest, EveryMessageGetsABannerOfItsOwn) {
  Post("one");
  Post("two");
  Post("three");
  std::vector<DebugMessageBanner*> banners = Banners();
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[2]->_text.get()->text, "three");
  runtime.Seconds(1.0f);
  Post("four");
  // The first three banners are now 2.1 s old and past their 2 s, while "four" is only 1.1 s old
  // and must remain.
  runtime.Seconds(1.1f);
  runtime.Frame();
  banners = Banners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->_text.get()->text, "four");
}

TEST_F(DebugMessageDisplayTest, SwitchedOffOrDisabledTheDisplayShowsNothingLater) {
  overlay.display->enable = false;
  Post("dropped");
  EXPECT_TRUE(Banners().empty());

  overlay.display->enable = true;
  // Unlike the flag above, this disables the component itself. The message raised meanwhile is
  // lost, not kept for when the display is enabled again.
  overlay.display->set_enabled(false);
  Post("lost");
  overlay.display->set_enabled(true);
  runtime.Frame();
  EXPECT_TRUE(Banners().empty());
  Post("shown");
  EXPECT_EQ(Banners().size(), 1u);
}

TEST_F(DebugMessageDisplayTest, WithoutAFadingGroupABannerShowsAndStays) {
  // This object has no CanvasGroup. Three seconds pass the requested two, yet the banner is not
  // removed.
  engine::GameObject* go = engine::GameObject::Create("Bare");
  auto* banner = go->AddComponent<DebugMessageBanner>();
  banner->ShowMessage("kept", 2.0f);
  runtime.Seconds(3);
  EXPECT_FALSE(go->destroyed());
}

TEST_F(DebugMessageDisplayTest, TheOverlaySurvivesAScreenChange) {
  // Handles turn false once their object is destroyed, so they can be tested afterwards. The
  // second object is the counterpart that must go, proving that the screen's objects really were
  // destroyed.
  engine::Handle<DebugMessageDisplay> display = overlay.display;
  engine::Handle<engine::GameObject> other = engine::GameObject::Create("OfTheScreen");
  engine::Engine::Current().world().DestroyScreenObjects();
  runtime.Frame();
  EXPECT_FALSE(other);
  ASSERT_TRUE(display);
  Post("after");
  EXPECT_EQ(Banners().size(), 1u);
}

}  // namespace
}  // namespace lastpiece
