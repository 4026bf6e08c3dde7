#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace puzzlegen {

// A version-4 style guid text (lowercase 8-4-4-4-12 hex) made from 128 given bits; the
// version and variant bits are overwritten.
std::string GuidText(std::uint64_t high, std::uint64_t low);

// True for exactly the texts GuidText can produce.
bool IsGuidText(std::string_view text);

}  // namespace puzzlegen
