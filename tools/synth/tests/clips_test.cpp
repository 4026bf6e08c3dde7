#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/clip_plan.h"
#include "catalogue/song_book.h"
#include "catalogue/sound_catalogue.h"
#include "dsp/mixing.h"
#include "wav/wav_reader.h"
#include "wav/wav_writer.h"

namespace synth {
namespace {

double Dbfs(float level) {
  return 20.0 * std::log10(std::max(level, 1e-9f));
}

float PeakOf(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
  float peak = 0.0f;
  for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

float RmsOf(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

// Largest step between neighbouring samples across the loop point, relative to the largest step
// anywhere near it: a seamless loop steps over its seam like over any other pair of samples.
double SeamStepRatio(const AudioBuffer& loop) {
  const std::vector<float>& s = loop.samples;
  const std::size_t n = s.size();
  constexpr std::size_t kNear = 256;
  float nearStep = 0.0f;
  for (std::size_t i = 1; i < kNear; ++i) {
    nearStep = std::max({nearStep, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
  }
  return std::abs(s.front() - s.back()) / std::max(nearStep, 1e-6f);
}

// Every clip of the shipped catalogue, drawn once for all tests here.
class ShippedClips : public testing::Test {
 protected:
  struct Clip {
    std::string file;
    const Song* song = nullptr;  // the piece a music clip plays; none for effects
    AudioBuffer audio;
    bool Music() const { return song != nullptr; }
  };

  static void SetUpTestSuite() {
    const SoundCatalogue catalogue = LoadSoundCatalogue(LP_SOUNDS_JSON);
    std::map<std::string, const Song*> songs;
    for (std::size_t i = 0; i < catalogue.menuMusic.size(); ++i) {
      songs[catalogue.menuMusic[i]] = FindSong(MusicTheme::kMenu, i);
    }
    for (std::size_t i = 0; i < catalogue.gameMusic.size(); ++i) {
      songs[catalogue.gameMusic[i]] = FindSong(MusicTheme::kGame, i);
    }
    clips_ = new std::vector<Clip>();
    for (const ClipJob& job : PlanClips(catalogue)) {
      const auto song = songs.find(job.file);
      clips_->push_back({job.file, song == songs.end() ? nullptr : song->second, job.render()});
    }
  }
  static void TearDownTestSuite() {
    delete clips_;
    clips_ = nullptr;
  }

  static const std::vector<Clip>& Clips() { return *clips_; }

 private:
  static std::vector<Clip>* clips_;
};

std::vector<ShippedClips::Clip>* ShippedClips::clips_ = nullptr;

TEST_F(ShippedClips, NoSampleClipsBeforeQuantising) {
  for (const Clip& clip : Clips()) {
    ASSERT_FALSE(clip.audio.samples.empty()) << clip.file;
    for (float s : clip.audio.samples) {
      ASSERT_TRUE(std::isfinite(s)) << clip.file;
      ASSERT_LE(std::abs(s), 1.0f) << clip.file;
    }
  }
}

TEST_F(ShippedClips, EffectsAreShortAndFadeInAndOutOfSilence) {
  for (const Clip& clip : Clips()) {
    if (clip.Music()) continue;
    const std::vector<float>& s = clip.audio.samples;
    const std::size_t tail = FramesFor(0.01);
    EXPECT_LE(clip.audio.Seconds(), 10.0) << clip.file;
    EXPECT_LT(std::abs(s.front()), 1e-3f) << clip.file;
    EXPECT_LT(std::abs(s.back()), 1e-3f) << clip.file;
    // Still ringing loudly at the end would mean the tail fade cuts the sound off.
    EXPECT_LT(PeakOf(s, s.size() - tail, s.size()), 0.05f) << clip.file;
    EXPECT_NEAR(Dbfs(Peak(clip.audio)), -5.5, 2.6) << clip.file;
    EXPECT_GT(Dbfs(Rms(clip.audio)), -40.0) << clip.file << " is barely audible";
  }
}

TEST_F(ShippedClips, MusicLoopsLastTwentyToFortySecondsAtMinusThreeDbfs) {
  int pieces = 0;
  for (const Clip& clip : Clips()) {
    if (!clip.Music()) continue;
    ++pieces;
    EXPECT_GE(clip.audio.Seconds(), 20.0) << clip.file;
    EXPECT_LE(clip.audio.Seconds(), 40.0) << clip.file;
    EXPECT_NEAR(Dbfs(Peak(clip.audio)), -3.0, 0.1) << clip.file;
    // Calm, but clearly present.
    EXPECT_GT(Dbfs(Rms(clip.audio)), -24.0) << clip.file;
  }
  EXPECT_EQ(pieces, 4);
}

TEST_F(ShippedClips, MusicLoopsJoinWithoutASeam) {
  for (const Clip& clip : Clips()) {
    if (!clip.Music()) continue;
    const std::vector<float>& s = clip.audio.samples;
    EXPECT_LT(SeamStepRatio(clip.audio), 1.5) << clip.file;
    // The join is heard as one more bar line: the level changes across it no more than across
    // the bar lines inside the loop.
    const std::size_t window = FramesFor(0.25);
    auto change = [&](std::size_t at) {
      return Dbfs(RmsOf(s, at, at + window)) - Dbfs(RmsOf(s, at - window, at));
    };
    double least = 1e9;
    double most = -1e9;
    for (std::size_t bar = 1; bar < clip.song->bars.size(); ++bar) {
      const double c = change(FramesFor(clip.song->BarSeconds() * static_cast<double>(bar)));
      least = std::min(least, c);
      most = std::max(most, c);
    }
    const double seam = Dbfs(RmsOf(s, 0, window)) - Dbfs(RmsOf(s, s.size() - window, s.size()));
    EXPECT_GE(seam, least - 1.5) << clip.file;
    EXPECT_LE(seam, most + 1.5) << clip.file;
  }
}

TEST_F(ShippedClips, EveryClipIsADistinctSound) {
  // No two clips are the same sound.
  std::map<std::string, std::string> seen;
  for (const Clip& clip : Clips()) {
    const std::vector<std::uint8_t> bytes = EncodeWav(clip.audio);
    const auto [it, fresh] = seen.emplace(std::string(bytes.begin(), bytes.end()), clip.file);
    EXPECT_TRUE(fresh) << clip.file << " is the same as " << it->second;
  }
}

TEST_F(ShippedClips, RenderingIsDeterministic) {
  const std::vector<ClipJob> jobs = PlanClips(LoadSoundCatalogue(LP_SOUNDS_JSON));
  ASSERT_EQ(jobs.size(), Clips().size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // One music loop is enough to cover the composer; drawing all again would double the time.
    if (Clips()[i].Music() && Clips()[i].file != "menu_1.wav") continue;
    EXPECT_EQ(EncodeWav(jobs[i].render()), EncodeWav(Clips()[i].audio)) << jobs[i].file;
  }
}

TEST_F(ShippedClips, WrittenClipsReadBackUnchanged) {
  for (const Clip& clip : Clips()) {
    const AudioBuffer back = DecodeWav(EncodeWav(clip.audio));
    ASSERT_EQ(back.Frames(), clip.audio.Frames()) << clip.file;
    float worst = 0.0f;
    for (std::size_t i = 0; i < back.Frames(); ++i) {
      worst = std::max(worst, std::abs(back.samples[i] - clip.audio.samples[i]));
    }
    EXPECT_LE(worst, 1.0f / 32767.0f) << clip.file;
  }
}

TEST(SeamMeasure, CatchesALoopCutMidWave) {
  // A sine stopped at a quarter cycle jumps from its crest back to zero at the loop point.
  AudioBuffer cut;
  for (std::size_t i = 0; i < 44100 + 25; ++i) {
    cut.samples.push_back(
        static_cast<float>(std::sin(2.0 * std::numbers::pi * 441.0 * i / 44100.0)));
  }
  EXPECT_GT(SeamStepRatio(cut), 5.0);
  cut.samples.resize(44100);  // whole cycles: seamless
  EXPECT_LT(SeamStepRatio(cut), 1.5);
}

}  // namespace
}  // namespace synth
