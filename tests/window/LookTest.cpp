// Creatures and enemies drawn as models, not flat shapes: at the points of a part where its
// model's colours differ (an eye's white and its pupil, a leg's stripes), the screen differs.
#include "window/WindowFixture.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptStepper.h"
#include "engine/Camera.h"
#include "engine/Content.h"
#include "engine/Environment.h"
#include "engine/MeshModel.h"
#include "engine/ModelList.h"
#include "engine/PersistentStore.h"
#include "engine/Ui.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

using namespace window_test;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

const std::filesystem::path kScripts =
    std::filesystem::path(CHIMERA_SOURCE_DIR) / "tests/window/scripts";

using ShotCheck = std::function<void(const std::string&, const Shot&, engine::Engine&)>;

// Hands each screenshot and its name to a single callback. It keeps no count, so a test that
// relies on its checks having run must count them itself.
class CheckingStepper : public ScriptStepper {
  public:
    CheckingStepper(engine::Engine& e, GameWindow& window, ShotCheck check)
        : ScriptStepper(e), window_(window), check_(std::move(check)) {}
    bool StepFrame() override { return window_.StepFrame(); }
    void Screenshot(const std::filesystem::path& file) override {
        check_(file.stem().string(), window_test::Screenshot(window_, file.stem().string()),
               engine());
    }

  private:
    GameWindow& window_;
    ShotCheck check_;
};

// The order matters: the save is written before Boot is made, and the window is open before the
// game starts. `data` is declared first, so its folder outlives the engine and the window.
void Play(const std::string& script, const std::string& save, ShotCheck check) {
    TempDir data("look-" + script);
    engine::PersistentStore::SetFolder(data.path());
    std::ifstream in(kScripts / save);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::PersistentStore::WriteFile(data.path() / "chimera.sav",
                                       SaveGraph::Encode(SaveJson::Parse(json)));
    const Script s = Script::Load(kScripts / script);
    Boot boot(CHIMERA_CONTENT_DIR);
    GameWindow window(*boot.engine, FlowWindowSettings({540, 960}));
    Options o;
    o.seed = 1;
    boot.Start(o);
    CheckingStepper stepper(*boot.engine, window, std::move(check));
    ScriptRunner runner(s, stepper);
    const ScriptOutcome outcome = runner.Run();
    EXPECT_TRUE(outcome.held) << outcome.message;
}

// The shown model on an object of that name under `root`, if any.
engine::MeshModel* ModelNamed(engine::Engine& e, const std::string& name) {
    // The first match in the list wins, and models that are disabled or inactive are passed over,
    // so a hidden object of the same name is not returned.
    for (engine::MeshModel* m : e.models().models())
        if (m->gameObject().name == name && m->enabled && m->gameObject().activeInHierarchy())
            return m;
    return nullptr;
}

// A vertex of a shown model as the camera sees it.
struct Seen {
    Vec2 screen;
    Vec3 normal;  // in the world
    float facing; // the normal's cosine with the way to the eye
    Vec4 colour;
};

// The vertices of a model that face the camera (the cosine above 0.6) in the open, with no
// interface over them.
std::vector<Seen> SeenVertices(engine::Engine& e, const engine::MeshModel& shown) {
    std::vector<Seen> out;
    engine::Camera* camera = engine::Camera::main(e);
    if (!camera || !shown.model)
        return out;
    const engine::Mesh& mesh = shown.model->mesh;
    const std::vector<Vec3> vertexNormals = shown.model->Normals();
    const engine::Mat4 m = shown.transform().localToWorldMatrix();
    // Normals need the inverse transpose to stay square to the surface when the scale is uneven.
    // With x scaled by 2, a normal along (1, 1, 0) becomes (0.5, 1, 0) before it is brought back
    // to length 1.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    const Vec3 eye = camera->transform().position();
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vec3 p(m * Vec4(mesh.vertices[v], 1));
        const Vec3 n = glm::normalize(normals * vertexNormals[v]);
        const float facing = glm::dot(n, glm::normalize(eye - p));
        const Vec3 screen = camera->WorldToScreenPoint(p);
        const bool onScreen = screen.x >= 0 && screen.y >= 0 && screen.x < e.screenSize.x &&
                              screen.y < e.screenSize.y;
        // A cosine of 0.6 is about 53 degrees, so surfaces seen at a slant, where a pixel could
        // show a neighbouring part, are left out. A depth above 0 keeps out points behind the
        // camera, which would otherwise project onto the screen as well.
        if (facing > 0.6f && screen.z > 0 && onScreen && !e.ui().ObjectAt({screen.x, screen.y}))
            out.push_back({{screen.x, screen.y}, n, facing, mesh.colors.at(v)});
    }
    return out;
}

