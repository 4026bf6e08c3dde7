/*
 * Turns 128 given bits into guid text and recognises such text, both in the lowercase version 4
 * form. The checker accepts what the formatter can write, so the hyphen positions and the two
 * fixed digits must change on both sides together.
 */
#include "guid.h"

#include <array>

namespace puzzlegen {
namespace {

constexpr std::array<std::size_t, 4> kHyphens = {8, 13, 18, 23};
constexpr std::size_t kGuidLength = 36;
constexpr std::size_t kVersionAt = 14;
constexpr std::size_t kVariantAt = 19;

bool IsLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string GuidText(std::uint64_t high, std::uint64_t low) {
  // The version is digit 12 of the high half, bits 12 to 15; with two hyphens in front it lands at
  // text index 14.
  high = (high & ~0xF000ULL) | 0x4000ULL;          // version 4
  low = (low & ~(0x3ULL << 62)) | (0x2ULL << 62);  // variant 10xx
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (int shift = 60; shift >= 0; shift -= 4) hex += kDigits[(high >> shift) & 0xF];
  for (int shift = 60; shift >= 0; shift -= 4) hex += kDigits[(low >> shift) & 0xF];
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' +
         hex.substr(16, 4) + '-' + hex.substr(20);
}

bool IsGuidText(std::string_view text) {
  if (text.size() != kGuidLength) return false;
  std::size_t nextHyphen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A hyphen at another position falls through to the hex test and fails there.
    if (nextHyphen < kHyphens.size() && i == kHyphens[nextHyphen]) {
      if (text[i] != '-') return false;
      ++nextHyphen;
    } else if (!IsLowerHex(text[i])) {
      return false;
    }
  }
  const char variant = text[kVariantAt];
  return text[kVersionAt] == '4' &&
         (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

}  // namespace puzzlegen
