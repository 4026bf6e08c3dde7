/*
 * Reads the sound catalogue, loads its clips and spreads them over the components of one audio
 * object: effects go to the sound library, menu and main themes to the music manager. Loading
 * comes first and cannot stop the build, as a failure gives empty content and the object is still
 * created.
 */
#include "screens/manager_screen_audio.h"

#include <exception>
#include <string>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "audio/sound_content.h"
#include "audio/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/log/log.h"
#include "foundation/game_folders.h"

namespace lastpiece {
namespace {

// Each empty path in the setup falls back to the game's own on its own, so a caller can replace
// just the catalogue or just the folder.
SoundContent LoadContent(const AudioObjectSetup& setup) {
  const std::filesystem::path catalogue =
      setup.catalogue.empty() ? ContentFolder() / "sounds.json" : setup.catalogue;
  const std::filesystem::path folder =
      setup.soundsFolder.empty() ? SoundsFolder() : setup.soundsFolder;
  try {
    return LoadSoundClips(ReadSoundCatalogue(catalogue), folder);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Sounds: the game runs without sound: ") + e.what());
    // An error in either step discards everything, so the caller gets a full set or none, never
    // half of one.
    return {};
  }
}

// Describes how to make an audio source object without making one now; the audio manager gets the
// recipe.
std::shared_ptr<const engine::Template> PositionalSourceTemplate() {
  return std::make_shared<engine::Template>("PositionalSfxSource", [] {
    engine::GameObject* go = engine::GameObject::Create("PositionalSfxSource");
    go->AddComponent<engine::AudioSource>();
    return go;
  });
}

}  // namespace

engine::GameObject* BuildAudioManagerObject(const AudioObjectSetup& setup) {
  SoundContent content = LoadContent(setup);
  // Built inactive so that every field is in place before the components wake.
  engine::GameObject* go = engine::GameObject::Create("AudioManager", nullptr, false);
  auto* library = go->AddComponent<SoundLibrary>();
  library->soundGroups = std::move(content.soundGroups);
  auto* audio = go->AddComponent<AudioManager>();
  audio->_audioSourcePrefab = PositionalSourceTemplate();
  audio->preferences = setup.preferences;
  auto* music = go->AddComponent<MusicManager>();
  music->menuThemes = std::move(content.menuThemes);
  music->mainThemes = std::move(content.mainThemes);
  go->SetActive(true);
  return go;
}

}  // namespace lastpiece
