#pragma once

#include <string>

namespace engine {

// A new random (version 4) GUID as 36 characters: 32 lowercase hexadecimal digits in groups of
// 8, 4, 4, 4 and 12 joined by hyphens. Drawn from the system's random source, so seeding Random
// never repeats GUIDs. Throws std::system_error when the system gives no random bytes.
std::string NewGuid();

}  // namespace engine
