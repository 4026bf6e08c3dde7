#pragma once

#include "foundation/runtime_set.h"

namespace lastpiece {

class BoardHighlights;

// Holds a screen's highlight layer of one kind; its users take item 0.
class BoardHighlightsRuntimeSet : public RuntimeSet<BoardHighlights> {
 public:
  explicit BoardHighlightsRuntimeSet(std::string name = "BoardHighlightsRuntimeSet")
      : RuntimeSet(std::move(name)) {}
};

}  // namespace lastpiece
