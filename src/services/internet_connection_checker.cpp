/*
 * Keeps one process-wide online flag with two events and updates them by probing the network.
 * Start and Update both go through CheckInternetConnection, and each probe that reports back ends
 * in EndCheck, which stores the result, raises an event on a change and sets the next time. The
 * state is separate from the component, so the static accessors work without an instance.
 */
#include "services/internet_connection_checker.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"

namespace lastpiece {
namespace {

struct ConnectionState {
  bool online = false;
  std::unique_ptr<engine::GameEvent> connected;
  std::unique_ptr<engine::GameEvent> disconnected;

  ConnectionState() { Clear(); }
  // The events are replaced, not emptied, so a reference taken before a reset must not be used
  // after it.
  void Clear() {
    online = false;
    connected = std::make_unique<engine::GameEvent>("onInternetConnected");
    disconnected = std::make_unique<engine::GameEvent>("onInternetDisconnected");
  }
};

// Lives for the process; a reset engine starts offline with no listeners.
ConnectionState& State() {
  static ConnectionState state = [] {
    // The hook calls State only when a reset happens; calling it here would re-enter the
    // initialiser of the same static.
    engine::Engine::AddResetHook([] { State().Clear(); });
    return ConnectionState{};
  }();
  return state;
}

// Time since the app started; probes keep their rhythm whatever the game's time scale.
float Now() {
  return engine::Time::unscaledTime();
}

}  // namespace

bool InternetConnectionChecker::hasInternetConnection() {
  return State().online;
}

engine::GameEvent& InternetConnectionChecker::onInternetConnected() {
  return *State().connected;
}

engine::GameEvent& InternetConnectionChecker::onInternetDisconnected() {
  return *State().disconnected;
}

void InternetConnectionChecker::Awake() {
  PersistentSingleton::Awake();
  State();
}

void InternetConnectionChecker::Start() {
  if (_checkInternetConnectionOnStart) CheckInternetConnection();
}

void InternetConnectionChecker::Update() {
  if (_checkPeriodically && !_isCheckingTheInternetConnectionNow && Now() > _nextCheckTime) {
    CheckInternetConnection();
  }
}

void InternetConnectionChecker::CheckInternetConnection() {
  // Allows one probe at a time, even for direct calls.
  if (_isCheckingTheInternetConnectionNow) return;
  _isCheckingTheInternetConnectionNow = true;
  if (!engine::NetworkReachability::IsReachable()) {
    EndCheck(false);
    return;
  }
  // The answer can come after this component is destroyed; the handle then yields null and the
  // answer is ignored.
  engine::Handle<InternetConnectionChecker> self(this);
  engine::HttpClient::Current().Get(_probeAddress, _probeTimeoutInSeconds,
                                    [self](const engine::HttpOutcome& outcome) {
                                      if (InternetConnectionChecker* checker = self.get()) {
                                        checker->EndCheck(outcome.ok);
                                      }
                                    });
}

void InternetConnectionChecker::EndCheck(bool online) {
  ConnectionState& state = State();
  // Set before the events are raised, because listeners such as InAppReviewManager read the flag
  // at once. A first result of offline raises nothing, as the previous state starts as offline.
  state.online = online;
  if (online && !_wasConnected) state.connected->Raise();
  if (!online && _wasConnected) state.disconnected->Raise();
  _wasConnected = online;
  _isCheckingTheInternetConnectionNow = false;
  // Counted from the end of the probe: one that ends at 4 seconds is followed by the next after
  // 34.
  _nextCheckTime = Now() + _checkInternetConnectTimeInSeconds;
}

}  // namespace lastpiece
