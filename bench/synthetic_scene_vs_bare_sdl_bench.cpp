// A synthetic scene the game does not draw (no content, every texture at its own size) on our sdl
// back end against a bare SDL2 program (window, renderer, SDL_ttf and SDL_mixer open) drawing
// the same scene: 16 textured pieces, 30 flat UI quads and 10 text labels, under the dummy
// drivers. Prints, ours / bare, the frame time, the time from process start to the first present
// and the peak memory, each next to its budget. The real game is measured by
// game_vs_bare_sdl_bench.
//
// Start-up and memory come from fresh processes: the binary runs itself once per side in a
// child mode, so neither side profits from libraries or fonts the other already loaded.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bare_sdl_session.h"
#include "child_process.h"
#include "engine/gfx/font_library.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/texture.h"
#include "engine/sdl/sdl_backend.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kPieces = 16;
constexpr int kUiElements = 30;
constexpr int kLabels = 10;
constexpr int kFontSize = 28;
constexpr int kPiecePx = 96;
// Frames a start-up child draws after its first one, so its peak memory is a running screen's.
constexpr int kChildFrames = 30;

constexpr double kFrameBudget = 1.2;
constexpr double kStartupBudget = 1.5;
constexpr double kMemoryBudget = 2.0;

constexpr const char* kChildMode = "--startup-child";
constexpr const char* kOurs = "ours";
constexpr const char* kBare = "bare";

struct Box {
  float x, y, w, h;
};

struct UiElement {
  Box box;
  Uint8 r, g, b, a;
};

struct Label {
  std::string text;
  Box box;
};

// The same screen for both sides: a 4x4 board of pieces, panels and buttons round it, labels.
struct Screen {
  std::vector<Box> pieces;
  std::vector<UiElement> ui;
  std::vector<Label> labels;
};

Screen MakeScreen() {
  Screen s;
  constexpr float kCell = 120, kBoardX = 30, kBoardY = 240;
  for (int i = 0; i < kPieces; ++i) {
    s.pieces.push_back({kBoardX + static_cast<float>(i % 4) * kCell + 12,
                        kBoardY + static_cast<float>(i / 4) * kCell + 12, kCell - 24, kCell - 24});
  }
  for (int i = 0; i < kUiElements; ++i) {
    const auto n = static_cast<Uint8>(i);
    s.ui.push_back({{static_cast<float>((i * 37) % (kWidth - 120)),
                     static_cast<float>((i * 71) % (kHeight - 60)), 120, 48},
                    static_cast<Uint8>(40 + n * 5),
                    static_cast<Uint8>(90 + n * 3),
                    static_cast<Uint8>(200 - n * 4),
                    230});
  }
  for (int i = 0; i < kLabels; ++i) {
    s.labels.push_back({"Puzzle " + std::to_string(i + 1) + " - 3 moves",
                        {20, static_cast<float>(40 + i * 90), kWidth - 40, 40}});
  }
  return s;
}

// A shaded disc over transparency, standing in for a piece picture.
engine::Image PiecePicture() {
  engine::Image image(kPiecePx, kPiecePx);
  const float r = kPiecePx / 2.0f;
  for (int y = 0; y < kPiecePx; ++y) {
    for (int x = 0; x < kPiecePx; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      if (dx * dx + dy * dy > r * r) continue;
      const auto shade = static_cast<std::uint8_t>(120 + y);
      image.Set(x, y, {shade, shade, static_cast<std::uint8_t>(shade / 2), 255});
    }
  }
  return image;
}

// Our back end with the screen as one draw list.
class OurSide {
 public:
  bool Open(std::string& error) {
    backend_ = engine::SdlBackend::Create({}, error);
    if (!backend_) return false;
    const Screen screen = MakeScreen();
    const std::shared_ptr<engine::Texture> piece =
        engine::Texture::FromImage("piece", PiecePicture());
    list_.clear = engine::Color::FromRgb8(26, 26, 51);
    for (const UiElement& e : screen.ui) {
      engine::DrawQuad q;
      q.dst = {e.box.x, e.box.y, e.box.w, e.box.h};
      q.color = engine::Color::FromRgb8(e.r, e.g, e.b, e.a);
      list_.items.emplace_back(q);
    }
    for (const Box& b : screen.pieces) {
      engine::DrawQuad q;
      q.textureId = piece->id();
      q.texture = piece;
      q.src = {0, 0, kPiecePx, kPiecePx};
      q.dst = {b.x, b.y, b.w, b.h};
      q.color = engine::Color::White();
      list_.items.emplace_back(q);
    }
    for (const Label& l : screen.labels) {
      engine::DrawText t;
      t.text = l.text;
      t.dst = {l.box.x, l.box.y, l.box.w, l.box.h};
      t.fontSize = kFontSize;
      t.color = engine::Color::White();
      list_.items.emplace_back(t);
    }
    return true;
  }

