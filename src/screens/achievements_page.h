#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

// The achievements page's contents inside `page` (a page rectangle of the start screen).
void BuildAchievementsPage(engine::GameObject* page);

}  // namespace lastpiece
