#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lastpiece::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
  return {data, size};
}

// Runs the reader; a refusal of the expected type is a good outcome. Any other exception
// escapes and libFuzzer reports it as a crash.
template <class Error, class Read>
void ReadOrRefuse(Read&& read) {
  try {
    read();
  } catch (const Error&) {
  }
}

}  // namespace lastpiece::fuzz
