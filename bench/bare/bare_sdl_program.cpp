// The bare side of the benchmark against the real game: a hand-written SDL2 program (window,
// renderer, SDL_ttf and SDL_mixer open) that shows one picture the size of the window. It is a
// program of its own, linked with SDL alone, so its start pays only for what such a program
// loads.
//
// Run as `bare_sdl_program --child bare <stamp> <font>`; prints "first-frame-ms 0 frame-us
// idle-percent 0", the line the benchmark reads from either side.
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../bare_sdl_session.h"
#include "../child_process.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kUnpacedFrames = 200;
constexpr int kIdleFrames = 180;  // three seconds at 60 frames a second
constexpr double kFrameSeconds = 1.0 / 60;

// One picture the size of the window, made into a texture once and copied each frame.
class BareProgram {
 public:
  BareProgram() = default;
  BareProgram(const BareProgram&) = delete;
  BareProgram& operator=(const BareProgram&) = delete;
  ~BareProgram() {
    if (picture_) SDL_DestroyTexture(picture_);
  }

  bool Open(const std::string& fontPath, std::string& error) {
    if (!session_.Open(kWidth, kHeight, fontPath, 32, error)) return false;
    std::string pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, '\0');
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        char* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        p[0] = static_cast<char>(x / 3);
        p[1] = static_cast<char>(y / 4);
        p[2] = 90;
        p[3] = static_cast<char>(255);
      }
    }
    picture_ = SDL_CreateTexture(session_.renderer(), SDL_PIXELFORMAT_RGBA32,
                                 SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!picture_) {
      error = SDL_GetError();
      return false;
    }
    SDL_UpdateTexture(picture_, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    return true;
  }

  void Frame() {
    SDL_Renderer* renderer = session_.renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }

 private:
  // Destroyed after the picture, as SDL wants.
  bench::BareSdlSession session_;
  SDL_Texture* picture_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s --child bare <start stamp> <font file>\n", argv[0]);
    return 2;
  }
  const std::int64_t startNs = std::strtoll(argv[3], nullptr, 10);
  BareProgram bare;
  std::string error;
  if (!bare.Open(argv[4], error)) {
    std::fprintf(stderr, "cannot open: %s\n", error.c_str());
    return 1;
  }
  bare.Frame();
  const double firstFrameMs = static_cast<double>(bench::MonotonicNs() - startNs) * 1e-6;
  // The plain loop: events, a frame, the rest of the 1/60 s given back.
  const double cpu0 = bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const std::int64_t wall0 = bench::MonotonicNs();
  for (int i = 0; i < kIdleFrames; ++i) {
    const std::int64_t begin = bench::MonotonicNs();
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    bare.Frame();
    const double rest = kFrameSeconds - static_cast<double>(bench::MonotonicNs() - begin) * 1e-9;
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
  const double idleWall = static_cast<double>(bench::MonotonicNs() - wall0) * 1e-9;
  const double idlePercent = 100 * (bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / idleWall;
  const double frame0 = bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < kUnpacedFrames; ++i) bare.Frame();
  const double frameUs =
      (bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - frame0) / kUnpacedFrames * 1e6;
  std::printf("%f %f %f %f %f\n", firstFrameMs, 0.0, frameUs, idlePercent, 0.0);
  return 0;
}
