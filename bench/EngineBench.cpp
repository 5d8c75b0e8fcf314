// Frame cost of a busy scene: every object updates and runs a tween.
#include "engine/Engine.h"
#include "engine/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void OnUpdate() override { angle += 90.0f * engine().clock().deltaTime; }
};

// Bobs between two heights forever, one tween at a time.
void Bob(engine::Ref<engine::GameObject> o, float y) {
    if (!o)
        return;
    o->engine().tweens().MoveY(o.get(), y, 2.0f).OnComplete([o, y] { Bob(o, -y); });
}

void BM_Frame1000Objects(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) {
        auto* o = e.CreateObject("o" + std::to_string(i));
        o->transform().localPosition = {float(i % 40), 0, float(i / 40)};
        o->AddComponent<Spinner>();
        Bob(o, 1.0f);
    }
    e.Step(engine::Engine::kFixedFrame); // start everything
    for (auto _ : state)
        e.Step(engine::Engine::kFixedFrame);
    benchmark::DoNotOptimize(e.objectCount());
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
