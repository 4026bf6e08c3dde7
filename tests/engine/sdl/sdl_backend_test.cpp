// The sdl back end as the game uses it: window and viewport, input, audio, runs and screenshots.
#include "engine/sdl/sdl_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/audio/sdl_mixer.h"
#include "engine/audio/silent_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screens.h"
#include "engine/core/time.h"
#include "engine/gfx/png_file.h"
#include "engine/platform/scoped_env.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/render2d/texture.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_screenshot.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "sdl_test_util.h"

namespace engine {
namespace {

using env_testing::ScopedEnv;
using sdl_test::kRed;
using sdl_test::MakeBackend;
using sdl_test::Near;

// Step length for the tests that drive the engine by hand; Run advances time by the same amount
// per frame.
constexpr float kFrame = 1.0f / 60;

// The first argument of MakeBackend picks the target: false for a window, true for offscreen. An
// 800x960 window has room for 960 * 9 / 16 = 540 columns, leaving (800 - 540) / 2 = 130 on each
// side. The engine is told the viewport's size, not the window's, so game code lays itself out
// without knowing about the bars.
TEST(SdlBackendTest, ScreenSizeIsTheLetterboxedViewport) {
  auto backend = MakeBackend(false, 800, 960);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->viewport(), (PixelRect{130, 0, 540, 960}));
  EXPECT_EQ(Engine::Current().screenWidth(), 540);
  EXPECT_EQ(Engine::Current().screenHeight(), 960);

  struct Resize {
    int width, height;
    PixelRect viewport;
  };
  // One resize for each shape: wider than 9:16 (bars of 230), taller than 9:16 (bars of 120), and
  // exactly 9:16 at half size, where the viewport shrinks with the window.
  for (const Resize& r :
       {Resize{1000, 960, {230, 0, 540, 960}}, Resize{540, 1200, {0, 120, 540, 960}},
        Resize{270, 480, {0, 0, 270, 480}}}) {
    SDL_SetWindowSize(backend->window(), r.width, r.height);
    // The backend learns of the new size from the window's events, so they have to be pumped
    // before the viewport is compared.
    backend->PumpEvents();
    EXPECT_EQ(backend->viewport(), r.viewport) << r.width << "x" << r.height;
    EXPECT_EQ(Engine::Current().screenWidth(), r.viewport.width);
    EXPECT_EQ(Engine::Current().screenHeight(), r.viewport.height);
  }
}

TEST(SdlBackendTest, BarsAroundTheViewportStayBlack) {
  auto backend = MakeBackend(false, 800, 960);
  ASSERT_NE(backend, nullptr);
  DrawList list;
  // With no items in the list, the clear colour alone must fill the viewport and stop at its
  // edges.
  list.clear = Color(1, 0, 0);
  backend->Draw(list);
  // ReadScreen covers the viewport only, so column 0 of this image is column 130 of the window.
  const std::optional<Image> inside = backend->ReadScreen();
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->Width(), 540);
  EXPECT_TRUE(Near(inside->At(0, 0), kRed));
  EXPECT_TRUE(Near(inside->At(539, 959), kRed));
  // Reading the whole window brings in the bars. The viewport spans columns 130 to 669, so the
  // probes at 129 and 670 are the first bar pixels on either side.
  const std::optional<Image> whole = ReadRendererPixels(backend->renderer(), {0, 0, 800, 960});
  ASSERT_TRUE(whole);
  EXPECT_TRUE(Near(whole->At(129, 480), sdl_test::kBlack));
  EXPECT_TRUE(Near(whole->At(130, 480), kRed));
  EXPECT_TRUE(Near(whole->At(669, 480), kRed));
  EXPECT_TRUE(Near(whole->At(670, 480), sdl_test::kBlack));
}

// Builds an event to pass straight to HandleEvent, without going through SDL's queue. The fields
// not set here stay zero, the window id among them.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL reports the buttons held during a motion as a bit mask, so a drag needs the left button's
// bit and not its number.
SDL_Event MouseMotion(int x, int y, bool held) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = held ? SDL_BUTTON_LMASK : 0;
  return e;
}

// SDL marks the key-down events it sends while a key stays pressed with a non-zero repeat; the
// flag lets a test imitate them.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Carries the backend's own window id, because window events for another id are ignored.
SDL_Event WindowEvent(const SdlBackend& backend, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(backend.window());
  e.window.event = event;
  return e;
}

