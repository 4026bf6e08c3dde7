/*
 * Checks that the badge images drawn for the four difficulties are told apart by colour.
 */
#include "screens/set_icons.h"

#include <gtest/gtest.h>

#include <set>

namespace lastpiece {
namespace {

TEST(SetIcons, EachSetHasABadgeOfItsOwnColour) {
  std::set<std::uint32_t> colours;
  for (Difficult d :
       {Difficult::Easy, Difficult::Intermediate, Difficult::Advanced, Difficult::Expert}) {
    const engine::Image image = MakeSetIconImage(d, 64);
    ASSERT_EQ(image.Width(), 64);
    const engine::Rgba8 edge = image.At(32, 3);  // inside the badge, above the stars
    EXPECT_EQ(edge.a, 255);
    // Packs the three channels into one number, so equal colours collapse in the set and lower its
    // size.
    colours.insert(edge.r << 16 | edge.g << 8 | edge.b);
  }
  EXPECT_EQ(colours.size(), 4u);
}

}  // namespace
}  // namespace lastpiece
