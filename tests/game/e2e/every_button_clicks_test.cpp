#include "audio/click_sound.h"
#include "e2e_fixture.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace lastpiece::testing {
namespace {

class EveryButtonClicksTest : public E2eTest {};

// Every button the screens build, in windows not yet open too, plays a sound when clicked.
TEST_F(EveryButtonClicksTest, EachButtonOnTheGameScreenCarriesAClickSound) {
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  int buttons = 0;
  for (engine::GameObject* root : engine::Engine::Current().world().roots()) {
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
      ++buttons;
      const auto* sound = button->GetComponent<ClickSound>();
      ASSERT_NE(sound, nullptr) << button->gameObject()->name();
      EXPECT_NE(sound->_sound, SoundLibrary::Sound::None) << button->gameObject()->name();
    }
  }
  EXPECT_GE(buttons, 14);  // the bar, the hint window, the menu, welcome, tutorial and Next
}

}  // namespace
}  // namespace lastpiece::testing
