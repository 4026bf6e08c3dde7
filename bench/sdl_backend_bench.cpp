// One frame of N rectangles and M text lines: our sdl back end against a bare SDL2 program doing
// the same with a window, renderer, SDL_ttf and SDL_mixer open. Both run under the dummy drivers.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/font_library.h"
#include "engine/render2d/draw_list.h"
#include "engine/sdl/sdl_backend.h"

namespace {

// Builds one scene from shared helpers and times redrawing it two ways: as a draw list handed to
// the engine's back end, and as direct SDL calls. Each benchmark prepares its content before its
// timed loop, so the loop covers only drawing and presenting. The driver variables must be set
// before a benchmark first opens SDL, which is why main does that ahead of running them.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFontSize = 32;

struct Placed {
  float x, y, w, h;
  Uint8 r, g, b;
};

// The same rectangles for both.
std::vector<Placed> Rectangles(int n) {
  std::vector<Placed> out;
  for (int i = 0; i < n; ++i) {
    // The remainders keep each rectangle inside the window: x stays in 0 to 499, so with width 40
    // the right edge is at most 539. For i = 14, 518 % 500 gives x = 18. Colours wrap at 256, so i
    // = 40 gives red 280 - 256 = 24.
    out.push_back({static_cast<float>((i * 37) % (kWidth - 40)),
                   static_cast<float>((i * 53) % (kHeight - 40)), 40, 30, static_cast<Uint8>(i * 7),
                   static_cast<Uint8>(i * 13), static_cast<Uint8>(255 - i)});
  }
  return out;
}

std::string Line(int i) {
  return "Puzzle " + std::to_string(i + 1);
}

void BM_EngineSdlBackend(benchmark::State& state) {
  const int rects = static_cast<int>(state.range(0));
  const int texts = static_cast<int>(state.range(1));
  std::string error;
  std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create({}, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::DrawList list;
  list.clear = engine::Color(0.1f, 0.1f, 0.2f);
  for (const Placed& p : Rectangles(rects)) {
    engine::DrawQuad q;
    q.dst = {p.x, p.y, p.w, p.h};
    q.color = engine::Color::FromRgb8(p.r, p.g, p.b);
    list.items.emplace_back(q);
  }
  for (int i = 0; i < texts; ++i) {
    engine::DrawText t;
    t.text = Line(i);
    t.dst = {0, static_cast<float>((i * 41) % (kHeight - 40)), kWidth, 40};
    t.fontSize = kFontSize;
    t.color = engine::Color::White();
    list.items.emplace_back(t);
  }
  for (auto _ : state) {
    backend->Draw(list);
    backend->Present();
  }
  // Counts rectangles and texts together, so the 100 and 10 case adds 110 items per frame.
  state.SetItemsProcessed(state.iterations() * (rects + texts));
}

// The hand-written equivalent: text lines rendered once, then copied each frame.
void BM_BareSdl(benchmark::State& state) {
  const int rects = static_cast<int>(state.range(0));
  const int texts = static_cast<int>(state.range(1));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  // The fallback asks for software rendering without vsync; with no window, renderer stays null
  // and the check below skips the run.
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  TTF_Init();
  TTF_Font* font = TTF_OpenFont(engine::FontLibrary::DefaultFontPath().c_str(), kFontSize);
  // A failed audio open does not stop the run; the flag only decides whether there is a device to
  // close.
  const bool audio = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  if (!renderer || !font) {
    // No return here, so whatever did open is still released below.
    state.SkipWithError("cannot open a window, renderer or font");
  } else {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Texture*> lines;
    std::vector<SDL_Rect> places;
    for (int i = 0; i < texts; ++i) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, Line(i).c_str(), {255, 255, 255, 255});
      lines.push_back(SDL_CreateTextureFromSurface(renderer, surface));
      // Centres the text across the window: a surface 140 wide lands at x = 200. Entry i here
      // belongs to texture i in lines, and the size is read before the surface is freed.
      places.push_back(
          {(kWidth - surface->w) / 2, (i * 41) % (kHeight - 40), surface->w, surface->h});
      SDL_FreeSurface(surface);
    }
    const std::vector<Placed> placed = Rectangles(rects);
    for (auto _ : state) {
      // Matches the engine side's clear colour: 0.1 * 255 rounds to 26 and 0.2 * 255 is 51. It is
      // set every frame because the fills below change the renderer's draw colour.
      SDL_SetRenderDrawColor(renderer, 26, 26, 51, 255);
      SDL_RenderClear(renderer);
      for (const Placed& p : placed) {
        SDL_SetRenderDrawColor(renderer, p.r, p.g, p.b, 255);
        const SDL_FRect rect{p.x, p.y, p.w, p.h};
        SDL_RenderFillRectF(renderer, &rect);
      }
      for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_RenderCopy(renderer, lines[i], nullptr, &places[i]);
      }
      SDL_RenderPresent(renderer);
    }
    // Textures go before their renderer, since destroying the renderer frees them too.
    for (SDL_Texture* t : lines) SDL_DestroyTexture(t);
    state.SetItemsProcessed(state.iterations() * (rects + texts));
  }
  if (audio) Mix_CloseAudio();
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
}

void Sizes(benchmark::internal::Benchmark* b) {
  // The first number is read as rectangles, the second as text lines.
  b->Args({100, 10})->Args({1000, 50})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_EngineSdlBackend)->Apply(Sizes);
BENCHMARK(BM_BareSdl)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the same drivers, whatever the machine has.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  // Leftover arguments end the program before anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
