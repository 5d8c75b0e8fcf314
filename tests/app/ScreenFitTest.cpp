// Every screen a player sees, at a small phone's 540x960 and a tall phone's 1170x2532: the
// play scripts are played headless on a screen of that size, and every few frames each label
// shown must fit its box at a readable size and each button or slider that takes a finger
// must be at least 44 reference pixels each way and on the screen. Layout needs no display.
#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "app/ScriptStepper.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/PersistentStore.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/save/SaveFiles.h"
#include "render/Atlas.h"
#include "render/Font.h"
#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr float kTarget = 44;   // reference pixels a finger needs
constexpr float kReadable = 24; // the smallest a label may shrink to, in reference pixels
constexpr int kEveryNthFrame = 4;

const render::Font& TheFont() {
    static render::Atlas atlas; // filled on the CPU only
    static render::Font font(render::Font::kDefaultFile, atlas);
    return font;
}

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::GameObject* p = o.transform().parent(); p; p = p->transform().parent())
        path = p->name + "/" + path;
    return path;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Steps as the script command does, and looks at the screen between frames.
class CheckingStepper : public HeadlessStepper {
  public:
    CheckingStepper(engine::Engine& e, Vec2 screen, std::map<std::string, std::string>& faults)
        : HeadlessStepper(e), faults_(faults) {
        e.screenSize = screen;
    }
    bool StepFrame() override {
        HeadlessStepper::StepFrame();
        if (++frame_ % kEveryNthFrame == 0) {
            Check();
            CheckRoomObjects();
        }
        return true;
    }

  private:
    void Fault(const engine::GameObject& o, const std::string& what) {
        const std::string scene = engine().SceneName(engine().activeSceneIndex());
        faults_.emplace(scene + ": " + PathOf(o) + ": " + what.substr(0, what.find('|')), what);
    }
    void Check() {
        engine::Engine& e = engine();
        e.ui().Layout();
        const engine::Rect screen{{0, 0}, e.screenSize};
        for (engine::Canvas* canvas : e.ui().drawingOrder())
            engine::WalkUiTree(*canvas, [&](const engine::UiNode& node) {
                if (!node.rect)
                    return;
                const engine::UiParts& parts = node.rect->parts();
                const engine::Rect box = node.rect->RectOfSize(node.size);
                if (const engine::Text* t = parts.text; t && t->enabled && !t->text.empty()) {
                    const render::TextBlock block =
                        render::TextLayout::Place(TheFont(), t->text, box, float(t->fontSize));
                    if (block.size < std::min(kReadable, float(t->fontSize)) ||
                        !Inside(block.bounds, box, 0.5f))
                        Fault(node.object, "text does not fit|\"" + t->text + "\" in " +
                                               std::to_string(int(node.size.x)) + "x" +
                                               std::to_string(int(node.size.y)) + " at " +
                                               std::to_string(block.size));
                }
                const bool button =
                    parts.button && parts.button->enabled && parts.button->interactable;
                const bool slider =
                    parts.slider && parts.slider->enabled && parts.slider->interactable;
                if (!button && !slider)
                    return;
                if (node.size.x < kTarget || node.size.y < kTarget)
                    Fault(node.object, "touch target too small|" +
                                           std::to_string(int(node.size.x)) + "x" +
                                           std::to_string(int(node.size.y)));
                if (!Inside(node.rect->ScreenRect(), screen, 1))
                    Fault(node.object, "touch target off the screen|");
            });
    }

    // The objects of a room that a finger finds by a ray (layer 10), as big on the screen as
    // a button must be.
    void CheckRoomObjects() {
        engine::Engine& e = engine();
        const engine::Camera* camera = engine::Camera::main(e);
        if (!camera)
            return;
        const float scale = std::min(e.screenSize.x / 1080, e.screenSize.y / 1920);
        std::vector<engine::GameObject*> open = e.RootObjects();
        while (!open.empty()) {
            engine::GameObject* o = open.back();
            open.pop_back();
            if (!o->activeInHierarchy())
                continue;
            for (engine::GameObject* child : o->transform().children())
                open.push_back(child);
            const auto* box = o->GetComponent<engine::BoxCollider>();
            if (o->layer != 10 || !box || !box->enabled)
                continue;
            engine::Vec2 lo(1e9f), hi(-1e9f);
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 local =
                    box->center +
                    box->size * 0.5f *
                        engine::Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                const engine::Vec3 p =
                    camera->WorldToScreenPoint(o->transform().TransformPoint(local));
                lo = glm::min(lo, Vec2(p.x, p.y));
                hi = glm::max(hi, Vec2(p.x, p.y));
            }
            const Vec2 size = (hi - lo) / scale;
            if (size.x < kTarget || size.y < kTarget)
                Fault(*o, "room object too small to tap|" + std::to_string(int(size.x)) + "x" +
                              std::to_string(int(size.y)) + " reference px");
        }
    }

    std::map<std::string, std::string>& faults_;
    long frame_ = 0;
};

// Plays tests/scripts/NAME.script in a data folder filled from NAME.data/, as ctest does.
std::map<std::string, std::string> Play(const std::string& name, Vec2 screen) {
    TempDir data;
    const fs::path scripts = fs::path(CHIMERA_SOURCE_DIR) / "tests" / "scripts";
    if (fs::is_directory(scripts / (name + ".data")))
        for (const auto& entry : fs::directory_iterator(scripts / (name + ".data"))) {
            const fs::path json = entry.path();
            if (json.extension() != ".json")
                continue;
            const std::string pack = Quote(fs::path(CHIMERA_BIN_DIR) / "chimera") + " save pack " +
                                     Quote(json) + " " + Quote(data / json.stem()) + " >/dev/null";
            EXPECT_EQ(std::system(pack.c_str()), 0) << pack;
        }
    Options o;
    o.command = "script";
    o.args = {(scripts / (name + ".script")).string()};
    o.dataDir = data.path().string();
    o.seed = 1;
    const fs::path folder = engine::PersistentStore::Folder();
    engine::PersistentStore::SetFolder(data.path());
    std::map<std::string, std::string> faults;
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    const int status = RunScriptCommand(
        o, [&](engine::Engine& e) { return std::make_unique<CheckingStepper>(e, screen, faults); });
    std::cout.rdbuf(out);
    engine::PersistentStore::SetFolder(folder);
    EXPECT_EQ(status, 0) << name << " at " << screen.x << "x" << screen.y;
    return faults;
}

// The scripts that tap by names, so that they play on any screen: a first start through the
// prologue into the builder and a creature saved, the map and the embark dialog, a whole run
// past every room kind, a lost battle.
const char* const kScripts[] = {"first-creature", "world-map", "embark", "campaign-run",
                                "lost-battle"};

TEST(ScreenFit, EveryLabelFitsAndEveryTargetTakesAFingerAtBothSizes) {
    for (Vec2 screen : {Vec2(540, 960), Vec2(1170, 2532)})
        for (const char* script : kScripts) {
            const auto faults = Play(script, screen);
            std::string list;
            for (const auto& [where, what] : faults)
                list += "\n  " + where + " (" + what.substr(what.find('|') + 1) + ")";
            EXPECT_TRUE(faults.empty())
                << script << " at " << screen.x << "x" << screen.y << ":" << list;
        }
}

} // namespace
