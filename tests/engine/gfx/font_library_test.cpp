/*
 * Exercises font loading, text rendering, measuring and glyph queries against the default font
 * file. Most tests get a library of their own from OpenDefault, so nothing remembered by one
 * library reaches another test. Rendered results are judged by their pixels, and the separate
 * measuring calls must agree with what rendering gives.
 */
#include "engine/gfx/font_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

FontLibrary OpenDefault() {
  std::string error;
  std::optional<FontLibrary> fonts = FontLibrary::Open(FontLibrary::DefaultFontPath(), &error);
  if (!fonts) ADD_FAILURE() << error;
  return std::move(*fonts);
}

TEST(FontLibraryTest, MissingFontIsReported) {
  std::string error;
  EXPECT_FALSE(FontLibrary::Open("/no/such/font.ttf", &error).has_value());
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

TEST(FontLibraryTest, RendersTextInColourAtTheMeasuredSize) {
  FontLibrary fonts = OpenDefault();
  const Image text = fonts.RenderText("Level 12 — Nível", 32, Color(1, 0, 0, 1));
  const TextSize size = fonts.MeasureText("Level 12 — Nível", 32);
  ASSERT_FALSE(text.IsEmpty());
  EXPECT_EQ(text.Width(), size.width);
  EXPECT_EQ(text.Height(), size.height);
  int inked = 0;
  for (const Rgba8& p : text.Pixels()) {
    // Clear pixels hold no ink, so their colour is ignored. Faint edge pixels must still be pure
    // red, because colour is not multiplied by alpha.
    if (p.a == 0) continue;
    ++inked;
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
  }
  EXPECT_GT(inked, 100);
  // Doubling the pixel size should about double the width; asking for only half as much again
  // leaves room for rounding.
  EXPECT_GT(fonts.MeasureText("Level 12 — Nível", 64).width, size.width * 3 / 2);
}

TEST(FontLibraryTest, ColourAlphaScalesTheText) {
  FontLibrary fonts = OpenDefault();
  const Image text = fonts.RenderText("I", 40, Color(1, 1, 1, 0.5f));
  ASSERT_FALSE(text.IsEmpty());
  int maxAlpha = 0;
  for (const Rgba8& p : text.Pixels()) maxAlpha = std::max<int>(maxAlpha, p.a);
  // Half of 255 is 127.5, so 127 to 129 pass. The stem of the letter must contain a fully covered
  // pixel for the maximum to get there.
  EXPECT_NEAR(maxAlpha, 128, 1);
}

TEST(FontLibraryTest, EmptyTextAndBadSizes) {
  FontLibrary fonts = OpenDefault();
  EXPECT_TRUE(fonts.RenderText("", 20, Color::White()).IsEmpty());
  // Empty text renders to nothing, yet it still measures with a positive height.
  const TextSize empty = fonts.MeasureText("", 20);
  EXPECT_EQ(empty.width, 0);
  EXPECT_GT(empty.height, 0);
  EXPECT_TRUE(fonts.RenderText("x", 0, Color::White()).IsEmpty());
  EXPECT_EQ(fonts.MeasureText("x", -3), TextSize{});
}

TEST(FontLibraryTest, KnowsWhichGlyphsItHas) {
  FontLibrary fonts = OpenDefault();
  // These twelve code points are the Unicode chess symbols.
  for (char32_t c = 0x2654; c <= 0x265F; ++c)
    EXPECT_TRUE(fonts.HasGlyph(c)) << std::hex << static_cast<std::uint32_t>(c);
  EXPECT_FALSE(fonts.HasGlyph(0x10FFFD));
  EXPECT_TRUE(fonts.RenderGlyph(0x10FFFD, 20, Color::White()).IsEmpty());
  EXPECT_FALSE(fonts.RenderGlyph(0x265A, 20, Color::White()).InkBounds().IsEmpty());
}

TEST(FontLibraryTest, GlyphInkBoundsAreThoseOfTheRenderedGlyph) {
  FontLibrary fonts = OpenDefault();
  for (const char32_t c : {U'A', U'g', U'\u2654', U'\u265F'}) {
    for (const int px : {9, 40, 151}) {
      const PixelRect rendered = fonts.RenderGlyph(c, px, Color::White()).InkBounds();
      EXPECT_EQ(fonts.GlyphInkBounds(c, px), rendered)
          << static_cast<std::uint32_t>(c) << " " << px;
      // Asked again: the remembered answer.
      EXPECT_EQ(fonts.GlyphInkBounds(c, px), rendered);
    }
  }
  EXPECT_TRUE(fonts.GlyphInkBounds(0x10FFFD, 20).IsEmpty());
  EXPECT_TRUE(fonts.GlyphInkBounds(U'A', 0).IsEmpty());
}

TEST(FontLibraryTest, LibrariesOpenAndCloseIndependently) {
  std::optional<FontLibrary> first = FontLibrary::Open(FontLibrary::DefaultFontPath());
  std::optional<FontLibrary> second = FontLibrary::Open(FontLibrary::DefaultFontPath());
  ASSERT_TRUE(first && second);
  // Closing one library must not tear down anything the other still uses.
  first.reset();
  EXPECT_FALSE(second->RenderText("still here", 16, Color::White()).IsEmpty());
  FontLibrary moved = std::move(*second);
  // The moved-from library is destroyed here, which must not release what the new owner renders
  // with.
  second.reset();
  EXPECT_FALSE(moved.RenderText("moved", 16, Color::White()).IsEmpty());
}

}  // namespace
}  // namespace engine