  void Frame() {
    backend_->Draw(list_);
    backend_->Present();
  }

 private:
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::DrawList list_;
};

// The hand-written equivalent: the piece picture and the labels made into textures once, then
// copied each frame.
class BareSide {
 public:
  BareSide() = default;
  BareSide(const BareSide&) = delete;
  BareSide& operator=(const BareSide&) = delete;

  ~BareSide() {
    for (SDL_Texture* t : labels_) SDL_DestroyTexture(t);
    if (piece_) SDL_DestroyTexture(piece_);
  }

  bool Open(std::string& error) {
    if (!session_.Open(kWidth, kHeight, engine::FontLibrary::DefaultFontPath().string(), kFontSize,
                       error)) {
      return false;
    }
    renderer_ = session_.renderer();
    font_ = session_.font();

    const Screen screen = MakeScreen();
    ui_ = screen.ui;
    const engine::Image picture = PiecePicture();
    piece_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                               kPiecePx, kPiecePx);
    if (!piece_) return Fail(error, SDL_GetError());
    SDL_UpdateTexture(piece_, nullptr, picture.Pixels().data(), kPiecePx * 4);
    SDL_SetTextureBlendMode(piece_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(piece_, SDL_ScaleModeLinear);
    for (const Box& b : screen.pieces) pieces_.push_back({b.x, b.y, b.w, b.h});
    for (const Label& l : screen.labels) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, l.text.c_str(), {255, 255, 255, 255});
      if (!surface) return Fail(error, TTF_GetError());
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
      const SDL_Rect place{
          static_cast<int>(l.box.x + (l.box.w - static_cast<float>(surface->w)) / 2),
          static_cast<int>(l.box.y + (l.box.h - static_cast<float>(surface->h)) / 2), surface->w,
          surface->h};
      SDL_FreeSurface(surface);
      if (!texture) return Fail(error, SDL_GetError());
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      labels_.push_back(texture);
      labelPlaces_.push_back(place);
    }
    return true;
  }

  void Frame() {
    SDL_SetRenderDrawColor(renderer_, 26, 26, 51, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const UiElement& e : ui_) {
      SDL_SetRenderDrawColor(renderer_, e.r, e.g, e.b, e.a);
      const SDL_FRect rect{e.box.x, e.box.y, e.box.w, e.box.h};
      SDL_RenderFillRectF(renderer_, &rect);
    }
    const SDL_Rect src{0, 0, kPiecePx, kPiecePx};
    for (const SDL_FRect& dst : pieces_) SDL_RenderCopyF(renderer_, piece_, &src, &dst);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      SDL_RenderCopy(renderer_, labels_[i], nullptr, &labelPlaces_[i]);
    }
    SDL_RenderPresent(renderer_);
  }

 private:
  static bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
  }

  bench::BareSdlSession session_;  // destroyed after the textures, as SDL wants
  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* font_ = nullptr;
  SDL_Texture* piece_ = nullptr;
  std::vector<UiElement> ui_;
  std::vector<SDL_FRect> pieces_;
  std::vector<SDL_Texture*> labels_;
  std::vector<SDL_Rect> labelPlaces_;
};

template <typename Side>
void BM_Frame(benchmark::State& state) {
  Side side;
  std::string error;
  if (!side.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) side.Frame();
}
void FrameSettings(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(5);
}
BENCHMARK_TEMPLATE(BM_Frame, OurSide)->Name("synthetic_frame/ours")->Apply(FrameSettings);
BENCHMARK_TEMPLATE(BM_Frame, BareSide)->Name("synthetic_frame/bare")->Apply(FrameSettings);

