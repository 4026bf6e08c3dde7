#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

// The board-theme page's contents inside `page` (a page rectangle of the start screen).
void BuildThemePage(engine::GameObject* page);

}  // namespace lastpiece
