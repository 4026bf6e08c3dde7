/*
 * The window title and the data folder's name share one constant, so changing it changes both.
 */
#include "engine_identity.h"

#include "engine/gfx/font_library.h"
#include "engine/platform/data_folder.h"

namespace lastpiece {

void SetEngineIdentity() {
  engine::DataFolder::SetAppFolderName(LP_APP_NAME);
  engine::FontLibrary::SetDefaultFontPath(LP_FONT_PATH);
}

std::string WindowTitle() {
  return LP_APP_NAME;
}

}  // namespace lastpiece