// Where the screen shows the vertex whose colour passes `pick` and that faces the camera most
// squarely.
std::optional<Vec2> Facing(engine::Engine& e, const engine::MeshModel& shown,
                           const std::function<bool(Vec4)>& pick) {
    // Stays empty when no visible vertex has a fitting colour, so callers must test it before use.
    // Of equally good vertices the first is kept.
    std::optional<Vec2> at;
    float best = 0;
    for (const Seen& s : SeenVertices(e, shown))
        if (pick(s.colour) && s.facing > best) {
            best = s.facing;
            at = s.screen;
        }
    return at;
}

// Model colours run from 0 to 1, not to 255 as a screenshot's do. White asks its weakest channel
// to be high and Pupil its strongest to be low, so a strong single hue is neither.
bool White(Vec4 c) {
    return std::min({c.r, c.g, c.b}) > 0.85f;
}
bool Pupil(Vec4 c) {
    return std::max({c.r, c.g, c.b}) < 0.1f;
}
// The result is on the scale of its input; the checks here give it screenshot pixels, so they
// compare it with values from 0 to 255.
float Brightness(Vec3 c) {
    return (c.r + c.g + c.b) / 3;
}

// A head's eye: its pupil dark where the model puts it, its white bright in a ring around.
void ExpectEyes(const std::string& shot, const Shot& s, engine::Engine& e,
                const engine::MeshModel& head) {
    // Of all pupil vertices in view, the one turned most squarely to the camera is used, which
    // also settles which of the eyes is examined.
    std::optional<Vec2> pupil;
    float darkest = 0;
    for (const Seen& v : SeenVertices(e, head))
        if (Pupil(v.colour) && v.facing > darkest) {
            darkest = v.facing;
            pupil = v.screen;
        }
    // The check must end here without a pupil, because everything after it measures from that
    // point.
    ASSERT_TRUE(pupil) << shot << ": the eyes of " << head.gameObject().name << " face away";
    EXPECT_TRUE(s.AnyAround(*pupil, 1, [](Vec3 c) { return Brightness(c) < 70; }))
        << shot << " at " << pupil->x << "," << pupil->y;
    // The white of that eye: the white vertices about it, in the world.
    engine::Camera* camera = engine::Camera::main(e);
    const engine::Mat4 m = head.transform().localToWorldMatrix();
    const engine::Mesh& mesh = head.model->mesh;
    std::vector<Vec3> whites;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vec3 p(m * Vec4(mesh.vertices[v], 1));
        const Vec3 screen = camera->WorldToScreenPoint(p);
        // Twenty pixels around the pupil keep to the one eye. Whites are taken whichever way they
        // face, so their average lies nearer the middle of the eye than its front surface would.
        if (White(mesh.colors[v]) && glm::length(Vec2(screen) - *pupil) < 20)
            whites.push_back(p);
    }
    ASSERT_FALSE(whites.empty());
    Vec3 centre(0);
    for (const Vec3& p : whites)
        centre += p / float(whites.size());
    float radius = 0;
    // The farthest white vertex sets the eye's radius in the world.
    for (const Vec3& p : whites)
        radius = std::max(radius, glm::length(p - centre));
    const Vec2 middle(camera->WorldToScreenPoint(centre));
    // The radius is turned into pixels by projecting a second point, that far to the camera's
    // right, so it fits the eye's distance and the window's size.
    const float across = glm::length(
        Vec2(camera->WorldToScreenPoint(centre + camera->transform().right() * radius)) - middle);
    bool bright = false;
    // Twelve steps of 0.5236 radians, 30 degrees each, go once round a ring at three quarters of
    // the radius: for an eye 8 pixels in radius, 6 pixels from its middle. One bright sample is
    // enough, since the pupil, the skin or shade may cover the others.
    for (int k = 0; k < 12; ++k) {
        const float a = float(k) * 0.5236f;
        bright = bright ||
                 Brightness(s.At(middle + 0.75f * across * Vec2(std::cos(a), std::sin(a)))) > 150;
    }
    EXPECT_TRUE(bright) << shot << ": no white around " << middle.x << "," << middle.y;
}

