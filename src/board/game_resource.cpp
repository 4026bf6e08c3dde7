/*
 * Hands the token over in Start, after its maker has set its value.
 */
#include "board/game_resource.h"

namespace lastpiece {

void GameResource::Start() {
  ResourceManager::Instance()->CollectResource(*this);
}

}  // namespace lastpiece
