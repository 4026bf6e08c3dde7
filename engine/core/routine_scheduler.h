#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

// Runs the routines of the world in the order they were started.
class RoutineScheduler {
 public:
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(const void* owner, RoutineHandle handle);
  void StopAllOf(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  // Resumes each routine whose wait is over: time/frame/condition waits after the updates,
  // end-of-frame waits at the frame's end. Each routine advances at most once per call.
  void Tick(bool endOfFrame);
  void Clear();

 private:
  struct Record {
    int id;
    const void* owner;
    Routine routine;
    bool executing = false;
    bool stopped = false;
  };
  void Resume(Record& r, bool endOfFrame);
  void Finish(Record& r);
  void Sweep();

  std::vector<std::unique_ptr<Record>> records_;
  int nextId_ = 1;
  int ticking_ = 0;
};

}  // namespace engine
