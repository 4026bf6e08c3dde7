/*
 * Turns the JSON sound catalogue into clips in two separate steps. Parsing is strict: structure,
 * ids, names and music level are checked and the first fault throws, so no half-read catalogue
 * comes back. Loading is lenient: it joins the checked names to a folder, and a file that fails
 * costs just that clip. Effects go through the on-demand loader and music through the streaming
 * one, with a scaling reader put around music whose level is below 0 dB.
 */
#include "audio/sound_content.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "engine/audio/wav_reader.h"
#include "engine/log/log.h"
#include "puzzle/content_json.h"

namespace lastpiece {
namespace {

// Only a plain name may come from the catalogue, so it can never point outside the folder.
bool IsPlainFileName(const std::string& name) {
  // The two dot names hold no separator, so the search below would let them through.
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of("/\\") != std::string::npos) return false;
  // Catches what the platform's own path rules split off: on Windows "C:a.wav" has the file name
  // "a.wav" and is refused.
  return std::filesystem::path(name).filename() == std::filesystem::path(name);
}

// Keeps the order of the list and accepts an empty one. where is the place inside the document and
// source the document itself; both serve the error messages.
std::vector<std::string> ParseFileNames(const nlohmann::json& list, const std::string& where,
                                        const std::string& source) {
  if (!list.is_array()) ThrowContentError(source, where + " is not an array");
  std::vector<std::string> names;
  for (const nlohmann::json& item : list) {
    if (!item.is_string()) ThrowContentError(source, where + " holds a value that is not a string");
    std::string name = item.get<std::string>();
    if (!IsPlainFileName(name)) {
      ThrowContentError(source, where + " names \"" + name + "\", which is not a plain file name");
    }
    names.push_back(std::move(name));
  }
  return names;
}

SoundCatalogue::Entry ParseEntry(const nlohmann::json& item, const std::string& where,
                                 const std::string& source) {
  const nlohmann::json& id = RequireMember(item, "id", where, source);
  if (!id.is_number_integer()) ThrowContentError(source, where + ".id is not an integer");
  // Read wide so that the range check sees the whole value: 4294967297 is refused here, where a
  // 32-bit int could have turned it into 1.
  const auto value = id.get<long long>();
  if (value < 0 || value >= SoundLibrary::kSoundCount) {
    ThrowContentError(source, where + ".id " + std::to_string(value) + " is not a sound");
  }
  SoundCatalogue::Entry entry;
  entry.sound = static_cast<SoundLibrary::Sound>(value);
  const std::string name = RequireString(item, "name", where, source);
  // The name repeats what the id already says, as a cross-check: id 7 has to come with
  // "PieceMove", so a mistyped number is caught instead of attaching the clips to another sound.
  if (name != SoundLibrary::SoundName(entry.sound)) {
    ThrowContentError(source, where + ": id " + std::to_string(value) + " is " +
                                  SoundLibrary::SoundName(entry.sound) + ", not " + name);
  }
  entry.clips =
      ParseFileNames(RequireMember(item, "clips", where, source), where + ".clips", source);
  return entry;
}

// Scales what another reader gives.
class GainReader final : public engine::SampleReader {
 public:
  GainReader(std::unique_ptr<engine::SampleReader> source, float gain)
      : source_(std::move(source)), gain_(gain) {}
  std::size_t Read(std::span<std::int16_t> out) override {
    const std::size_t count = source_->Read(out);
    // Only the samples really delivered are scaled. The result fits 16 bits as long as the gain is
    // at most 1, which holds because LoadClips attenuates for negative levels only: -32768 at gain
    // 0.5 gives -16384.
    for (std::int16_t& s : out.first(count)) s = static_cast<std::int16_t>(std::lround(s * gain_));
    // A short read can mean the end or a failure. Passing the source's error on lets the caller of
    // this reader tell the two apart.
    if (count < out.size() && !source_->error().empty()) Fail(source_->error());
    return count;
  }

