/*
 * Opens a window or a memory surface through SDL and runs the engine's frames on it. Create builds
 * the back end in steps, and the destructor undoes whatever was reached, so a failed start just
 * drops the object. Run then repeats one cycle: PumpEvents passes events to input or to the window
 * state, the engine steps, the schedule says whether to go on, and the latest draw list is
 * presented if the picture changed. Window events steer this cycle through minimised_, redraw_ and
 * mapping_.
 */
#include "engine/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/audio/mixer.h"
#include "engine/audio/sdl_mixer.h"
#include "engine/audio/silent_mixer.h"
#include "engine/core/engine.h"
#include "engine/gfx/png_file.h"
#include "engine/log/log.h"
#include "engine/render2d/draw_list.h"
#include "engine/sdl/sdl_draw_list_renderer.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_screenshot.h"

namespace engine {
namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60;
// True from the moment SDL's events have started until the destructor runs; Create refuses a
// second back end meanwhile.
bool g_live = false;

// A variable that is set but empty counts as not set.
bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

bool VideoDriverChosen() {
  // SDL_GetHint covers both a hint set in code and the SDL_VIDEODRIVER environment variable.
  return IsSet(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

// "DISPLAY ':99'", "WAYLAND_DISPLAY 'wayland-1'" or both, for the message naming what was tried.
std::string DisplayVariables() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (!IsSet(value)) continue;
    if (!named.empty()) named += " nor ";
    named += std::string(variable) + " '" + value + "'";
  }
  return named;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendSettings& settings,
                                               std::string& error, bool* noDisplay) {
  // Cleared first, so that each later failure reads as an ordinary one unless it is set again.
  if (noDisplay != nullptr) *noDisplay = false;
  if (g_live) {
    error = "an SDL back end is already running";
    return nullptr;
  }
  if (settings.width <= 0 || settings.height <= 0) {
    error = "the window size must be positive";
    return nullptr;
  }
  if (!settings.offscreen && NoDisplay()) {
    error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set, nor SDL_VIDEODRIVER)";
    if (noDisplay != nullptr) *noDisplay = true;
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  // Noted as soon as it has started, so that the destructor stops it on every later return.
  backend->subsystems_ = SDL_INIT_EVENTS;
  g_live = true;
  // A window that fails to open falls back to the memory surface, except when no display answers.
  // After a successful fallback, error still holds the window's reason, so callers must judge by
  // the returned pointer.
  if (settings.offscreen || !backend->OpenWindow(settings, error)) {
    if (backend->displayUnreachable_) {
      if (noDisplay != nullptr) *noDisplay = true;
      return nullptr;
    }
    if (!settings.offscreen) Log::Warning("no window (" + error + "); drawing offscreen");
    if (!backend->OpenOffscreen(settings, error)) return nullptr;
  }
  backend->drawer_ = std::make_unique<SdlDrawListRenderer>(backend->renderer_);
  backend->drawer_->barColor = settings.letterbox;

  // The reset precedes the screen size and the mixer, so both are set on the engine the game will
  // use.
  Engine::Current().Reset();
  backend->UpdateViewport();
  if (settings.audio) backend->OpenAudio(settings.audioChannels);
  return backend;
}

bool SdlBackend::NoDisplay() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  return !VideoDriverChosen() && !IsSet(std::getenv("DISPLAY")) &&
         !IsSet(std::getenv("WAYLAND_DISPLAY"));
#else
  return false;
#endif
}

bool SdlBackend::OpenWindow(const SdlBackendSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // Recorded before the checks below, as a return of false leaves video running for the destructor
  // to stop.
  subsystems_ |= SDL_INIT_VIDEO;
  // When no display named in the environment answers, SDL settles on its offscreen GL driver,
  // which shows nothing and burns CPU: that is no display either, unless it was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!VideoDriverChosen() && driver != nullptr && std::string_view(driver) == "offscreen") {
    error = "no display found (none answers at " + DisplayVariables() + ")";
    displayUnreachable_ = true;
    return false;
  }
  // Window ids restart with the video subsystem, so events of an earlier window would look ours.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                             SDL_WINDOWPOS_UNDEFINED, settings.width, settings.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // This asks for acceleration and vsync together.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) {
    // No graphics driver (e.g. the dummy video driver): draw in software.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    // Clearing the window matters for the offscreen fallback: UpdateViewport and HandleEvent take
    // a non-null window_ to mean that there is a window on screen.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  // Making the renderer may have recreated the window; its state now is what counts.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  // The flush above may have dropped the events that would have told this, so the flags are read
  // directly. Hidden counts as minimised, as in HandleEvent.
  minimised_ = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  // The software renderer claims vsync but presents at once, so it is paced by the loop.
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  return true;
}

bool SdlBackend::OpenOffscreen(const SdlBackendSettings& settings, std::string& error) {
  // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32,
                                            SDL_PIXELFORMAT_RGBA32);
  if (surface_ == nullptr) {
    error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    error = std::string("cannot create a software renderer: ") + SDL_GetError();
    return false;
  }
  return true;
}

// A device that cannot be opened is no failure of the back end: it is logged and the silent mixer
// takes its place.
void SdlBackend::OpenAudio(int channels) {
  std::string error;
  std::unique_ptr<SdlMixer> mixer = SdlMixer::Open(error, channels);
  if (mixer) {
    Mixer::Install(std::move(mixer));
  } else {
    Log::Warning("no sound: " + error);
    Mixer::Install(std::make_unique<SilentMixer>());
  }
}

