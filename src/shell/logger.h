#pragma once

namespace lastpiece {

// The start-up hook that runs before the first screen is built.
class Logger {
 public:
  // The engine log stays off for the whole run: the player learns of trouble through the
  // on-screen banners, never through a console.
  static void Init();
};

}  // namespace lastpiece
