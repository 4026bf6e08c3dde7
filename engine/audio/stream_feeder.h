#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/streamed_voice.h"

namespace engine {

// The worker thread that keeps the rings of streamed voices filled from their files, so the
// audio callback never reads a file and a long main-thread frame (or a minimised window that
// waits for events) never starves the music. Started with the first voice.
class StreamFeeder {
 public:
  StreamFeeder() = default;
  ~StreamFeeder();
  StreamFeeder(const StreamFeeder&) = delete;
  StreamFeeder& operator=(const StreamFeeder&) = delete;

  void Add(std::shared_ptr<StreamedVoice> voice);
  // The voice is filled no more once the worker is done with it (it may be in the middle of a
  // fill; it keeps the voice alive until then).
  void Remove(const StreamedVoice* voice);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<StreamedVoice>> voices_;
  std::vector<std::shared_ptr<StreamedVoice>> filling_;  // the worker's own copy of voices_
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