// Follows one drag from press to release. Each event is handled before a Step, and that Step makes
// it visible through Input; the down and up edges last for a single step, while held stays true in
// between.
TEST(SdlBackendTest, PointerArrivesInScreenCoordinatesWithYUp) {
  auto backend = MakeBackend(false, 800, 960);  // viewport starts at x = 130
  ASSERT_NE(backend, nullptr);
  Engine& engine = Engine::Current();

  backend->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 400, 100));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  // x = 400 - 130 = 270 takes off the left bar, and y = 960 - 100 = 860 flips the axis.
  EXPECT_EQ(Input::pointerPosition(), (Vec2{270, 860}));

  backend->HandleEvent(MouseMotion(430, 300, true));
  engine.Step(kFrame);
  // No new press arrived before this step, so the down edge is gone although the button is still
  // held.
  EXPECT_FALSE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{300, 660}));

  // Other buttons move nothing and press nothing.
  backend->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
  // Had the right button's release been taken in, the pointer would have jumped to the bar at x =
  // 10 and the drag would have ended.
  engine.Step(kFrame);
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{300, 660}));

  backend->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 430, 300));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_FALSE(Input::pointerHeld());
}

// Both events arrive before the Step, so the button is up at the end of this frame just as it was
// before. Comparing only those two states would lose the click; the edges have to be recorded as
// the events come in.
TEST(SdlBackendTest, AClickWithinOneFrameGivesBothEdges) {
  auto backend = MakeBackend(true);
  ASSERT_NE(backend, nullptr);
  backend->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  backend->HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  Engine::Current().Step(kFrame);
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerUp());
}

// A repeated key-down leaves the key held but gives no second down edge, so an action bound to
// keyDown happens once per press.
TEST(SdlBackendTest, KeysGiveOneEdgeEachEvenWhenRepeated) {
  auto backend = MakeBackend(true);
  ASSERT_NE(backend, nullptr);
  Engine& engine = Engine::Current();
  backend->HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::keyDown(Key::Escape));
  EXPECT_TRUE(Input::key(Key::Escape));
  backend->HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));
  engine.Step(kFrame);
  EXPECT_FALSE(Input::keyDown(Key::Escape));
  EXPECT_TRUE(Input::key(Key::Escape));
  backend->HandleEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::keyUp(Key::Escape));
  EXPECT_FALSE(Input::key(Key::Escape));
}

