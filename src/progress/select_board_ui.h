#pragma once

#include <memory>

#include "engine/core/component.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace lastpiece {

class ChessBoardThemeLibrarySO;

// Builds the board-theme list once, at its first frame: one entry per library theme, in the
// library's order.
class SelectBoardUI : public engine::Behaviour {
 public:
  // Screen data.
  ChessBoardThemeLibrarySO* _chessBoardThemeLibrary = nullptr;
  engine::Transform* _contentTransform = nullptr;          // parent of the entries
  std::shared_ptr<const engine::Template> _entryTemplate;  // holds a ChessBoardButtonUI

 protected:
  void Start() override;

 private:
  void UpdateUI();
};

}  // namespace lastpiece