TEST(Look, TheSkyShadesUpwardAndTheFogHidesWhatIsFar) {
    engine::Engine e;
    engine::GameObject* camera = e.CreateObject("Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 1, 0};
    engine::Camera* cam = camera->AddComponent<engine::Camera>();
    auto* env = camera->AddComponent<engine::Environment>();
    env->skyTop = {0.1f, 0.2f, 0.9f};
    env->skyHorizon = {0.9f, 0.8f, 0.5f};
    env->fogColour = {0.8f, 0.8f, 0.8f};
    // The camera is at z 0, so the square at 4 stands before the fog begins and keeps its red,
    // while the one at 40 is past its end and must take the fog's colour entirely.
    env->fogStart = 5;
    env->fogEnd = 20;
    auto red = std::make_shared<engine::Model>();
    // A square two units wide whose normals and triangle winding both turn to -z, towards the
    // camera. Turned the other way it would show its back.
    red->mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    red->mesh.normals.assign(4, Vec3(0, 0, -1));
    red->mesh.colors.assign(4, Vec4(0.9f, 0.1f, 0.1f, 1));
    red->mesh.triangles = {0, 2, 1, 0, 3, 2};
    red->Measure();
    // The far square is set aside so that the near one does not hide it: seen from the camera, it
    // spans 7/40 to 9/40, or 0.175 to 0.225, while the near one ends at 0.5/4 = 0.125.
    for (auto [name, at] :
         {std::pair{"Near", Vec3(-0.5f, 1, 4)}, std::pair{"Far", Vec3(8, 1, 40)}}) {
        engine::GameObject* o = e.CreateObject(name);
        o->transform().localPosition = at;
        o->AddComponent<engine::MeshModel>()->model = red;
    }
    auto window = OpenWindow(e);
    ASSERT_TRUE(window->StepFrame());
    const Shot shot = Screenshot(*window, "look-sky");
    auto at = [&](Vec3 world) {
        const Vec3 p = cam->WorldToScreenPoint(world);
        return shot.At({p.x, p.y});
    };
    // With y up, the top of the sky is at the picture's height less 2 pixels, and the horizon's
    // side is sampled 2 pixels above the bottom edge.
    const Vec3 top = shot.At({float(shot.width) / 2, float(shot.height) - 2});
    const Vec3 low = shot.At({float(shot.width) / 2, 2});
    EXPECT_GT(top.b, top.r + 100) << top.r << " " << top.g << " " << top.b;
    EXPECT_GT(low.r, low.b + 60) << low.r << " " << low.g << " " << low.b;
    const Vec3 near = at({-0.5f, 1, 4}), far = at({8, 1, 40});
    EXPECT_GT(near.r, near.g + 80);
    EXPECT_TRUE(Near(far, {0.8f, 0.8f, 0.8f}, 8)) << far.r << " " << far.g << " " << far.b;
}

TEST(Look, TheBuilderShowsEachPartOfTheCreatureAsItsModel) {
    // Counted because the checks live in the callback: if the script took no picture, none of them
    // would run and the test would pass without looking at anything.
    int shots = 0;
    Play("look-builder.script", "look.sav.json",
         [&](const std::string& name, const Shot& s, engine::Engine& e) {
             ++shots;
             for (const char* part : {"Body", "Limb", "Head", "Tail", "Claw"})
                 EXPECT_NE(ModelNamed(e, part), nullptr) << part;
             const engine::MeshModel* head = ModelNamed(e, "Head");
             ASSERT_NE(head, nullptr);
             ExpectEyes(name, s, e, *head);
             // The head's skin is green beside its eyes.
             const std::optional<Vec2> skin =
                 Facing(e, *head, [](Vec4 c) { return c.g > c.r + 0.1f && c.g > c.b + 0.15f; });
             ASSERT_TRUE(skin);
             // The model's own colours chose the point; this asks whether the screen still shows
             // it green after light and fog.
             EXPECT_GT(s.At(*skin).g, s.At(*skin).b + 25);
             // A leg's stripes: of two points lit alike, the one in the pale stripe shows paler.
             const engine::MeshModel* leg = ModelNamed(e, "Limb");
             ASSERT_NE(leg, nullptr);
             const std::vector<Seen> seen = SeenVertices(e, *leg);
             // The colour of the mesh's first vertex stands for the pale stripe, so this depends
             // on the order of vertices in the leg's model.
             const Vec4 pale = leg->model->mesh.colors.front();
             bool compared = false;
             // The pair needs one vertex of exactly the pale colour and one clearly less red.
             // Normals within about 11 degrees (cosine 0.98) mean the same light falls on both, so
             // a difference in brightness comes from the paint, and 4 pixels between them keeps
             // the two samples apart. Only the first such pair is compared.
             for (const Seen& a : seen)
                 for (const Seen& b : seen)
                     if (!compared && a.colour == pale && b.colour.r < pale.r - 0.1f &&
                         glm::dot(a.normal, b.normal) > 0.98f &&
                         glm::length(a.screen - b.screen) > 4) {
                         compared = true;
                         EXPECT_GT(Brightness(s.At(a.screen)), Brightness(s.At(b.screen)) + 15)
                             << a.screen.x << "," << a.screen.y << " and " << b.screen.x << ","
                             << b.screen.y;
                     }
             // If no pair fits, no brightness was compared, and that must fail too.
             EXPECT_TRUE(compared);
         });
    EXPECT_EQ(shots, 1);
}

// Every enemy of the content side by side, as the battle's camera sees one: each built of
// its own models, its face (or, for the mutant, its spots) where its models put them.
TEST(Look, EachEnemyIsBuiltOfItsOwnModels) {
    // Boot is used without Start: the test needs the content and an engine, and places the camera
    // and the enemies itself.
    Boot boot(CHIMERA_CONTENT_DIR);
    engine::Engine& e = *boot.engine;
    engine::GameObject* camera = e.CreateObject("Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 2.2f, -7.5f};
    camera->transform().localRotation = engine::Euler(8, 0, 0);
    camera->AddComponent<engine::Camera>();
    const char* const enemies[] = {"plains-boar", "plains-lizard", "plains-mutant",
                                   "prologue-beast", "plains-boss"};
    std::vector<engine::GameObject*> shown;
    for (int i = 0; i < 5; ++i) {
        const engine::TemplateRef t =
            boot.content->LoadTemplate(std::string("templates/enemies/") + enemies[i] + ".json");
        // Two rows, turned three quarters towards the camera.
        const Vec3 places[] = {
            {-2.2f, 2.6f, 3}, {0, 2.6f, 3}, {2.2f, 2.6f, 3}, {-1.8f, 0.6f, 0}, {0.6f, 0.6f, 1.5f}};
        const Vec3 at = places[i];
        // A turn of 145 degrees is 35 short of a half turn, which shows the side of each enemy
        // along with its face.
        shown.push_back(t->Instantiate(e, at, engine::Euler(0, 145, 0)));
    }
    auto window = OpenWindow(e);
    ASSERT_TRUE(window->StepFrame());
    const Shot shot = Screenshot(*window, "look-enemies");
    for (engine::GameObject* enemy : shown) {
        SCOPED_TRACE(enemy->name);
        int models = 0;
        for (engine::MeshModel* m : e.models().models())
            for (engine::GameObject* o = &m->gameObject(); o; o = o->transform().parent())
                if (o == enemy && m->enabled && m->gameObject().activeInHierarchy())
                    ++models;
        // At least two shown models, so an enemy drawn as a single shape fails.
        EXPECT_GE(models, 2);
    }
    // The faces: a head part's, or the beast's own at the front of its body.
    for (auto [enemy, part] :
         {std::pair{"Plains Boar", "Head"}, std::pair{"Plains Lizard", "Head"},
          std::pair{"Thornback", "Head"}, std::pair{"Hollow Beast", "Torso"}}) {
        SCOPED_TRACE(enemy);
        engine::GameObject* root = e.Find(enemy);
        ASSERT_NE(root, nullptr);
        const engine::MeshModel* face = nullptr;
        // Only direct children are searched, so the part with the face must hang straight from the
        // enemy's root.
        for (engine::GameObject* child : root->transform().children())
            if (child->name == part)
                face = child->GetComponent<engine::MeshModel>();
        ASSERT_NE(face, nullptr);
        ExpectEyes("look-enemies", shot, e, *face);
    }
}
// A run past every room kind: in its battles, the enemy's face where its head's model puts it.
TEST(Look, TheBattlesShowTheEnemysFace) {
    int faces = 0;
    Play("campaign.script", "../../scripts/campaign-run.data/chimera.sav.json",
         [&](const std::string& name, const Shot& s, engine::Engine& e) {
             // The script takes other screenshots too; only these two are looked at.
             if (name != "campaign-battle" && name != "campaign-boss")
                 return;
             for (engine::MeshModel* m : e.models().models()) {
                 const bool seen = m->enabled && m->gameObject().activeInHierarchy() &&
                                   m->gameObject().name == "Head";
                 const std::vector<Seen> vertices =
                     seen ? SeenVertices(e, *m) : std::vector<Seen>{};
                 // ExpectEyes fails on a head whose pupils cannot be seen, so a head turned away
                 // from the camera is passed over here. The count at the end makes sure that not
                 // all of them were.
                 if (std::any_of(vertices.begin(), vertices.end(),
                                 [](const Seen& v) { return Pupil(v.colour); })) {
                     ++faces;
                     ExpectEyes(name, s, e, *m);
                 }
             }
         });
    EXPECT_GE(faces, 2); // one in each battle shown
}

} // namespace
