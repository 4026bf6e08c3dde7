/*
 * Keeps outcomes in one flat array and resolves collisions by stepping to the next slot. The slot
 * count must stay a power of two, because the mask takes the low bits of the mixed key, and some
 * slot must stay free, because a probe for an absent key ends only there.
 */
#include "outcome_memo.h"

#include "random.h"

namespace puzzlegen {
namespace {

constexpr std::size_t kInitialSlots = 4096;

}  // namespace

OutcomeMemo::OutcomeMemo() : slots_(kInitialSlots) {}

std::size_t OutcomeMemo::SlotOf(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(Mix(key)) & mask;
  while (slots_[slot].key != 0 && slots_[slot].key != key) slot = (slot + 1) & mask;
  return slot;
}

std::optional<Outcome> OutcomeMemo::Find(std::uint64_t key) const {
  const Slot& slot = slots_[SlotOf(key)];
  if (slot.key == 0) return std::nullopt;
  return slot.outcome;
}

void OutcomeMemo::Insert(std::uint64_t key, const Outcome& outcome) {
  // Kept at most half full so probe runs stay short.
  if (2 * (size_ + 1) > slots_.size()) Grow();
  slots_[SlotOf(key)] = {key, outcome};
  ++size_;
}

void OutcomeMemo::Grow() {
  // After the swap `old` holds the entries and slots_ is empty and twice as large. The mask has
  // changed, so each key is placed anew.
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.key != 0) slots_[SlotOf(slot.key)] = slot;
  }
}

}  // namespace puzzlegen
