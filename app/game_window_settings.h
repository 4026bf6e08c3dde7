#pragma once

#include "engine/sdl/sdl_backend.h"

namespace lastpiece {

// The game's window and sound device.
engine::SdlBackendSettings GameWindowSettings();

}  // namespace lastpiece
