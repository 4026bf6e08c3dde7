/*
 * Supplies what audio tests share: silent clips in memory, silent WAV files on disk, a private
 * folder with captured log lines, and a game object carrying the sound library, audio manager and
 * music manager. Results are judged from the silent mixer's play log, which PlaysOf filters by
 * clip name, so clips need distinct names. AudioTestEnvironment redirects the log and the data
 * folder for the whole process, so it must exist before the code whose messages a test wants to
 * check.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "audio/sound_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/silent_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/preferences_store.h"

namespace lastpiece::audio_testing {

// One frame lasts a millisecond, which keeps the data tiny and the lengths easy to check: 0.25 s
// is 250 frames.
constexpr int kClipRate = 1000;

// A silent mono clip of the given length.
inline std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kClipRate);
  return std::make_shared<engine::AudioClip>(name, kClipRate, 1,
                                             std::vector<std::int16_t>(frames, 0));
}

// A 16-bit mono PCM WAV file of the given length.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
  const auto frames = static_cast<std::uint32_t>(seconds * kClipRate);
  std::ofstream out(file, std::ios::binary);
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  // Writes the low byte first, as WAV requires, whatever the byte order of the host.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  out << "RIFF";
  // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8
  // for the data header, then two bytes a frame. A clip of 250 frames gives 536.
  u32(36 + frames * 2);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kClipRate);
  u32(kClipRate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) u16(0);
}

// The cast is to a reference, so it throws std::bad_cast instead of yielding null when the current
// mixer is of another type.
inline engine::SilentMixer& Silent() {
  return dynamic_cast<engine::SilentMixer&>(engine::Mixer::Current());
}

// Plays of one clip, in start order.
inline std::vector<engine::PlayRecord> PlaysOf(const std::string& clip) {
  std::vector<engine::PlayRecord> plays;
  for (const engine::PlayRecord& record : Silent().log()) {
    if (record.clip == clip) plays.push_back(record);
  }
  return plays;
}

// Keeps the log lines of a test and a private data folder, restoring the log and removing the
// folder afterwards.
class AudioTestEnvironment {
 public:
  // Needs a running test, because current_test_info() is null outside one; a fixture member or a
  // local in a test body qualifies. The suite and test names make the folder unique to the test,
  // and removing it first clears what an aborted run left behind.
  AudioTestEnvironment() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(::testing::TempDir()) / "lastpiece-audio" /
              (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::DataFolder::SetOverride(folder_ / "data");
    // The sink captures this object, so the destructor must put the previous one back before
    // lines_ is gone.
    previousSink_ = engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  ~AudioTestEnvironment() {
    engine::Log::SetSink(previousSink_);
    engine::DataFolder::SetOverride({});
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::filesystem::path& folder() const { return folder_; }
  bool Logged(const std::string& part) const {
    for (const std::string& line : lines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::filesystem::path folder_;
  std::vector<std::string> lines_;
  engine::Log::Sink previousSink_;
};

struct AudioObject {
  engine::GameObject* go = nullptr;
  SoundLibrary* library = nullptr;
  AudioManager* audio = nullptr;
  MusicManager* music = nullptr;

  // Null means that either the child or its audio source is absent.
  engine::AudioSource* Source(const std::string& childName) const {
    engine::GameObject* child = go->FindChild(childName);
    return child ? child->GetComponent<engine::AudioSource>() : nullptr;
  }
};

inline std::shared_ptr<const engine::Template> PositionalTemplate() {
  return std::make_shared<engine::Template>("Positional", [] {
    engine::GameObject* go = engine::GameObject::Create("Positional");
    go->AddComponent<engine::AudioSource>();
    return go;
  });
}

// The audio object as the manager screen has it, with the given groups and music.
inline AudioObject MakeAudioObject(
    std::vector<SoundLibrary::SoundGroup> groups,
    std::shared_ptr<engine::PreferencesStore> preferences,
    std::vector<std::shared_ptr<const engine::AudioClip>> menu = {},
    std::vector<std::shared_ptr<const engine::AudioClip>> game = {}) {
  AudioObject made;
  // Created inactive so that the library, preferences, prefab and theme lists are all filled in
  // before SetActive(true) brings the components to life.
  made.go = engine::GameObject::Create("AudioManager", nullptr, false);
  made.library = made.go->AddComponent<SoundLibrary>();
  made.library->soundGroups = std::move(groups);
  made.audio = made.go->AddComponent<AudioManager>();
  made.audio->preferences = std::move(preferences);
  made.audio->_audioSourcePrefab = PositionalTemplate();
  made.music = made.go->AddComponent<MusicManager>();
  made.music->menuThemes = std::move(menu);
  made.music->mainThemes = std::move(game);
  made.go->SetActive(true);
  return made;
}

}  // namespace lastpiece::audio_testing
