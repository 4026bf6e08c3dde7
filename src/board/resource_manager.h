#pragma once

#include <functional>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "foundation/singleton_mono_behavior.h"

namespace engine {
class Camera;
class RectTransform;
class Template;
class Transform;
}  // namespace engine

namespace lastpiece {

class GameResource;

// The short punch an icon gives when coins reach it or leave it: out by 0.3 on x and y and back
// over 0.1 s; onEnd runs once it has settled at scale 1.
engine::Tween PunchIcon(engine::Transform& icon, std::function<void()> onEnd);

// Flies a copy of each collected token along a curve to the coin counter's icon and adds the
// token's value to the balance when the copy arrives.
class ResourceManager : public SingletonMonoBehavior<ResourceManager> {
 public:
  enum class ResourceType { Coin = 0 };

  // Screen data.
  engine::IntVariable* _coinAmount = nullptr;
  engine::Handle<engine::RectTransform> _coinIconPosRectTransform;  // end of the flight
  engine::Handle<engine::RectTransform> _coinIcon;                  // punched on arrival
  engine::Handle<engine::Camera> _targetCamera;                     // sees the tokens
  engine::Handle<engine::RectTransform> _targetCanvasRectTransform;
  engine::Handle<engine::Transform> _coinDeviationTransform;  // second control point
  const engine::Template* _flyingResourcePf = nullptr;
  const engine::Template* _resourceArrivalEffectPf = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;
  float _animationDuration = 0.4f;

  // Takes the token over: its object goes at once and a copy carries its value to
  // resourceIcon, a child of resourceIconParent's position.
  void ExecutePickup(GameResource& gameResource, const engine::Template* flyingPf,
                     const engine::Template* arrivalEffectPf,
                     engine::RectTransform* resourceIconParent,
                     engine::RectTransform* resourceIcon);
  // The pickup a token asks for on its first frame.
  void CollectResource(GameResource& gameResource);

  // Coins carried by copies still in the air.
  int valueInFlight() const;

 protected:
  // Copies still in the air pay their coins: they must not vanish with the screen.
  void OnDestroy() override;

 private:
  struct Flight {
    int id;
    ResourceType type;
    int value;
    engine::Handle<engine::GameObject> copy;
    engine::Handle<engine::RectTransform> icon;
  };

  // The copy's start on the canvas, where the token is seen.
  engine::GameObject* MakeCopy(const GameResource& token, const engine::Template& flyingPf,
                               engine::RectTransform* resourceIconParent);
  void Arrive(int flightId, const engine::Template* arrivalEffectPf);
  void Pay(ResourceType type, int value);

  bool _isScaling = false;
  std::vector<Flight> _flights;
  int _nextFlightId = 1;
};

}  // namespace lastpiece
