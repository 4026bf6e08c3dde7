#include "screens/theme_page.h"

namespace lastpiece {

void BuildThemePage(engine::GameObject*) {}

}  // namespace lastpiece
