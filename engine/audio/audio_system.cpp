#include "engine/audio/audio_system.h"

#include "engine/audio/mixer.h"
#include "engine/audio/silent_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {
namespace {

bool g_resetHookAdded = false;
int g_systemId = 0;  // 0: not added to the current engine

void AddAdvanceSystem() {
  // Real time: a device plays on whatever the time scale says.
  g_systemId = Engine::Current().AddSystem(
      Engine::Phase::Input, [] { Mixer::Current().Advance(Time::unscaledDeltaTime()); });
}

}  // namespace

void EnsureAudioSystem() {
  if (!g_resetHookAdded) {
    g_resetHookAdded = true;
    Engine::AddResetHook([] {
      // A reset world starts in silence; a silent mixer also forgets what it logged.
      if (dynamic_cast<SilentMixer*>(&Mixer::Current())) Mixer::Install(nullptr);
      AddAdvanceSystem();  // at once, so it runs before systems added later
    });
  }
  if (g_systemId == 0) AddAdvanceSystem();
}

}  // namespace engine
