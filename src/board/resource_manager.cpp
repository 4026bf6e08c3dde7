/*
 * Flies collected coins to the coin counter and pays them on landing. ExecutePickup marks the
 * token, makes a flying copy under the canvas, stores the value in a flight record and lets a
 * tween carry the copy. Arrive finds that record by id, removes it, plays the icon's reaction and
 * pays. The records in _flights are the coins still owed, so OnDestroy can pay whatever has not
 * landed.
 */
#include "board/resource_manager.h"

#include <algorithm>
#include <numeric>

#include "board/game_resource.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render2d/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "foundation/coin_sum.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

constexpr engine::Vec3 kPunch{0.3f, 0.3f, 0};
constexpr float kPunchSeconds = 0.1f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
const engine::Vec2 kCentre{0.5f, 0.5f};

}  // namespace

engine::Tween PunchIcon(engine::Transform& icon, std::function<void()> onEnd) {
  // The icon may be destroyed during the punch, so the callback checks a handle instead of keeping
  // the reference.
  engine::Handle<engine::Transform> target(&icon);
  return engine::PunchScale(icon, kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity)
      .OnComplete([target, onEnd = std::move(onEnd)] {
        // Puts the scale back to exactly 1, which makes 1 the resting scale of an icon punched
        // here. onEnd runs even when the icon is gone, so a caller's busy flag is still cleared.
        if (target) target->SetLocalScale({1, 1, 1});
        if (onEnd) onEnd();
      });
}

void ResourceManager::CollectResource(GameResource& gameResource) {
  switch (gameResource.resourceType) {
    case ResourceType::Coin:
      ExecutePickup(gameResource, _flyingResourcePf, _resourceArrivalEffectPf,
                    _coinIconPosRectTransform.get(), _coinIcon.get());
      break;
  }
}

void ResourceManager::ExecutePickup(GameResource& gameResource, const engine::Template* flyingPf,
                                    const engine::Template* arrivalEffectPf,
                                    engine::RectTransform* resourceIconParent,
                                    engine::RectTransform* resourceIcon) {
  // A token handed over twice starts one flight. The flag also tells the level-completed screen
  // that its coins are owed here.
  if (gameResource.resourceType != ResourceType::Coin || gameResource._collected) return;
  gameResource._collected = true;
  // A copy needs both a template and an icon to fly to; without either, the coins are paid without
  // a flight.
  engine::GameObject* copy = flyingPf && resourceIconParent
                                 ? MakeCopy(gameResource, *flyingPf, resourceIconParent)
                                 : nullptr;
  const engine::Vec3 tokenPosition = gameResource.transform().position();
  // A missing control point falls back to the one before it: the first to the token's position,
  // the second to the first.
  const engine::Vec3 control1 =
      gameResource.controlPointIn ? gameResource.controlPointIn->position() : tokenPosition;
  const engine::Vec3 control2 =
      _coinDeviationTransform ? _coinDeviationTransform->position() : control1;
  const engine::Vec3 end =
      resourceIconParent ? resourceIconParent->transform().position() : tokenPosition;
  // Flights are found by id because each landing erases a record and shifts the positions of those
  // behind it.
  const int id = _nextFlightId++;
  _flights.push_back({id, gameResource.resourceType, gameResource.value, copy, resourceIcon});
  // The value travels in the flight record: the token goes now.
  engine::Destroy(gameResource.gameObject());
  if (copy == nullptr) {  // nothing to fly: the coins land at once
    Arrive(id, arrivalEffectPf);
    return;
  }
  engine::Handle<engine::Transform> moving(&copy->transform());
  // Linked to this manager's lifetime, so a flight cut off by its destruction is paid by OnDestroy
  // and not by the tween.
  engine::TweenManager::Instance()
      .Path([moving] { return moving ? moving->position() : engine::Vec3{}; },
            [moving](engine::Vec3 p) {
              if (moving) moving->SetPosition(p);
            },
            control1, control2, end, _animationDuration)
      .SetEase(engine::Ease::Linear)
      .SetLink(lifetime())
      .OnComplete([this, id, arrivalEffectPf] { Arrive(id, arrivalEffectPf); });
}

