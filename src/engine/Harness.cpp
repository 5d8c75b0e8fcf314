#include "engine/Harness.h"

#include "engine/Camera.h"
#include "engine/Input.h"

#include <cmath>

namespace engine {

Harness::Harness(std::uint64_t seed) {
    engine_.random().Seed(seed);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_.Step(Engine::kFixedFrame);
}

void Harness::StepSeconds(double seconds) {
    const double end = engine_.clock().realTime + seconds - 1e-9;
    while (engine_.clock().realTime < end)
        engine_.Step(Engine::kFixedFrame);
}

void Harness::Tap(Vec2 screen, int finger) {
    engine_.input().PressFinger(finger, screen);
    Step();
    engine_.input().ReleaseFinger(finger);
    Step();
}

void Harness::Click(Vec2 screen) {
    engine_.input().SetMousePosition(screen);
    engine_.input().SetMouseButton(0, true);
    Step();
    engine_.input().SetMouseButton(0, false);
    Step();
}

std::optional<Vec2> Harness::ScreenPointOf(const std::string& name) {
    GameObject* target = engine_.Find(name);
    Camera* camera = Camera::main(engine_);
    if (!target || !camera)
        return std::nullopt;
    const Vec3 p = camera->WorldToScreenPoint(target->transform().position());
    if (p.z <= 0)
        return std::nullopt;
    return Vec2(p.x, p.y);
}

bool Harness::TapObject(const std::string& name, int finger) {
    const std::optional<Vec2> at = ScreenPointOf(name);
    if (at)
        Tap(*at, finger);
    return at.has_value();
}

} // namespace engine
