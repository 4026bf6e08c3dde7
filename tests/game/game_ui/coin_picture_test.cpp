#include "game_ui/coin_picture.h"

#include <gtest/gtest.h>

namespace lastpiece {
namespace {

using engine::Rgba8;

TEST(CoinPictureTest, CoinHasRimFaceAndMark) {
  engine::Image image(100, 100);
  const CoinStyle style;
  DrawCoin(image, {50, 50}, 40, style);
  EXPECT_EQ(image.At(50, 50), Rgba8::From(style.mark));
  EXPECT_EQ(image.At(50, 12), Rgba8::From(style.rim));   // outer rim, 37.5 out
  EXPECT_EQ(image.At(50, 20), Rgba8::From(style.face));  // between rim and inner ring
  EXPECT_EQ(image.At(50, 22), Rgba8::From(style.rim));   // inner ring, 27.5 out
  EXPECT_EQ(image.At(50, 5).a, 0);
}

}  // namespace
}  // namespace lastpiece
