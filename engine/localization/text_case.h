#pragma once

#include <string>
#include <string_view>

namespace engine {

// Upper case of a UTF-8 text for the shipped languages: ASCII and the Latin-1 letters ("ação" ->
// "AÇÃO", "fácil" -> "FÁCIL"). "ß" has no single upper-case letter and stays; other characters
// are kept as they are.
std::string UpperCase(std::string_view text);

}  // namespace engine
