#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// Answers of service calls that are still to come. Each is delivered in a frame after the one
// that asked, once its delay has passed, or replaced by its time-out when the deadline comes
// first; either way exactly one of the two runs. Times are the caller's clock in seconds.
class PendingAnswers {
 public:
  struct Entry {
    std::function<void()> answer;
    std::function<void()> timeout;
    std::optional<double> due;  // nothing: the answer never comes
    double deadline = 0;
    int frameAsked = 0;
  };

  void Add(Entry entry);
  // Runs, in the order asked, what is due at `now` in frame `frame`. Calls made from inside an
  // answer wait for a later frame.
  void DeliverDue(double now, int frame);
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
