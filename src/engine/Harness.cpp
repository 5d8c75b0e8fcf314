/*
 * Steps an engine a fixed frame at a time, feeding input between steps, and collects the lines
 * logged at error level through a listener set up in the constructor. The destructor tears the
 * engine down, then matches the collected errors against the expected fragments and passes
 * mismatches to a reporter shared by all harnesses.
 */
#include "engine/Harness.h"

#include "engine/Camera.h"
#include "engine/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
Harness::Reporter& TheReporter() {
    static Harness::Reporter reporter;
    return reporter;
}
} // namespace

Harness::Harness(std::uint64_t seed) : engine_(std::in_place) {
    engine_->random().Seed(seed);
    engine_->log().onLine.AddListener([this](const DebugLog::Line& line) {
        if (line.level == LogLevel::Error)
            errors_.push_back(line.text);
    });
}

Harness::~Harness() {
    // Errors logged while the engine comes down still reach errors_ through the listener, so it
    // must go before the problems are counted.
    engine_.reset();
    if (const Reporter& report = TheReporter())
        for (const std::string& problem : LoggedErrorProblems())
            report(problem);
}

Harness::Reporter Harness::SetReporter(Reporter reporter) {
    return std::exchange(TheReporter(), std::move(reporter));
}

void Harness::ExpectLoggedError(std::string fragment) {
    expected_.push_back(std::move(fragment));
}

std::vector<std::string> Harness::LoggedErrorProblems() const {
    const auto contains = [](const std::string& line, const std::string& fragment) {
        return line.find(fragment) != std::string::npos;
    };
    std::vector<std::string> problems;
    // Matching is by substring and not one to one: the fragment "mesh" covers both "no mesh" and
    // "bad mesh", and one line can satisfy several fragments.
    for (const std::string& error : errors_)
        if (std::none_of(expected_.begin(), expected_.end(),
                         [&](const std::string& f) { return contains(error, f); }))
            problems.push_back("unexpected error in the log: " + error);
    for (const std::string& fragment : expected_)
        if (std::none_of(errors_.begin(), errors_.end(),
                         [&](const std::string& e) { return contains(e, fragment); }))
            problems.push_back("an expected error was not logged: " + fragment);
    return problems;
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->Step(Engine::kFixedFrame);
}

void Harness::StepSeconds(double seconds) {
    // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost one extra
    // frame.
    const double end = engine_->clock().realTime + seconds - 1e-9;
    while (engine_->clock().realTime < end)
        engine_->Step(Engine::kFixedFrame);
}

void Harness::Tap(Vec2 screen, int finger) {
    engine_->input().PressFinger(finger, screen);
    // Input holds back a release queued behind its press, so the press gets a frame of its own
    // before the release is queued.
    Step();
    engine_->input().ReleaseFinger(finger);
    Step();
}

void Harness::Click(Vec2 screen) {
    engine_->input().SetMousePosition(screen);
    engine_->input().SetMouseButton(0, true);
    Step();
    engine_->input().SetMouseButton(0, false);
    Step();
}

std::optional<Vec2> Harness::ScreenPointOf(const std::string& name) {
    GameObject* target = engine_->Find(name);
    Camera* camera = Camera::main(*engine_);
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
