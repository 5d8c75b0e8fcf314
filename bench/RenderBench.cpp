// Cost of drawing a busy frame in a real window at 540x960 (run under xvfb-run for Mesa's
// software renderer): 10 creatures of 10 shapes each under a canvas of 40 images and 40 labels.
#include "app/GameWindow.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlatformError.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Every position, shape and colour comes from loop indices alone, so each run draws the same scene
// and its figures can be compared.
void BuildScene(engine::Engine& e) {
    engine::GameObject* camera = e.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 6, -12};
    camera->transform().localRotation = engine::Euler(25, 0, 0);
    camera->AddComponent<engine::Camera>();
    const engine::MeshPrimitive kinds[] = {
        engine::MeshPrimitive::Box, engine::MeshPrimitive::Sphere, engine::MeshPrimitive::Capsule};
    // Two rows of five: c = 7 gives x = 2 * 3 - 6 = 0 and z = 4, because c / 5 divides as integers
    // before the cast.
    for (int c = 0; c < 10; ++c) {
        engine::GameObject* heart = e.CreateObject("Creature " + std::to_string(c));
        // A heart whose own shape its parts cover, as a built creature's is: the shadow's caster.
        auto* hidden = heart->AddComponent<engine::MeshShape>();
        hidden->enabled = false;
        hidden->castsShadow = true;
        heart->transform().localPosition = {float(c % 5) * 3 - 6, 1.5f, float(c / 5) * 4};
        for (int p = 0; p < 10; ++p) {
            engine::GameObject* part = e.CreateObject("Part", heart);
            // Positions are set on a child of the heart, in three columns; p = 9 stands alone in
            // the fourth row at x = -0.5, y = 0.6.
            part->transform().localPosition = {float(p % 3) * 0.5f - 0.5f,
                                               float(p / 3) * 0.4f - 0.6f, 0};
            auto* shape = part->AddComponent<engine::MeshShape>();
            shape->primitive = kinds[p % 3];
            shape->size = {0.5f, 0.6f, 0.5f};
            // Red climbs from 0.3 to 0.93 and blue falls from 0.8 to 0.17 over the ten parts;
            // beyond eleven parts red would pass 1.
            shape->colour = {0.3f + 0.07f * p, 0.5f, 0.8f - 0.07f * p, 1};
        }
    }
    engine::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 40; ++i) {
        // Five columns by eight rows, centred on zero: i = 39 lands at (400, 700). Image and label
        // share the spot, so each label lies over its image.
        const engine::Vec3 at(float(i % 5) * 200 - 400, float(i / 5) * 200 - 700, 0);
        engine::GameObject* image = e.CreateObject("Image " + std::to_string(i), canvas);
        image->transform().localPosition = at;
        image->AddComponent<engine::UiRect>()->SetSizeDelta({180, 90});
        image->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.3f, 0.8f};
        engine::GameObject* label = e.CreateObject("Label " + std::to_string(i), canvas);
        label->transform().localPosition = at;
        label->AddComponent<engine::UiRect>()->SetSizeDelta({180, 90});
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Label " + std::to_string(i);
        text->fontSize = 32;
        text->color = {1, 1, 1, 1};
    }
}

// The engine is declared before the window, so the window is destroyed first.
void BM_RenderFrame(benchmark::State& state) {
    engine::Engine e;
    BuildScene(e);
    GameWindowSettings s;
    s.contentDir = CHIMERA_CONTENT_DIR;
    s.fixedStep = true; // no vsync: as fast as frames draw
    // Declared outside the try block so that the window outlives it; a constructor that throws
    // ends the benchmark as skipped, with the reason.
    std::unique_ptr<GameWindow> window;
    try {
        window = std::make_unique<GameWindow>(e, s);
    } catch (const std::exception& error) {
        state.SkipWithError((std::string(error.what()) + "; run under xvfb-run").c_str());
        return;
    }
    // These frames run before the timed loop and so stay out of the figure.
    for (int i = 0; i < 10; ++i) // warm the shader cache and the buffers
        window->StepFrame();
    for (auto _ : state)
        window->StepFrame();
    // Read once after the loop, so this is the count of the last frame drawn.
    state.counters["draw-calls"] = window->drawCalls();
}
// Main.cpp finds this result by the function's name, and a rename there or here silently drops the
// render-frame line.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

} // namespace
