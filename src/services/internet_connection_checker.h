#pragma once

#include <string>

#include "engine/assets/game_event.h"
#include "foundation/singleton.h"

namespace lastpiece {

// Tells the app whether the device is online: a probe at start and then a set time after each
// probe ends. A probe is offline at once while no network is reachable; otherwise it sends one
// GET to the probe address and counts as online when that ends without an error. The flag and
// the two transition events are process-wide.
class InternetConnectionChecker : public PersistentSingleton<InternetConnectionChecker> {
 public:
  // Screen data.
  bool _checkInternetConnectionOnStart = true;
  bool _checkPeriodically = true;
  float _checkInternetConnectTimeInSeconds = 30.0f;
  std::string _probeAddress;
  // The request has no time-out of its own; one that never ended would stop all later probes.
  float _probeTimeoutInSeconds = 10.0f;

  static bool hasInternetConnection();
  // Raised when a probe's result turns from offline to online, and from online to offline.
  static engine::GameEvent& onInternetConnected();
  static engine::GameEvent& onInternetDisconnected();

  void CheckInternetConnection();

  bool isCheckingTheInternetConnectionNow() const { return _isCheckingTheInternetConnectionNow; }
  float nextCheckTime() const { return _nextCheckTime; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void EndCheck(bool online);

  float _nextCheckTime = 0;
  bool _isCheckingTheInternetConnectionNow = false;
  bool _wasConnected = false;
};

}  // namespace lastpiece
