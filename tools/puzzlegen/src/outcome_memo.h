#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "outcome.h"

namespace puzzlegen {

// Open-addressing table from board keys to outcomes. The search asks it millions of times
// while generating, and a node-based map spent most of the time allocating.
class OutcomeMemo {
 public:
  OutcomeMemo();

  std::optional<Outcome> Find(std::uint64_t key) const;
  // `key` must not be 0 (that is the empty board, which no search reaches) nor present.
  void Insert(std::uint64_t key, const Outcome& outcome);
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t key = 0;  // 0 marks a free slot
    Outcome outcome;
  };

  std::size_t SlotOf(std::uint64_t key) const;
  void Grow();

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace puzzlegen
