/*
 * Queues callbacks until Complete stores the result and runs them in the order added.
 */
#include "engine/localization/initialization_operation.h"

namespace engine {

void InitializationOperation::OnCompleted(Callback callback) {
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void InitializationOperation::Complete(std::string error) {
  done_ = true;
  error_ = std::move(error);
  // Moved out so that a callback calling Clear does not change the vector being walked.
  std::vector<Callback> callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (Callback& callback : callbacks) callback(*this);
}

void InitializationOperation::Clear() {
  done_ = false;
  error_.clear();
  callbacks_.clear();
}

}  // namespace engine