// Several SDL keys may share one engine key: the back key of a device acts as Escape, and the
// keypad's Enter as Enter. A key the engine has no use for gives nullopt.
TEST(SdlInputTest, KeyMapping) {
  const std::pair<SDL_Keycode, std::optional<Key>> cases[] = {
      {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space},
      {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_TAB, Key::Tab},       {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},      {SDLK_a, std::nullopt},
      {SDLK_F1, std::nullopt}};
  // The key's name in the message tells which row failed.
  for (const auto& [sdl, key] : cases) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

// Closing the window only records the request in the engine; the event handler itself ends
// nothing.
TEST(SdlBackendTest, WindowCloseRequestsQuit) {
  auto backend = MakeBackend(false);
  ASSERT_NE(backend, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  backend->HandleEvent(quit);
  EXPECT_TRUE(Engine::Current().quitRequested());
}

// PumpEvents returns true when it had to wait for the window and false when it went straight
// through. Minimised and hidden windows both make it wait; a restore or a quit ends the wait.
TEST(SdlBackendTest, WhileMinimisedItWaitsForEventsInsteadOfRunning) {
  auto backend = MakeBackend(false);
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->PumpEvents());  // nothing to wait for
  backend->HandleEvent(WindowEvent(*backend, SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(backend->minimised());
  // PumpEvents blocks until the window comes back; the restore is already queued.
  SDL_Event restored = WindowEvent(*backend, SDL_WINDOWEVENT_RESTORED);
  // The event must be in the queue before the next call, since PumpEvents would otherwise block
  // for good. SDL_PushEvent returns 1 on success, and the assert stops the test before that call
  // if it fails.
  ASSERT_EQ(SDL_PushEvent(&restored), 1);
  EXPECT_TRUE(backend->PumpEvents());
  EXPECT_FALSE(backend->minimised());

  // Another window's events change nothing.
  SDL_Event other = WindowEvent(*backend, SDL_WINDOWEVENT_MINIMIZED);
  // The next id stands for a different window, so its minimise must not put this one to sleep.
  other.window.windowID += 1;
  backend->HandleEvent(other);
  EXPECT_FALSE(backend->minimised());

  // Hidden counts too, and a quit ends the wait.
  backend->HandleEvent(WindowEvent(*backend, SDL_WINDOWEVENT_HIDDEN));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // As above, the quit has to be queued before the blocking call.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_TRUE(backend->PumpEvents());
  EXPECT_TRUE(Engine::Current().quitRequested());
}

// A picture is presented if its draw list differs from the last one presented, or if a window
// event asked for it. This saves work on still screens, but a window whose contents were lost must
// still be painted again.
TEST(SdlBackendTest, PresentsOnlyWhenThePictureChangesOrTheWindowAsks) {
  auto backend = MakeBackend(false);
  ASSERT_NE(backend, nullptr);
  // The camera's background colour is the only thing that varies here, so a change of colour is a
  // change of picture.
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->backgroundColor = Color(1, 0, 0, 1);
  Engine::Current().Step(kFrame);
  EXPECT_TRUE(backend->PresentIfChanged());  // the first picture
  Engine::Current().Step(kFrame);
  EXPECT_FALSE(backend->PresentIfChanged());  // the same list again
  camera->backgroundColor = Color::White();
  Engine::Current().Step(kFrame);
  EXPECT_TRUE(backend->PresentIfChanged());
  for (const Uint8 asks :
       {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    // This step produces the same picture as before, so the event that follows is the only reason
    // left to present.
    Engine::Current().Step(kFrame);
    backend->HandleEvent(WindowEvent(*backend, asks));
    EXPECT_TRUE(backend->PresentIfChanged()) << asks;
    // The request is used up by the first present; if it stayed set, the unchanged picture would
    // be presented every frame.
    EXPECT_FALSE(backend->PresentIfChanged()) << asks;
  }
}

// The fourth argument of MakeBackend turns audio on. The backend installs its mixer as the current
// one, and its destruction at the end of the inner scope puts a silent one in place, so later
// sounds do not reach a mixer that is gone.
TEST(SdlBackendTest, InstallsTheDeviceMixerAndRemovesItWhenDone) {
  {
    auto backend = MakeBackend(true, 540, 960, true);
    ASSERT_NE(backend, nullptr);
    // The cast gives null for another kind of mixer, so it tells which kind is installed.
    EXPECT_NE(dynamic_cast<SdlMixer*>(&Mixer::Current()), nullptr);
  }
  EXPECT_NE(dynamic_cast<SilentMixer*>(&Mixer::Current()), nullptr);
}

// A missing audio device must not stop the game from starting: the backend is still created, and
// the silent mixer stays current.
TEST(SdlBackendTest, FallsBackToSilenceWithoutAnAudioDevice) {
  const ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
  auto backend = MakeBackend(true, 540, 960, true);
  ASSERT_NE(backend, nullptr);
  EXPECT_NE(dynamic_cast<SilentMixer*>(&Mixer::Current()), nullptr);
}

// With neither display variable set, the outcome depends on the settings. Without a chosen driver
// a window is refused, while offscreen drawing works because it needs no display; a driver named
// in SDL_VIDEODRIVER counts as a deliberate choice, even the dummy one.
TEST(SdlBackendTest, WithoutADisplayOnlyAChosenDriverOrOffscreenDraws) {
  const ScopedEnv display("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  SdlBackendSettings settings;
  settings.audio = false;
  std::string error;
  {
    // A null value removes the variable for the length of this scope, so no driver is chosen here.
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_TRUE(SdlBackend::NoDisplay());
    // Refused at once instead of drawing unseen through whatever SDL falls back to.
    EXPECT_EQ(SdlBackend::Create(settings, error), nullptr);
    EXPECT_NE(error.find("no display found"), std::string::npos) << error;
    settings.offscreen = true;
    // The backend made here is a temporary that is destroyed at the end of the statement. That
    // matters because only one may exist when Create is called again below.
    EXPECT_NE(SdlBackend::Create(settings, error), nullptr) << error;
  }
  const ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  EXPECT_FALSE(SdlBackend::NoDisplay());
  settings.offscreen = false;
  const std::unique_ptr<SdlBackend> backend = SdlBackend::Create(settings, error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_FALSE(backend->offscreen());
}

// Here a display is named but nothing answers, so the environment alone does not reveal the
// problem and Create has to find out by trying.
TEST(SdlBackendTest, ADisplayThatDoesNotAnswerIsNoDisplayEither) {
#if defined(__SANITIZE_ADDRESS__)
  // The X11, D-Bus and EGL libraries SDL loads to try a display keep a few allocations and are
  // unloaded again, so their leaks cannot even be named; they are not ours.
  const __lsan::ScopedDisabler systemLibrariesLeak;
#endif
  const ScopedEnv display("DISPLAY", ":7777");  // no X server there
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);  // nor the default Wayland socket
  SdlBackendSettings settings;
  settings.audio = false;
  std::string error;
  bool noDisplay = false;
  {
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    // DISPLAY has a value, so the quick check sees no reason to refuse.
    EXPECT_FALSE(SdlBackend::NoDisplay());
    const std::unique_ptr<SdlBackend> backend = SdlBackend::Create(settings, error, &noDisplay);
    // Either outcome is accepted, as the machine decides it. With a backend, the driver must not
    // be the offscreen one, since nobody asked for it; without one, the flag and the message must
    // both name the missing display.
    if (backend) {
      // SDL found a real display of another kind (a console); it must not be drawing unseen.
      EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
    } else {
      EXPECT_TRUE(noDisplay);
      EXPECT_NE(error.find("no display found (none answers at DISPLAY ':7777')"), std::string::npos)
          << error;
    }
  }
  // Asked for by name, the offscreen driver is honoured.
  const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  const std::unique_ptr<SdlBackend> backend = SdlBackend::Create(settings, error, &noDisplay);
  ASSERT_NE(backend, nullptr) << error;
  // After a refusal above the flag was true, so Create must also clear it when it succeeds.
  EXPECT_FALSE(noDisplay);
}

// The second Create fails with a message while the first backend lives, and works again once that
// one is destroyed.
TEST(SdlBackendTest, OnlyOneRunsAtATime) {
  auto first = MakeBackend(true);
  ASSERT_NE(first, nullptr);
  std::string error;
  EXPECT_EQ(SdlBackend::Create({}, error), nullptr);
  EXPECT_FALSE(error.empty());
  first.reset();
  EXPECT_NE(SdlBackend::Create({.offscreen = true, .audio = false}, error), nullptr) << error;
}

// An object and a frame from an earlier backend must leave no trace in the next one: the frame
// count is 0 again, and a screen index of -1 means that no screen is active.
TEST(SdlBackendTest, CreationStartsFromAFreshEngine) {
  {
    auto backend = MakeBackend(true);
    GameObject::Create("left over");
    Engine::Current().Step(kFrame);
  }
  auto backend = MakeBackend(true);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(ScreenManager::Get().activeScreenIndex(), -1);
}

// A camera over a dark background with a red square, and a white label under a canvas.
// Screen 540x960 with orthographic size 5: 96 pixels per world unit.
void BuildFixtureScreen() {
  // The camera sits at the origin in x and y, so world (0, 0) is the middle of the picture, pixel
  // (270, 480).
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>()->backgroundColor = Color::FromRgb8(20, 20, 40);

  GameObject* square = GameObject::Create("Square");
  // x = 270 - 1 * 96 = 174; y = 480 - 2 * 96 = 288, as world y points up and pixel rows count
  // down.
  square->transform().SetPosition({-1, 2, 0});  // centre at pixel (174, 288)
  // 96 image pixels at 96 per unit make a square one unit wide, which is 96 screen pixels again:
  // columns 126 to 221 and rows 240 to 335.
  square->AddComponent<SpriteRenderer>()->sprite =
      MakeSprite(Texture::FromImage("red", Image(96, 96, kRed)), 96);

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();  // 1080x1920 reference: half a pixel per unit
  GameObject* label = GameObject::Create("Label", canvasObject);
  auto* rect = label->AddComponent<RectTransform>();
  rect->SetSizeDelta({800, 200});        // 400x100 pixels
  // Half a pixel per unit turns -600 into 300 pixels below the middle: 480 + 300 = 780.
  rect->SetAnchoredPosition({0, -600});  // centre at pixel (270, 780)
  auto* text = label->AddComponent<UIText>();
  text->text = "HELLO";
  text->fontSize = 80;
  text->alignment = Alignment::MiddleCenter;
}

// The parameter chooses the target, true for offscreen and false for a window, so both must give
// the same results.
class SdlRunTest : public ::testing::TestWithParam<bool> {
 protected:
  storage_testing::TempFolder folder_;
};

// Runs the whole path from a registered screen to a PNG on disk, then loads the file and compares
// pixels with positions worked out from the fixture's layout.
TEST_P(SdlRunTest, ScreenshotShowsTheSettledScreen) {
  auto backend = MakeBackend(GetParam());
  ASSERT_NE(backend, nullptr);
  ScreenManager::Get().Register(0, "Fixture", BuildFixtureScreen);
  const std::filesystem::path path = folder_ / (GetParam() ? "offscreen.png" : "window.png");
  RunSettings settings;
  // With no frame count set, the schedule waits for the screen to settle before the shot is taken.
  settings.screenshot = path;
  std::string error;
  ASSERT_TRUE(backend->Run(settings, &error)) << error;
  // The first screen is built in frame 1, and kSettleFrames more pass after it.
  EXPECT_EQ(Time::frameCount(), RunSchedule::kSettleFrames + 1);
  EXPECT_NEAR(Time::time(), Time::frameCount() * kFrame, 1e-3);  // fixed frames

  const std::optional<Image> shot = LoadPng(path, &error);
  ASSERT_TRUE(shot) << error;
  ASSERT_EQ(shot->Width(), 540);
  ASSERT_EQ(shot->Height(), 960);
  const Rgba8 background{20, 20, 40, 255};
  // The three red probes are the square's centre and two points just inside opposite corners. The
  // background probes lie left of it (120 is before column 126), below it (345 is past row 335)
  // and in the picture's corner.
  EXPECT_TRUE(Near(shot->At(174, 288), kRed));
  EXPECT_TRUE(Near(shot->At(130, 245), kRed));
  EXPECT_TRUE(Near(shot->At(218, 331), kRed));
  EXPECT_TRUE(Near(shot->At(120, 288), background));
  EXPECT_TRUE(Near(shot->At(174, 345), background));
  EXPECT_TRUE(Near(shot->At(5, 5), background));

  // The label's white ink lies inside its 400x100 box centred at (270, 780), and only there.
  int ink = 0, stray = 0;
  for (int y = 0; y < shot->Height(); ++y) {
    for (int x = 0; x < shot->Width(); ++x) {
      const Rgba8 p = shot->At(x, y);
      // Only nearly white pixels count as ink, which leaves out the red square, the dark
      // background and the fainter edges of the letters.
      if (p.r < 200 || p.g < 200 || p.b < 200) continue;
      // 270 - 200 = 70 to 270 + 200 = 470 across, and 780 - 50 = 730 to 780 + 50 = 830 down, with
      // the upper ends excluded.
      const bool inBox = x >= 70 && x < 470 && y >= 730 && y < 830;
      (inBox ? ink : stray) += 1;
    }
  }
  // A minimum is needed as well, because a label that was not drawn at all would leave no stray
  // pixels either.
  EXPECT_GT(ink, 200);
  EXPECT_EQ(stray, 0);
}

// Runs the same backend twice. The engine's frame count carries on from run to run, while the
// frame limit counts within each run: 3 frames, then 2 more, make 5.
TEST_P(SdlRunTest, FramesEndTheRunAndWithAScreenshotPickTheFrame) {
  auto backend = MakeBackend(GetParam());
  ASSERT_NE(backend, nullptr);
  ScreenManager::Get().Register(0, "Fixture", BuildFixtureScreen);
  RunSettings settings;
  settings.frames = 3;
  ASSERT_TRUE(backend->Run(settings));
  EXPECT_EQ(Time::frameCount(), 3);

  settings.frames = 2;
  settings.screenshot = folder_ / "after-frames.png";
  ASSERT_TRUE(backend->Run(settings));
  EXPECT_EQ(Time::frameCount(), 5);
  EXPECT_TRUE(std::filesystem::exists(*settings.screenshot));
}

TEST_P(SdlRunTest, AQuitFromTheGameEndsTheRun) {
  auto backend = MakeBackend(GetParam());
  ASSERT_NE(backend, nullptr);
  // The request comes while the screen is being built in frame 1. That frame is still completed,
  // so the count below is 1; the run has no limit of its own, and the request is what ends it.
  ScreenManager::Get().Register(0, "Quitter", [] {
    GameObject::Create("quitter");
    Engine::Current().RequestQuit();
  });
  ASSERT_TRUE(backend->Run({}));
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST_P(SdlRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  auto backend = MakeBackend(GetParam());
  ASSERT_NE(backend, nullptr);
  RunSettings settings;
  settings.frames = 1;
  // The folder in between does not exist and is not created, so saving fails after the single
  // frame. Run must then return false with a message that mentions the screenshot.
  settings.screenshot = folder_ / "no-such-folder" / "shot.png";
  std::string error;
  EXPECT_FALSE(backend->Run(settings, &error));
  EXPECT_NE(error.find("screenshot"), std::string::npos) << error;
}

// The generator replaces the plain true and false in the test names with the target's name.
INSTANTIATE_TEST_SUITE_P(Targets, SdlRunTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Offscreen" : "Window"; });

}  // namespace
}  // namespace engine
