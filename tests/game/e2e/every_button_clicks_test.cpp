#include <string>

#include "audio/click_sound.h"
#include "e2e_fixture.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "progress/chess_board_button_ui.h"
#include "shell/puzzle_button_controller.h"

namespace lastpiece::testing {
namespace {

class EveryButtonClicksTest : public E2eTest {
 protected:
  // Every button of the world, in windows not yet open too, with the sound a click plays; returns
  // how many there are.
  static int ExpectEveryButtonSounds() {
    int buttons = 0;
    for (engine::Button* button : EveryInWorld<engine::Button>()) {
      ++buttons;
      EXPECT_NE(ClickSoundOf(*button), SoundLibrary::Sound::None) << button->gameObject()->name();
    }
    return buttons;
  }

  // A puzzle icon and a theme entry play their own sound; every other button has a ClickSound.
  static SoundLibrary::Sound ClickSoundOf(const engine::Button& button) {
    if (const auto* icon = button.GetComponent<PuzzleButtonController>()) return icon->_clickSound;
    if (button.GetComponent<ChessBoardButtonUI>()) {
      return SoundLibrary::Sound::PowerDrillSwitchButtonHit03;
    }
    const auto* sound = button.GetComponent<ClickSound>();
    return sound ? sound->_sound : SoundLibrary::Sound::None;
  }

  // Opens the window a button of the Start screen does not open offline, so that its buttons are
  // made too.
  static bool OpenRateWindow() {
    for (engine::GameObject* root : engine::Engine::Current().world().roots()) {
      if (engine::GameObject* window = root->FindInHierarchy("RateWindow")) {
        window->SetActive(true);
        return true;
      }
    }
    return false;
  }
};

TEST_F(EveryButtonClicksTest, EachButtonOnTheGameScreenCarriesAClickSound) {
  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  // The bar, the hint window, the menu, welcome, tutorial and Next.
  EXPECT_GE(ExpectEveryButtonSounds(), 14);
}

// The cards, tabs, menu, links, every window (the language and rating windows' own buttons
// included), a puzzle list, the theme entries and the achievements' claim buttons.
TEST_F(EveryButtonClicksTest, EachButtonOnTheStartScreenPlaysASound) {
  ASSERT_TRUE(LaunchToStart());
  ASSERT_TRUE(MakeTheStartScreensLaterParts());
  ASSERT_TRUE(OpenRateWindow());
  runtime->Seconds(1);
  EXPECT_GE(ExpectEveryButtonSounds(), 40);
}

}  // namespace
}  // namespace lastpiece::testing
