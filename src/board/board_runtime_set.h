#pragma once

#include "foundation/runtime_set.h"

namespace lastpiece {

class BoardController;

// Holds the screen's board; its users take item 0.
class BoardRuntimeSet : public RuntimeSet<BoardController> {
 public:
  explicit BoardRuntimeSet(std::string name = "BoardRuntimeSet") : RuntimeSet(std::move(name)) {}
};

}  // namespace lastpiece