// Keeps the drawing thread's CPU seconds per frame of every repetition. The table takes the
// median: CPU time and the median both suffer less than wall time from a busy machine.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      perFrame_[run.run_name.function_name].push_back(run.cpu_accumulated_time /
                                                      static_cast<double>(run.iterations));
    }
  }

  std::optional<double> MedianSecondsPerFrame(const std::string& name) const {
    const auto it = perFrame_.find(name);
    if (it == perFrame_.end()) return std::nullopt;
    std::vector<double> times = it->second;
    std::sort(times.begin(), times.end());
    const std::size_t mid = times.size() / 2;
    return times.size() % 2 == 1 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> perFrame_;
};

// Child mode: opens one side, draws and presents the first frame, prints the nanoseconds since
// the parent's stamp taken just before exec, then draws a few more frames.
template <typename Side>
int StartupChild(std::int64_t startNs) {
  Side side;
  std::string error;
  if (!side.Open(error)) {
    std::fprintf(stderr, "cannot open: %s\n", error.c_str());
    return 1;
  }
  side.Frame();
  const std::int64_t elapsed = bench::MonotonicNs() - startNs;
  std::printf("%lld\n", static_cast<long long>(elapsed));
  std::fflush(stdout);
  for (int i = 0; i < kChildFrames; ++i) side.Frame();
  return 0;
}

struct ChildResult {
  double startupSeconds = 0;
  long peakRssKb = 0;
};

// Runs this binary again in child mode for one side. Nothing when it fails.
std::optional<ChildResult> RunChild(const char* side) {
  const std::optional<bench::ChildOutput> child =
      bench::RunSelf("synthetic_scene_vs_bare_sdl_bench", kChildMode, side);
  if (!child || child->text.empty()) return std::nullopt;
  return ChildResult{static_cast<double>(std::strtoll(child->text.c_str(), nullptr, 10)) * 1e-9,
                     child->peakRssKb};
}

void PrintRow(const char* what, double ours, double bare, double budget) {
  const double ratio = ours / bare;
  std::printf("%-28s %10.3f %10.3f %7.2fx  <= %.1fx  %s\n", what, ours, bare, ratio, budget,
              ratio <= budget ? "ok" : "OVER BUDGET");
}

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the same drivers, whatever the machine has; children inherit them.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 4 && std::strcmp(argv[1], kChildMode) == 0) {
    const std::int64_t start = std::strtoll(argv[3], nullptr, 10);
    if (std::strcmp(argv[2], kOurs) == 0) return StartupChild<OurSide>(start);
    if (std::strcmp(argv[2], kBare) == 0) return StartupChild<BareSide>(start);
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Before this process opens SDL: a forked child's peak memory counts this process as it was.
  const std::optional<ChildResult> oursStart = RunChild(kOurs);
  const std::optional<ChildResult> bareStart = RunChild(kBare);

  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const std::optional<double> oursFrame = reporter.MedianSecondsPerFrame("synthetic_frame/ours");
  const std::optional<double> bareFrame = reporter.MedianSecondsPerFrame("synthetic_frame/bare");

  std::printf("\nScreen: %d textured pieces, %d UI quads, %d text labels (%dx%d, dummy drivers)\n",
              kPieces, kUiElements, kLabels, kWidth, kHeight);
  std::printf("%-28s %10s %10s %8s  %s\n", "", "ours", "bare", "ratio", "budget");
  bool complete = true;
  if (oursFrame && bareFrame) {
    PrintRow("frame CPU time (us)", *oursFrame * 1e6, *bareFrame * 1e6, kFrameBudget);
  } else {
    std::printf("frame time: not measured (see the benchmark errors above)\n");
    complete = false;
  }
  if (oursStart && bareStart) {
    PrintRow("start to first present (ms)", oursStart->startupSeconds * 1e3,
             bareStart->startupSeconds * 1e3, kStartupBudget);
    PrintRow("peak RSS (MiB)", static_cast<double>(oursStart->peakRssKb) / 1024,
             static_cast<double>(bareStart->peakRssKb) / 1024, kMemoryBudget);
  } else {
    std::printf("start-up and peak RSS: a child run failed (see its errors above)\n");
    complete = false;
  }
  return complete ? 0 : 1;
}
