// lpsynth: draws every sound and music clip that content/sounds.json lists into WAV files.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <vector>

#include "catalogue/clip_plan.h"
#include "catalogue/sound_catalogue.h"
#include "dsp/mixing.h"
#include "wav/wav_writer.h"

namespace {

double Dbfs(float level) {
  // The logarithm has no finite value at zero, so a silent clip is reported as minus infinity.
  return level > 0.0f ? 20.0 * std::log10(level) : -INFINITY;
}

int Run(const std::filesystem::path& cataloguePath, const std::filesystem::path& outDir) {
  // Loading and planning come before any output, so an exception from either leaves the output
  // directory untouched.
  const synth::SoundCatalogue catalogue = synth::LoadSoundCatalogue(cataloguePath);
  const std::vector<synth::ClipJob> jobs = synth::PlanClips(catalogue);

  std::vector<std::future<synth::AudioBuffer>> rendered;
  rendered.reserve(jobs.size());
  // Each job renders on its own thread, so the render callables must not share state that they
  // modify.
  for (const synth::ClipJob& job : jobs)
    rendered.push_back(std::async(std::launch::async, job.render));

  std::filesystem::create_directories(outDir);
  std::printf("%-44s %8s %10s %10s\n", "clip", "seconds", "peak dBFS", "RMS dBFS");
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // Waits for this clip and rethrows whatever its render threw. Files and table rows follow job
    // order whichever thread ends first, and clips written before a failure stay on disk.
    const synth::AudioBuffer clip = rendered[i].get();
    synth::WriteWavFile(outDir / jobs[i].file, clip);
    std::printf("%-44s %8.3f %10.2f %10.2f\n", jobs[i].file.c_str(), clip.Seconds(),
                Dbfs(synth::Peak(clip)), Dbfs(synth::Rms(clip)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lpsynth <content/sounds.json> <out-dir>\n");
    // Exit status 2 means wrong usage, 1 a failed run.
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lpsynth: %s\n", error.what());
    return 1;
  }
}
