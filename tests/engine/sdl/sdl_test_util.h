#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/image.h"
#include "engine/sdl/sdl_backend.h"

namespace engine::sdl_test {

// A back end under the dummy drivers (the test environment sets them): a window, or a memory
// surface when offscreen.
inline std::unique_ptr<SdlBackend> MakeBackend(bool offscreen, int width = 540, int height = 960,
                                               bool audio = false) {
  SdlBackendSettings settings;
  settings.offscreen = offscreen;
  settings.width = width;
  settings.height = height;
  settings.audio = audio;
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(settings, error);
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

// Channels within a small tolerance (blending and colour conversion round).
inline ::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
  const auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kBlack{0, 0, 0, 255};

}  // namespace engine::sdl_test
