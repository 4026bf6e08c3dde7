#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The loading of the localization texts. It is done once every file has been read, whether or not
// all of them could be; error() then says what failed.
class InitializationOperation {
 public:
  using Callback = std::function<void(const InitializationOperation&)>;

  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  // The faults met while loading, one per line; empty when everything loaded.
  const std::string& error() const { return error_; }

  // Runs the callback once the operation is done: at once when it already is.
  void OnCompleted(Callback callback);

 private:
  friend class LocalizationSettings;
  void Complete(std::string error);
  void Clear();

  bool done_ = false;
  std::string error_;
  std::vector<Callback> callbacks_;
};

}  // namespace engine
