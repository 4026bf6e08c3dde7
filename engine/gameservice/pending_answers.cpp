/*
 * Keeps answers in the order they were added and, on each delivery pass, splits them into those to
 * run now and those to keep.
 */
#include "engine/gameservice/pending_answers.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"

namespace engine {

void PendingAnswers::Add(Entry entry) {
  entries_.push_back(std::move(entry));
}

void PendingAnswers::DeliverDue(double now, int frame) {
  std::vector<Entry> ready;
  std::vector<Entry> waiting;
  for (Entry& entry : entries_) {
    // The answer wins only if due lies strictly before the deadline: with both at 5, the time-out
    // runs. A late pass at 9 still delivers an answer due at 3 with deadline 5.
    const bool answered = entry.due && *entry.due <= now && *entry.due < entry.deadline;
    const bool timedOut = !answered && entry.deadline <= now;
    if (entry.frameAsked < frame && (answered || timedOut)) {
      if (timedOut) entry.answer = std::move(entry.timeout);
      ready.push_back(std::move(entry));
    } else {
      waiting.push_back(std::move(entry));
    }
  }
  // Kept apart before any answer runs, so answers may ask again.
  entries_ = std::move(waiting);
  for (Entry& entry : ready) {
    if (!entry.answer) continue;
    try {
      entry.answer();
    } catch (const std::exception& error) {
      Log::Error(std::string("a game-service callback failed: ") + error.what());
    }
  }
}

}  // namespace engine