engine::GameObject* ResourceManager::MakeCopy(const GameResource& token,
                                              const engine::Template& flyingPf,
                                              engine::RectTransform* resourceIconParent) {
  engine::RectTransform* canvas = _targetCanvasRectTransform.get();
  engine::GameObject* copy = engine::Instantiate(flyingPf, canvas ? &canvas->transform() : nullptr);
  auto* rect = copy->GetComponent<engine::RectTransform>();
  if (rect && canvas) {
    // The token's place as a fraction of the view; without a camera the copy starts from the
    // canvas centre.
    const engine::Vec3 viewport =
        _targetCamera ? _targetCamera->WorldToViewportPoint(token.transform().position())
                      : engine::Vec3{kCentre.x, kCentre.y, 0};
    const engine::Vec2 offset = rect->anchoredPosition();
    rect->SetAnchors({viewport.x, viewport.y}, {viewport.x, viewport.y});
    // Puts the template's own offset back after the anchor change, so it counts from the token's
    // point.
    rect->SetAnchoredPosition(offset);
    // Centre-anchored from here on, without moving.
    const engine::Rect area = canvas->rect();
    rect->SetAnchors(kCentre, kCentre);
    // Turns the anchor shift into canvas units. With a width of 1000, a viewport x of 0.8 and an
    // offset of 5, x becomes 5 + 0.3 x 1000 = 305.
    rect->SetAnchoredPosition({offset.x + (viewport.x - kCentre.x) * area.width,
                               offset.y + (viewport.y - kCentre.y) * area.height});
  }
  copy->SetParent(resourceIconParent->gameObject(), true);
  return copy;
}

void ResourceManager::Arrive(int flightId, const engine::Template* arrivalEffectPf) {
  auto it = std::find_if(_flights.begin(), _flights.end(),
                         [flightId](const Flight& f) { return f.id == flightId; });
  // No record means the flight was already settled, so nothing is paid again.
  if (it == _flights.end()) return;
  const Flight flight = *it;
  // Removed before Pay raises its event, so that a listener reading valueInFlight does not find
  // coins that are already in the balance.
  _flights.erase(it);
  if (flight.copy) engine::Destroy(flight.copy.get());
  if (engine::RectTransform* icon = flight.icon.get()) {
    // Coins landing during a punch are paid without starting another, so punches from here do not
    // overlap on the icon.
    if (!_isScaling) {
      _isScaling = true;
      engine::Handle<ResourceManager> self(this);
      PunchIcon(icon->transform(), [self] {
        if (self) self->_isScaling = false;
      });
    }
    if (arrivalEffectPf) engine::Instantiate(*arrivalEffectPf, &icon->transform());
  }
  Pay(flight.type, flight.value);
}

void ResourceManager::Pay(ResourceType type, int value) {
  if (type == ResourceType::Coin && _coinAmount)
    _coinAmount->SetValue(SaturatingAdd(_coinAmount->Value(), value));
  // Raised even when no balance is wired.
  Raise(_updateUIEvent);
}

int ResourceManager::valueInFlight() const {
  // Saturates like the balance, so a large sum stops at the limit instead of overflowing.
  return std::accumulate(_flights.begin(), _flights.end(), 0,
                         [](int sum, const Flight& f) { return SaturatingAdd(sum, f.value); });
}

void ResourceManager::OnDestroy() {
  const std::vector<Flight> unfinished = std::move(_flights);
  // Emptied before the payments, so that listeners they trigger see no flight that is also being
  // paid.
  _flights.clear();
  for (const Flight& flight : unfinished) Pay(flight.type, flight.value);
}

}  // namespace lastpiece
