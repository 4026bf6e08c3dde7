#include "screens/start_screen.h"

#include "screens/game_content.h"
#include "screens/game_screen.h"

namespace lastpiece {

void BuildStartScreen() {
  BuildMainCamera({0, 0, -10}, 5);
  BuildLevelLoaderObject(LoadGameContent(), true);
}

}  // namespace lastpiece