SdlBackend::~SdlBackend() {
  // The drawer exists only once Create has opened its target, so a start that failed earlier
  // leaves the engine and the mixer alone.
  if (drawer_) {
    Engine::Current().Reset();
    Mixer::Install(nullptr);  // closes the device before SDL goes
    drawer_.reset();
  }
  // The renderer goes before the window or surface it draws on, and the subsystems go last.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    SDL_FlushEvent(SDL_WINDOWEVENT);
  }
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
  g_live = false;
}

// Must run after each change of output size, since drawing, screen reads and pointer positions all
// use mapping_. A 540 by 960 window with 1080 by 1920 output pixels gets 2 pixels per point.
void SdlBackend::UpdateViewport() {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  mapping_.viewport = LetterboxViewport(outW, outH);
  mapping_.pixelsPerPoint = {1, 1};
  if (window_ != nullptr) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    if (winW > 0 && winH > 0) {
      mapping_.pixelsPerPoint = {static_cast<float>(outW) / static_cast<float>(winW),
                                 static_cast<float>(outH) / static_cast<float>(winH)};
    }
  }
  // An empty output leaves the engine's last screen size standing, so the game never sees a size
  // of zero from here.
  if (!mapping_.viewport.IsEmpty()) {
    Engine::Current().SetScreenSize(mapping_.viewport.width, mapping_.viewport.height);
  }
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  // Input looks first, and an event it takes goes no further. The mapping lets it turn window
  // positions into screen positions.
  if (FeedInputEvent(event, mapping_)) return;
  if (event.type == SDL_QUIT) {
    Engine::Current().RequestQuit();
  } else if (event.type == SDL_WINDOWEVENT && window_ != nullptr &&
             event.window.windowID == SDL_GetWindowID(window_)) {
    // Only our own window's.
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateViewport();
        redraw_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        redraw_ = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        // From here PumpEvents sleeps in SDL_WaitEvent until an event shows the window again or a
        // quit is requested.
        minimised_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
        minimised_ = false;
        redraw_ = true;
        break;
      default:
        break;
    }
  }
}

bool SdlBackend::PumpEvents() {
  bool waited = false;
  SDL_Event event;
  while (true) {
    // Checked again for each event: a restore switches the loop from waiting to polling, which
    // empties the queue and returns. A requested quit also ends the waiting, so a minimised game
    // can still close.
    if (minimised_ && !Engine::Current().quitRequested()) {
      // Nothing to show: sleep until something happens.
      if (SDL_WaitEvent(&event) == 0) {
        Log::Error(std::string("waiting for events failed: ") + SDL_GetError());
        break;
      }
      waited = true;
    } else if (!SDL_PollEvent(&event)) {
      break;
    }
    HandleEvent(event);
  }
  return waited;
}

void SdlBackend::DrawFrame() {
  Draw(LastDrawList());
}

void SdlBackend::Draw(const DrawList& list) {
  drawer_->Render(list, mapping_.viewport);
}

const SdlTextureCache& SdlBackend::cache() const {
  return drawer_->cache();
}

void SdlBackend::Present() {
  SDL_RenderPresent(renderer_);
}

bool SdlBackend::PresentIfChanged() {
  const DrawList& list = LastDrawList();
  // redraw_ starts out true, so the first call presents even if the first list equals the empty
  // presented_.
  if (!redraw_ && list == presented_) return false;
  Draw(list);
  Present();
  // A copy is kept because the next frame's list has to be compared with what the screen shows
  // now.
  presented_ = list;
  redraw_ = false;
  return true;
}

void SdlBackend::WaitForNextFrame(std::uint64_t frameStart) {
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  const double rest = kFixedFrameSeconds - spent;
  if (rest <= 0) return;
  // Whole milliseconds, rounded down: after 10 ms of work about 6.67 ms remain and the delay asked
  // for is 6 ms.
  SDL_Delay(static_cast<Uint32>(rest * 1000));
}

std::optional<Image> SdlBackend::ReadScreen(std::string* error) {
  // Reads the viewport alone, so the bars are not in the picture.
  return ReadRendererPixels(renderer_, mapping_.viewport, error);
}

std::optional<Image> SdlBackend::ReadWindow(std::string* error) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return ReadRendererPixels(renderer_, {0, 0, width, height}, error);
}

bool SdlBackend::Run(const RunSettings& settings, std::string* error) {
  Engine& engine = Engine::Current();
  RunSchedule schedule(settings);
  // Also true when a wanted window could not be opened and drawing fell back to the memory
  // surface.
  const bool fixedStep = settings.screenshot.has_value() || offscreen();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool first = true;
  while (true) {
    // Time spent minimised is not game time.
    if (PumpEvents()) first = true;
    // Asked right after the events, so a quit among them ends the run without another step.
    if (engine.quitRequested()) return true;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float measured = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    // The first frame, and the first after a wait, take the fixed length, because the measured
    // time would include the start-up or the sleep.
    engine.Step(fixedStep || first ? kFixedFrameSeconds : measured);
    first = false;
    const RunSchedule::Next next = schedule.FrameDone();
    if (next == RunSchedule::Next::Capture) {
      // Drawn without the change check, as a still screen may have been presented already, and
      // read back before any present, after which the renderer's contents are no longer reliable.
      DrawFrame();
      std::string reason;
      std::optional<Image> shot = ReadScreen(&reason);
      if (!shot || !SavePng(*shot, *settings.screenshot, &reason)) {
        if (error) *error = "cannot write the screenshot: " + reason;
        return false;
      }
      return true;
    }
    // Comes before the quit check, so the last frame of a counted run is still shown.
    const bool presented = PresentIfChanged();
    if (next == RunSchedule::Next::Quit) return true;
    // Without display sync, or with nothing presented, nothing paces us.
    if ((!vsync_ || !presented) && !fixedStep) WaitForNextFrame(now);
  }
}

}  // namespace engine
