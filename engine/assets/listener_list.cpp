/*
 * Supplies listener ids and logs listener failures.
 */
#include "engine/assets/listener_list.h"

#include <string>

#include "engine/log/log.h"

namespace engine::detail {

ListenerId NextListenerId() {
  // One counter serves all lists; pre-increment makes the first id 1.
  static ListenerId next = kNoListener;
  return ++next;
}

void ReportListenerFailure(std::string_view source, std::string_view what) {
  Log::Error("'" + std::string(source) + "': a listener threw: " + std::string(what));
}

}  // namespace engine::detail
