// Cost of one engine frame with many updating objects.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"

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

}  // namespace

BENCHMARK_MAIN();
