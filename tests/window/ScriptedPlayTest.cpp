// Scripts played in the window, as `chimera --script` plays them. At every screenshot line
// the picture is checked: not blank, each button that is on top shows its colour inside its
// rectangle, and each is a touch target of at least 44 reference pixels each way.
#include "window/WindowFixture.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/WindowStepper.h"
#include "engine/PersistentStore.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "render/UiRenderer.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace window_test;
using engine::Vec2;
using engine::Vec3;

namespace {

const std::filesystem::path kScripts =
    std::filesystem::path(CHIMERA_SOURCE_DIR) / "tests/window/scripts";

// Every button under the canvases, active in the hierarchy.
void Buttons(engine::GameObject& o, std::vector<engine::Button*>& out) {
    if (!o.activeInHierarchy())
        return;
    if (auto* b = o.GetComponent<engine::Button>(); b && b->enabled)
        out.push_back(b);
    for (engine::GameObject* child : o.transform().children())
        Buttons(*child, out);
}

class CheckingStepper : public ScriptStepper {
  public:
    CheckingStepper(engine::Engine& e, GameWindow& window) : ScriptStepper(e), window_(window) {}
    bool StepFrame() override { return window_.StepFrame(); }
    void Screenshot(const std::filesystem::path& file) override {
        const std::string name = file.stem().string();
        const Shot shot = window_test::Screenshot(window_, name);
        ++shots;
        EXPECT_GT(shot.Colours(), 3) << name << " is blank";
        std::vector<engine::Button*> buttons;
        for (engine::Canvas* canvas : engine().ui().canvases())
            Buttons(canvas->gameObject(), buttons);
        for (engine::Button* b : buttons) {
            engine::GameObject& o = b->gameObject();
            const auto* rect = o.GetComponent<engine::UiRect>();
            ASSERT_NE(rect, nullptr) << o.name;
            const Vec2 size = rect->size();
            EXPECT_GE(std::min(size.x, size.y), 44) << name << ": '" << o.name << "' is too small";
            const auto* image = o.GetComponent<engine::Image>();
            if (!image || !image->enabled || !image->sprite.empty() || image->color.a < 1)
                continue;
            // A point inside the rectangle, clear of a centred label.
            const engine::Rect r = o.GetComponent<engine::UiRect>()->ScreenRect();
            const Vec2 at(r.min.x + 4, r.max.y - 4);
            engine::GameObject* top = engine().ui().ObjectAt(at);
            if (top != &o)
                continue; // covered by a dialog
            const engine::Color want =
                render::UiRenderer::ButtonTint(image->color, false, b->interactable);
            EXPECT_TRUE(Near(shot.At(at), Vec3(want))) << name << ": '" << o.name << "'";
            ++checkedButtons;
        }
    }
    int shots = 0;
    int checkedButtons = 0;

  private:
    GameWindow& window_;
};

// Plays a script from the boot scene, with the save file made from `save` when given.
void Play(const std::string& script, const std::string& save, int shots, int minButtons,
          Vec2 size = {540, 960}) {
    TempDir data("script-" + script);
    engine::PersistentStore::SetFolder(data.path());
    if (!save.empty()) {
        std::ifstream in(kScripts / save);
        const std::string json((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        engine::PersistentStore::WriteFile(data.path() / "chimera.sav",
                                           SaveGraph::Encode(SaveJson::Parse(json)));
    }
    const Script s = Script::Load(kScripts / script);
    Boot boot(CHIMERA_CONTENT_DIR);
    Options o;
    o.seed = 1;
    GameWindowSettings settings;
    settings.contentDir = CHIMERA_CONTENT_DIR;
    settings.fixedStep = true;
    settings.window.width = int(size.x);
    settings.window.height = int(size.y);
    GameWindow window(*boot.engine, settings);
    boot.Start(o);
    CheckingStepper stepper(*boot.engine, window);
    ScriptRunner runner(s, stepper);
    const ScriptOutcome outcome = runner.Run();
    EXPECT_TRUE(outcome.held) << outcome.message;
    EXPECT_EQ(stepper.shots, shots);
    EXPECT_GE(stepper.checkedButtons, minButtons);
}

TEST(ScriptedPlay, TheBootTheWorldMapAndTheBonfireLocationByTaps) {
    Play("walk.script", "walk.sav.json", 4, 3);
}

TEST(ScriptedPlay, AFirstStartReachesThePrologue) {
    Play("first-start.script", "", 1, 0);
}

// The builder's script taps the points where a phone's 1080x1920 screen shows the creature.
TEST(ScriptedPlay, TheBuilderPlacesRemovesAndSavesByTaps) {
    Play("builder.script", "builder.sav.json", 4, 4, {1080, 1920});
}

} // namespace
