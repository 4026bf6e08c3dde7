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

// Scans the sources below engine/, src/, app/, tools/, tests/, bench/ and fuzz/ of the tree at
// `root`:
//   - engine/ includes only engine/ headers and system headers;
//   - platform headers (SDL, curl, libgcrypt, OpenSSL) are included only by engine/, the
//     engine's own tests (tests/engine/) and the benchmarks (bench/);
//   - game code (src/) includes nothing of app/, and outside src/screens/ no screens/ header
//     (the app sits above the screens, the screens above the rest of the game).
// Faults come in file then line order.
std::vector<Fault> FindFaults(const std::filesystem::path& root);

// "file:line: message", the form compilers use, so editors can jump to it.
std::string Describe(const Fault& fault);

}  // namespace layering