 private:
  std::unique_ptr<engine::SampleReader> source_;
  float gain_;
};

// Quieter by `db`; the samples are scaled as they are read, like the source's, when played.
std::shared_ptr<const engine::AudioClip> Attenuated(std::shared_ptr<const engine::AudioClip> clip,
                                                    float db) {
  // Decibels to an amplitude factor: -20 dB gives 0.1, -6 dB about 0.501 and -60 dB 0.001.
  const float gain = std::pow(10.0f, db / 20.0f);
  // The properties are copied out before the pointer is moved into the lambda below. Arguments are
  // evaluated in no fixed order, so reading them from clip inside the call could hit an emptied
  // pointer.
  const std::string name = clip->name();
  const int rate = clip->sampleRate(), channels = clip->channels();
  const std::size_t frames = clip->frames();
  const bool streamed = clip->streamed();
  return std::make_shared<engine::AudioClip>(
      name, rate, channels, frames,
      [source = std::move(clip), gain] {
        // The captured pointer keeps the source clip alive as long as this opener exists, and each
        // call wraps a newly opened reader, so two playbacks do not share a GainReader.
        return std::make_unique<GainReader>(source->OpenReader(), gain);
      },
      streamed);
}

// Files are checked now and read when first played: start-up reads no samples, and a sound
// nobody hears costs no memory. Music is streamed as it plays, so a track is never held whole.
std::vector<std::shared_ptr<const engine::AudioClip>> LoadClips(
    const std::vector<std::string>& names, const std::filesystem::path& folder,
    engine::ClipLoadResult (*load)(const std::filesystem::path&), float levelDb = 0) {
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (const std::string& name : names) {
    engine::ClipLoadResult loaded = load(folder / name);
    if (!loaded) {
      engine::Log::Warning("Sounds: " + name + " left out: " + loaded.error);
      continue;
    }
    // At 0 dB the factor would be 1, so the clip goes on without the extra reader.
    clips.push_back(levelDb < 0 ? Attenuated(std::move(loaded.clip), levelDb)
                                : std::move(loaded.clip));
  }
  return clips;
}

SoundCatalogue CatalogueFromJson(const nlohmann::json& root, const std::string& source) {
  const nlohmann::json& sounds = RequireMember(root, "sounds", "the catalogue", source);
  if (!sounds.is_array()) ThrowContentError(source, "sounds is not an array");
  SoundCatalogue catalogue;
  std::set<SoundLibrary::Sound> seen;
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const std::string where = "sounds[" + std::to_string(i) + "]";
    SoundCatalogue::Entry entry = ParseEntry(sounds[i], where, source);
    // Ids may come in any order and may be absent, but a repeat is refused here, because
    // SoundLibrary would use the first group and ignore the second.
    if (!seen.insert(entry.sound).second) {
      ThrowContentError(source, where + " repeats the id of " +
                                    std::string(SoundLibrary::SoundName(entry.sound)));
    }
    catalogue.sounds.push_back(std::move(entry));
  }
  const nlohmann::json& music = RequireMember(root, "music", "the catalogue", source);
  catalogue.menuMusic =
      ParseFileNames(RequireMember(music, "menu", "music", source), "music.menu", source);
  catalogue.gameMusic =
      ParseFileNames(RequireMember(music, "game", "music", source), "music.game", source);
  // The level is optional; without it the default of 0 stays and the music is not scaled.
  if (music.contains("levelDb")) {
    const nlohmann::json& level = music.at("levelDb");
    // The type test has to come first: get<double> on a string would throw the JSON library's own
    // exception instead of a content error.
    if (!level.is_number() || level.get<double>() < -60 || level.get<double>() > 0) {
      ThrowContentError(source, "music.levelDb is not a number from -60 to 0");
    }
    catalogue.musicLevelDb = level.get<float>();
  }
  return catalogue;
}

}  // namespace

SoundCatalogue ParseSoundCatalogue(std::string_view json, const std::string& source) {
  return CatalogueFromJson(ParseContentJson(json, source), source);
}

SoundCatalogue ReadSoundCatalogue(const std::filesystem::path& file) {
  return CatalogueFromJson(ReadContentJson(file), file.string());
}

SoundContent LoadSoundClips(const SoundCatalogue& catalogue, const std::filesystem::path& folder) {
  SoundContent content;
  for (const SoundCatalogue::Entry& entry : catalogue.sounds) {
    auto clips = LoadClips(entry.clips, folder, engine::LoadWavFileOnDemand);
    // Covers an empty list in the catalogue as well as files that all failed, so every group
    // passed on has at least one clip to choose from.
    if (clips.empty()) continue;
    content.soundGroups.push_back({entry.sound, std::move(clips)});
  }
  // Both lists share one level. Either may end up empty without an error here.
  content.menuThemes =
      LoadClips(catalogue.menuMusic, folder, engine::LoadWavFileStreamed, catalogue.musicLevelDb);
  content.mainThemes =
      LoadClips(catalogue.gameMusic, folder, engine::LoadWavFileStreamed, catalogue.musicLevelDb);
  return content;
}

}  // namespace lastpiece
