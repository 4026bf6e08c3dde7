#include <gtest/gtest.h>

#include "game/game_ui/contrast.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

using engine::Color;
using testing::Contrast;
using testing::Luminance;
namespace look = ui_look;

// A colour as a renderer's tint leaves it.
Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Every text of the screens against what it is drawn on, a locked button's included.
TEST(PaletteContrastTest, EveryTextKeepsFourAndAHalfToOne) {
  const struct {
    const char* where;
    Color text;
    Color background;
  } pairs[] = {
      {"window titles, texts, the level header, an open tab", look::kInk, look::kPanel},
      {"hint line, point captions, a closed tab, achievement progress", look::kMutedInk,
       look::kPanel},
      {"points, statistics headings", look::kNumberInk, look::kPanel},
      {"button", look::kInk, look::kButton},
      {"main button", look::kInk, look::kAccent},
      {"locked button", Tinted(look::kInk, look::kDisabledTint),
       Tinted(look::kButton, look::kDisabledTint)},
      {"locked main button", Tinted(look::kInk, look::kDisabledTint),
       Tinted(look::kAccent, look::kDisabledTint)},
      {"countdown", look::kTimerInk, look::kBackground},
      {"countdown, low time", look::kLowTimeInk, look::kBackground},
      {"Start heading, intro quote", look::kInk, look::kBackground},
      {"intro version, a locked claim button, the puzzle page counter", look::kMutedInk,
       look::kBackground},
      {"difficulty cards' counts", look::kMutedInk, look::kButton},
      {"the chosen theme's name", look::kInk, look::kChosenPanel},
  };
  for (const auto& p : pairs) {
    EXPECT_GE(Contrast(p.text, p.background), 4.5f) << p.where;
  }
}

// A locked button stays opaque and its face stays apart from the background, so it still shows
// where it is; it is dimmer than when it can be pressed.
TEST(PaletteContrastTest, ALockedButtonStaysVisible) {
  EXPECT_EQ(look::kDisabledTint.a, 1.0f);
  const Color lockedFace = Tinted(look::kButton, look::kDisabledTint);
  EXPECT_LT(Luminance(lockedFace), Luminance(look::kButton));
  EXPECT_GT(Luminance(Tinted(look::kButtonBorder, look::kDisabledTint)),
            Luminance(look::kBackground));
}

// The low-time colour reads as a warning: redder than the normal countdown.
TEST(PaletteContrastTest, LowTimeIsAWarmWarning) {
  EXPECT_GT(look::kLowTimeInk.r, look::kLowTimeInk.g + 0.3f);
  EXPECT_NE(look::kLowTimeInk, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace lastpiece
