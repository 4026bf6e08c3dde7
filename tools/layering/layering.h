#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// One include that runs against the layers.
struct Fault {
  std::string file;  // relative to the tree's root, with '/' separators
  int line = 0;
  std::string message;
  bool operator==(const Fault&) const = default;
};

// Scans the sources below engine/, src/, app/, tools/, tests/ and bench/ of the tree at `root`:
//   - engine/ includes only engine/ headers and system headers;
//   - platform headers (SDL, curl, OpenSSL) are included only by engine/, the engine's own tests
//     (tests/engine/) and the benchmarks (bench/);
//   - game code outside src/screens/ includes no screens/ header (screens sit above the game).
// Faults come in file then line order.
std::vector<Fault> FindFaults(const std::filesystem::path& root);

// "file:line: message", the form compilers use, so editors can jump to it.
std::string Describe(const Fault& fault);

}  // namespace layering
