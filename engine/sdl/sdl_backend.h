#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/image.h"
#include "engine/render2d/draw_list.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/run_schedule.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlDrawListRenderer;
class SdlTextureCache;

struct SdlBackendSettings {
  std::string title{};  // the window title
  int width = 540;      // window size at start, in window coordinates
  int height = 960;
  // Draw into a memory surface instead of a window (also the fallback when no window or
  // renderer can be made with the chosen video driver).
  bool offscreen = false;
  bool audio = true;  // open the audio device (the silent mixer plays when it cannot)
  // The device's channels: a game whose sounds are all mono asks for 1, so that every sound
  // plays from its own samples instead of a converted stereo copy.
  int audioChannels = 2;
  Color letterbox = Color::Black();  // the bars beside or above the 9:16 viewport
};

// The desktop back end: an SDL window with a renderer (vsync when available), SDL_ttf text and
// SDL_mixer sound. It drives the engine: events to Input, Step, the frame's draw list to the
// screen. Creating it resets the engine and sets the screen size to the letterboxed 9:16
// viewport; destroying it resets the engine and closes the devices. One at a time.
class SdlBackend {
 public:
  // Without a display a window is refused rather than drawn unseen: when NoDisplay holds, and
  // when DISPLAY or WAYLAND_DISPLAY names a display that does not answer (SDL would settle on its
  // invisible offscreen driver). `noDisplay`, when given, tells that refusal from other failures.
  static std::unique_ptr<SdlBackend> Create(const SdlBackendSettings& settings, std::string& error,
                                            bool* noDisplay = nullptr);
  // True on X11/Wayland systems when neither DISPLAY nor WAYLAND_DISPLAY is set and no video
  // driver was chosen (SDL_VIDEODRIVER): SDL would then fall back to an invisible offscreen GL
  // driver that burns CPU and memory. An explicitly chosen driver (e.g. dummy) is honoured.
  static bool NoDisplay();
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Runs frames until the game quits or the settings end the run. Real frame times in a window;
  // a fixed 1/60 s frame when taking a screenshot or drawing offscreen, so the picture does not
  // depend on the machine. False, with the reason, when the screenshot cannot be written.
  bool Run(const RunSettings& settings, std::string* error = nullptr);

  // The parts of a frame, for callers running their own loop.
  // Handles the pending events, waiting (without spinning) while the window is minimised or
  // hidden. Returns whether it waited.
  bool PumpEvents();
  void HandleEvent(const SDL_Event& event);
  // Renders the engine's latest draw list into the viewport.
  void DrawFrame();
  void Draw(const DrawList& list);
  void Present();
  // Draws and presents the latest draw list unless it equals the one presented last and no
  // exposure or resize asks for a new picture. Returns whether it presented.
  bool PresentIfChanged();
  // What DrawFrame drew in the viewport; call before Present.
  std::optional<Image> ReadScreen(std::string* error = nullptr);
  // The whole window, bars included; call before Present.
  std::optional<Image> ReadWindow(std::string* error = nullptr);

  const PixelRect& viewport() const { return mapping_.viewport; }
  const WindowMapping& mapping() const { return mapping_; }
  bool minimised() const { return minimised_; }
  bool offscreen() const { return surface_ != nullptr; }
  bool vsync() const { return vsync_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }  // null offscreen
  const SdlTextureCache& cache() const;

 private:
  SdlBackend() = default;
  bool OpenWindow(const SdlBackendSettings& settings, std::string& error);
  bool OpenOffscreen(const SdlBackendSettings& settings, std::string& error);
  void OpenAudio(int channels);
  void UpdateViewport();
  // Gives the rest of a frame begun at `frameStart` (performance counter) back to the system.
  // Events wait for the next frame: where the video driver cannot wait for them, SDL's timed
  // wait polls every millisecond, which would cost more than an idle screen.
  void WaitForNextFrame(std::uint64_t frameStart);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawListRenderer> drawer_;
  WindowMapping mapping_;
  DrawList presented_;            // what the screen shows
  bool redraw_ = true;            // the screen lost or changed what it shows
  std::uint32_t subsystems_ = 0;  // the SDL subsystems this back end started
  bool minimised_ = false;
  bool displayUnreachable_ = false;  // the window was refused: no display answers
  bool vsync_ = false;
};

}  // namespace engine
