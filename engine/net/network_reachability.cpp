/*
 * Answers whether a network looks available, from an installed source if there is one and
 * otherwise from the system's interface list.
 */
#include "engine/net/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <utility>

namespace engine {
namespace {

NetworkReachability::Source& Override() {
  static NetworkReachability::Source source;
  return source;
}

}  // namespace

bool NetworkReachability::IsReachable() {
  return Override() ? Override()() : AnyInterfaceUp();
}

void NetworkReachability::SetSource(Source source) {
  Override() = std::move(source);
}

bool NetworkReachability::AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
    // getifaddrs lists entries without an address too, and entries of other families, so the
    // pointer is checked before the family is read and only IPv4 and IPv6 count.
    if (i->ifa_addr == nullptr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace engine
