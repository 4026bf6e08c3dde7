#include "screens/statistics_window.h"

#include "foundation/shared_keys.h"

namespace lastpiece {

StatisticsWindow BuildStatisticsWindow(engine::GameObject* parent) {
  return {BuildModalWindow(parent, "StatisticsWindow", {900, 1200}, "Statistics",
                           &Shared(keys::closeAllOpenWindowsEvent))};
}

}  // namespace lastpiece
