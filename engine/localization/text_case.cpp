#include "engine/localization/text_case.h"

namespace engine {

std::string UpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
      continue;
    }
    // Latin-1 letters are the two-byte sequences C3 xx; lower case C3 A0..BE (but C3 B7, the
    // division sign) sit 0x20 above their capitals, and C3 BF (y with diaeresis) maps to C5 B8.
    if (c == 0xC3 && i + 1 < text.size()) {
      const unsigned char next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
        out += text[i];
        out += static_cast<char>(next - 0x20);
        ++i;
        continue;
      }
      if (next == 0xBF) {
        out += "\xC5\xB8";
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace engine
