#include "engine/gfx/png_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

std::filesystem::path TempFile(const std::string& name) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "lp-png-test";
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(PngFileTest, RoundTripKeepsEveryPixelAndAlpha) {
  Image image(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      image.Set(x, y,
                {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100),
                 static_cast<std::uint8_t>(7 + x + y), static_cast<std::uint8_t>(x * 60)});
    }
  }
  const auto path = TempFile("round-trip.png");
  std::string error;
  ASSERT_TRUE(SavePng(image, path, &error)) << error;
  const std::optional<Image> loaded = LoadPng(path, &error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(loaded->Width(), 5);
  EXPECT_EQ(loaded->Height(), 3);
  EXPECT_EQ(loaded->Pixels(), image.Pixels());
}

TEST(PngFileTest, FailuresAreReported) {
  std::string error;
  EXPECT_FALSE(LoadPng(TempFile("missing.png"), &error).has_value());
  EXPECT_NE(error.find("missing.png"), std::string::npos);

  const auto corrupt = TempFile("corrupt.png");
  std::ofstream(corrupt) << "\x89PNG\r\n\x1a\nnot really";
  error.clear();
  EXPECT_FALSE(LoadPng(corrupt, &error).has_value());
  EXPECT_FALSE(error.empty());

  // A real picture cut short, and a file that is no PNG at all.
  const auto whole = TempFile("whole.png");
  ASSERT_TRUE(SavePng(Image(64, 64, {1, 2, 3, 4}), whole));
  const auto size = std::filesystem::file_size(whole);
  const auto truncated = TempFile("truncated.png");
  std::filesystem::copy_file(whole, truncated, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(truncated, size - 10);
  const auto text = TempFile("text.png");
  std::ofstream(text) << "just some words";
  for (const auto& bad : {truncated, text}) {
    error.clear();
    EXPECT_FALSE(LoadPng(bad, &error).has_value()) << bad;
    EXPECT_NE(error.find(bad.filename().string()), std::string::npos) << error;
  }
  EXPECT_TRUE(LoadPng(whole).has_value());

  error.clear();
  EXPECT_FALSE(SavePng(Image(2, 2), TempFile("no-such-dir") / "x.png", &error));
  EXPECT_FALSE(error.empty());

  error.clear();
  EXPECT_FALSE(SavePng(Image(), TempFile("empty.png"), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
