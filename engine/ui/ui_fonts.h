#pragma once

#include "engine/gfx/font_library.h"

namespace engine {

// The regular and bold faces of the game font, opened on first use and kept for the process.
// nullptr (logged once) when the font file cannot be opened.
FontLibrary* UIFont(bool bold);

}  // namespace engine
