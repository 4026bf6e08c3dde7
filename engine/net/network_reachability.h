#pragma once

#include <functional>

namespace engine {

// Whether the device could reach a network at all, from its interfaces' state: some interface
// other than loopback is up, running and has an address. It says nothing of whether an answer
// would come; that takes a request.
class NetworkReachability {
 public:
  using Source = std::function<bool()>;

  static bool IsReachable();
  // Replaces the interface check (tests); an empty source restores it.
  static void SetSource(Source source);
  // The check on the interfaces themselves.
  static bool AnyInterfaceUp();
};

}  // namespace engine
