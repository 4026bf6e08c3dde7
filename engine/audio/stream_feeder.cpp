#include "engine/audio/stream_feeder.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

// Rings hold a second: topped up four times as often, they stay three quarters full, and the
// worker wakes seldom while the game idles.
constexpr auto kFillInterval = std::chrono::milliseconds(250);

}  // namespace

StreamFeeder::~StreamFeeder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void StreamFeeder::Add(std::shared_ptr<StreamedVoice> voice) {
  {
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(voice));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void StreamFeeder::Remove(const StreamedVoice* voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const auto& held) { return held.get() == voice; });
}

void StreamFeeder::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (voices_.empty()) {
      wake_.wait(lock);
      continue;
    }
    filling_ = voices_;
    lock.unlock();
    // Files are read without the lock, so the main thread never waits on a disk.
    for (const auto& voice : filling_) voice->Fill();
    filling_.clear();  // a removed voice ends here
    lock.lock();
    wake_.wait_for(lock, kFillInterval, [this] { return stopping_; });
  }
}

}  // namespace engine
