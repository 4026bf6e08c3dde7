// Cost of one engine frame with many updating objects, and with a typical screen's mix of idle
// components and running tweens (the budget for that one is 50 µs a frame).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/tween/transform_tweens.h"

namespace {

class Spinner : public engine::Behaviour {
 protected:
  void Update() override { transform().SetLocalEulerZ(transform().localEulerZ() + 1.0f); }
};

void BM_StepWithUpdatingObjects(benchmark::State& state) {
  engine::HeadlessRuntime runtime;
  engine::GameObject* parent = engine::GameObject::Create("root");
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject::Create("spinner", parent)->AddComponent<Spinner>();
  }
  runtime.Frame();  // starts
  for (auto _ : state) runtime.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWithUpdatingObjects)->Arg(100)->Arg(1000);

class Idle : public engine::Behaviour {
 protected:
  void Update() override {}
};

void BM_StepWithIdleComponentsAndTweens(benchmark::State& state) {
  constexpr int kComponents = 500;
  constexpr int kTweens = 200;
  constexpr float kLongerThanTheRun = 1.0e6f;
  engine::HeadlessRuntime runtime;
  engine::GameObject* parent = engine::GameObject::Create("root");
  for (int i = 0; i < kComponents; ++i) {
    engine::GameObject* object = engine::GameObject::Create("idle", parent);
    object->AddComponent<Idle>();
    if (i < kTweens) {
      engine::TweenPosition(object->transform(), {100.0f, 50.0f, 0.0f}, kLongerThanTheRun);
    }
  }
  runtime.Frame();  // starts
  for (auto _ : state) runtime.Frame();
}
BENCHMARK(BM_StepWithIdleComponentsAndTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
