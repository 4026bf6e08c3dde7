#pragma once

#include <cstddef>
#include <functional>

namespace puzzlegen {

// Runs job(0) .. job(count - 1) on all cores and returns when every job has finished.
// Jobs must not share mutable state; each writes only its own result, so the outcome does
// not depend on how the jobs were spread over the threads.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace puzzlegen
