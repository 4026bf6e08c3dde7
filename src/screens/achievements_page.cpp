#include "screens/achievements_page.h"

namespace lastpiece {

void BuildAchievementsPage(engine::GameObject*) {}

}  // namespace lastpiece
