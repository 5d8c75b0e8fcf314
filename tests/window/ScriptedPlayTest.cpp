// Scripts played in the window, as `chimera --script` plays them. At every screenshot line
// the picture is checked: not blank, each button that is on top shows its colour inside its
// rectangle, and each is a touch target of at least 44 reference pixels each way.
#include "window/WindowFixture.h"

#include "app/Autoplayer.h"
#include "app/RunTally.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/WindowStepper.h"
#include "battle/BattleManager.h"
#include "campaign/BossController.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Camera.h"
#include "engine/MeshModel.h"
#include "engine/MeshShape.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleList.h"
#include "engine/PersistentStore.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "render/UiRenderer.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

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

// Checks of one test's own at a screenshot, by the screenshot's name.
using ShotCheck = std::function<void(const std::string&, const Shot&, engine::Engine&)>;
class CheckingStepper;
// A test's own look at every frame; it may take a screenshot of a moment no script line
// stops at (a card held down).
using FrameCheck = std::function<void(CheckingStepper&)>;

class CheckingStepper : public ScriptStepper {
  public:
    CheckingStepper(engine::Engine& e, GameWindow& window, ShotCheck check, FrameCheck frame,
                    std::string suffix)
        : ScriptStepper(e), window_(window), check_(std::move(check)), frame_(std::move(frame)),
          suffix_(std::move(suffix)) {}
    bool StepFrame() override {
        const bool more = window_.StepFrame();
        if (more && frame_)
            frame_(*this);
        return more;
    }
    // Screenshots of a run at another size are named with its suffix; the checks see the
    // script's name.
    void Screenshot(const std::filesystem::path& file) override {
        const std::string name = file.stem().string();
        const Shot shot = window_test::Screenshot(window_, name + suffix_);
        ++shots;
        EXPECT_GT(shot.Colours(), 3) << name << " is blank";
        if (check_)
            check_(name, shot, engine());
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
    ShotCheck check_;
    FrameCheck frame_;
    std::string suffix_;
};

// Plays a script from the boot scene, with the save file made from `save` when given.
void Play(const std::string& script, const std::string& save, int shots, int minButtons,
          Vec2 size = {540, 960}, ShotCheck check = {}, FrameCheck frame = {},
          const std::string& suffix = "") {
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
    GameWindow window(*boot.engine, FlowWindowSettings(size));
    boot.Start(o);
    CheckingStepper stepper(*boot.engine, window, std::move(check), std::move(frame), suffix);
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

// An object by name, shown or hidden.
engine::GameObject* FindAny(engine::GameObject& o, const std::string& name) {
    if (o.name == name)
        return &o;
    for (engine::GameObject* child : o.transform().children())
        if (engine::GameObject* found = FindAny(*child, name))
            return found;
    return nullptr;
}

// The battle's hints, bars, piles, signs and numbers each keep clear of the others they sit by,
// whether shown at this moment or later.
void ExpectBattleLayoutClear(const std::string& shot, engine::Engine& e) {
    auto rect = [&](const std::string& name) {
        engine::GameObject* o = nullptr;
        for (engine::GameObject* root : e.RootObjects())
            if (!o)
                o = FindAny(*root, name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
    };
    const std::pair<const char*, const char*> apart[] = {
        {"Player HP Bar", "Draw Pile"},          {"Player Block", "Draw Pile"},
        {"Player HP Bar", "Discard Pile"},       {"Select A Card Hint", "Player HP Bar"},
        {"Select A Card Hint", "End Turn"},      {"End Turn Hint", "End Turn"},
        {"End Turn Hint", "Player HP Bar"},      {"Enemy Skill Icon", "End Turn"},
        {"Two Cards Hint", "Intention Sign"},    {"Enemy Number 1", "Intention Sign"},
        {"Level Intro Curtain", "Enemy HP Bar"}, {"Player Block", "Player Block Amount"},
        {"Enemy Block", "Enemy Block Amount"},   {"Player Block Amount", "Player HP Bar"},
        {"Intention Words", "Enemy HP Bar"},     {"Intention Words", "Turn Count"},
        {"Win Banner", "Enemy HP Bar"},          {"Card Details", "Card Slot 1"},
        {"Draw Pile Label", "Draw Count"},       {"Discard Pile Label", "Discard Count"},
        {"Room Counter", "Level Intro Curtain"}, {"Room Counter", "Enemy HP Bar"},
        {"Room Counter", "Turn Announcer"},
    };
    for (const auto& [a, b] : apart) {
        const engine::Rect ra = rect(a), rb = rect(b);
        const bool overlap = ra.min.x < rb.max.x && rb.min.x < ra.max.x && ra.min.y < rb.max.y &&
                             rb.min.y < ra.max.y;
        EXPECT_FALSE(overlap) << shot << ": '" << a << "' overlaps '" << b << "'";
    }
}

// A card played from the full hand: its floating number and the enemy's intention sign.
TEST(ScriptedPlay, ABattleWithAFullHandAndAFloatingNumber) {
    int checked = 0;
    Play("battle.script", "", 1, 0, {540, 960},
         [&](const std::string& name, const Shot& shot, engine::Engine& e) {
             ++checked;
             ExpectBattleLayoutClear(name, e);
             // The enemy's number rises over it with the damage dealt.
             bool number = false;
             for (int i = 1; i <= 6; ++i)
                 if (engine::GameObject* o = e.Find("Enemy Number " + std::to_string(i));
                     o && o->activeInHierarchy() && !o->GetComponent<engine::Text>()->text.empty())
                     number = true;
             EXPECT_TRUE(number) << "no floating number";
             // The intention sign's red face.
             engine::GameObject* sign = e.Find("Intention Sign");
             ASSERT_NE(sign, nullptr);
             const Vec2 at = sign->GetComponent<engine::UiRect>()->ScreenRect().center();
             EXPECT_TRUE(shot.AnyAround(at, 12, [](Vec3 c) { return c.r > c.g + 80; }));
             // The player's HP bar shows its green fill, clear of the draw pile.
             const engine::Rect bar =
                 e.Find("Player HP Bar")->GetComponent<engine::UiRect>()->ScreenRect();
             const Vec2 fill(bar.min.x + 4, bar.center().y);
             const Vec3 c = shot.At(fill);
             EXPECT_GT(c.g, c.r + 30) << c.r << " " << c.g << " " << c.b;
         });
    EXPECT_EQ(checked, 1);
}

// The run of the headless play script, with a picture of every room kind and the loot window.
TEST(ScriptedPlay, ACampaignRunThroughEveryRoomKind) {
    Play("campaign.script", "../../scripts/campaign-run.data/chimera.sav.json", 9, 6, {540, 960},
         [](const std::string& name, const Shot&, engine::Engine& e) {
             if (name == "campaign-battle")
                 ExpectBattleLayoutClear(name, e);
             // The battle is won: the hand has slid off the screen and the display faded.
             if (name == "campaign-loot") {
                 int hand = 0;
                 for (int i = 1; i <= 6; ++i)
                     if (engine::GameObject* card = e.Find("Card " + std::to_string(i));
                         card && card->activeInHierarchy()) {
                         ++hand;
                         EXPECT_LE(card->GetComponent<engine::UiRect>()->ScreenRect().max.y, 0)
                             << "Card " << i << " is still on the screen";
                     }
                 EXPECT_GT(hand, 0);
                 EXPECT_EQ(e.Find("Player HP Bar")->GetComponent<engine::Image>()->color.a, 0);
             }
         });
}

// Whether the turn banner's label shows: white text pixels inside its rectangle.
bool BannerShows(const Shot& shot, engine::Engine& e) {
    engine::GameObject* banner = e.Find("Turn Announcer");
    if (!banner)
        return false;
    const engine::Rect r = banner->GetComponent<engine::UiRect>()->ScreenRect();
    int white = 0;
    for (float y = r.min.y; y < r.max.y; y += 2)
        for (float x = r.min.x; x < r.max.x; x += 2)
            white += Near(shot.At({x, y}), {1, 1, 1}, 30);
    return white > 20;
}

// Sparks fly from a hit; the turn banner comes with the enemy's turn and is gone before it ends.
TEST(ScriptedPlay, ABattleInMotionShowsSparksAndTheBannerComesAndGoes) {
    int checked = 0;
    Play("battle-motion.script", "", 3, 0, {540, 960},
         [&](const std::string& name, const Shot& shot, engine::Engine& e) {
             ++checked;
             if (name == "battle-hit") {
                 // Sparks clear of the impact's picture show their warm white over the scene.
                 int flying = 0, seen = 0;
                 for (engine::ParticleEmitter* sparks : e.particles().emitters()) {
                     const engine::Mat4 m = sparks->transform().localToWorldMatrix();
                     const Vec2 centre(m * engine::Vec4(0, 0, 0, 1));
                     for (const auto& p : sparks->particles()) {
                         const Vec2 at(m * engine::Vec4(p.position, 1));
                         if (glm::distance(at, centre) < 110 || at.x < 0 || at.y < 0 ||
                             at.x >= shot.width || at.y >= shot.height)
                             continue;
                         ++flying;
                         seen += shot.AnyAround(at, 2,
                                                [](Vec3 c) { return c.r > 160 && c.r > c.b + 30; });
                     }
                 }
                 EXPECT_GT(flying, 5) << "no sparks in the air after the hit";
                 EXPECT_GT(seen, flying / 2) << seen << " of " << flying << " sparks seen";
             }
             if (name == "battle-enemy-announced") {
                 EXPECT_TRUE(BannerShows(shot, e)) << "the enemy's turn is not announced";
             }
             if (name == "battle-enemy-turn") {
                 const auto* endTurn = e.Find("End Turn")->GetComponent<engine::Button>();
                 EXPECT_FALSE(endTurn->interactable) << "the enemy's turn is already over";
                 EXPECT_FALSE(BannerShows(shot, e)) << "the turn banner stays on screen";
                 EXPECT_EQ(e.Find("Turn Announcer")->GetComponent<engine::Text>()->color.a, 0);
             }
         });
    EXPECT_EQ(checked, 3);
}

// An object by name, or by a path of names from one ("Card 1/Spent"), shown or hidden.
engine::GameObject* Named(engine::Engine& e, const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* o = nullptr;
    for (engine::GameObject* root : e.RootObjects())
        if (!o)
            o = FindAny(*root, path.substr(0, slash));
    for (std::size_t at = slash; o && at != std::string::npos;) {
        const std::size_t next = path.find('/', at + 1);
        const std::string name = path.substr(at + 1, next - at - 1);
        engine::GameObject* child = nullptr;
        for (engine::GameObject* c : o->transform().children())
            if (!child && c->name == name)
                child = c;
        o = child;
        at = next;
    }
    return o;
}
bool Shown(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = Named(e, name);
    return o && o->activeInHierarchy();
}
const std::string& TextOf(engine::Engine& e, const std::string& name) {
    static const std::string none;
    engine::GameObject* o = Named(e, name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : none;
}
engine::Rect ScreenRectOf(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = Named(e, name);
    return o ? o->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
}
bool Inside(const engine::Rect& r, Vec2 screen) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y;
}
// Far darker than the sky or the ground behind a panel.
bool Dark(Vec3 c) {
    return c.r + c.g + c.b < 200;
}

// The prologue's first battle played by its hints, at a size: every frame's HP and hit
// numbers, and what each screenshot must show.
void PlayTheGuidedBattle(Vec2 size, const std::string& suffix) {
    bool heldShot = false;
    std::size_t mostNumbers = 0;
    auto frame = [&](CheckingStepper& stepper) {
        engine::Engine& e = stepper.engine();
        engine::GameObject* canvas = Named(e, "Battle Canvas");
        if (!canvas)
            return; // not yet in the battle
        for (const char* hp : {"Player HP", "Enemy HP"}) {
            const std::string& t = TextOf(e, hp);
            EXPECT_NE(t, "0/0") << hp << " at " << e.clock().time;
            EXPECT_FALSE(!t.empty() && t[0] == '-') << hp << " reads " << t;
        }
        // Hit numbers out at once on a side stand a line apart.
        for (const char* side : {"Player Number", "Enemy Number"}) {
            std::vector<engine::Rect> out;
            for (engine::GameObject* o : canvas->transform().children())
                if (o->activeSelf() && o->name.rfind(side, 0) == 0)
                    out.push_back(o->GetComponent<engine::UiRect>()->ScreenRect());
            mostNumbers = std::max(mostNumbers, out.size());
            const float line = 50 * size.x / 1080;
            for (std::size_t i = 0; i < out.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_GE(std::abs(out[i].center().y - out[j].center().y), line) << side;
        }
        if (!heldShot && Shown(e, "Card Details")) {
            heldShot = true;
            stepper.Screenshot("fight-held.png");
        }
    };
    auto check = [&](const std::string& name, const Shot& shot, engine::Engine& e) {
        ExpectBattleLayoutClear(name, e);
        const Vec2 screen = e.screenSize;
        if (name == "fight-hint") {
            for (int i = 1; i <= 4; ++i)
                EXPECT_EQ(TextOf(e, "Card " + std::to_string(i) + "/Level").rfind("Lv ", 0), 0u);
            EXPECT_EQ(TextOf(e, "Draw Pile Label"), "Draw");
            EXPECT_EQ(TextOf(e, "Discard Pile Label"), "Discard");
            // Both fighters inside the edges, parts and all.
            BattleManager* b = Named(e, "Battle")->GetComponent<BattleManager>();
            engine::Camera* camera = engine::Camera::main(e);
            for (Creature* c : {b->player.get(), b->enemy.get()})
                for (const auto& part : c->bodyParts) {
                    const Vec3 p = camera->WorldToScreenPoint(part->transform().position());
                    EXPECT_GT(p.x, 0.04f * screen.x) << name << ": " << part->gameObject().name;
                    EXPECT_LT(p.x, 0.96f * screen.x) << name << ": " << part->gameObject().name;
                }
        }
        if (name == "fight-held") {
            // The second card of the first hand comes from the ready-made creature's tail.
            EXPECT_NE(TextOf(e, "Card Details Text").find("(tail)"), std::string::npos)
                << TextOf(e, "Card Details Text");
            EXPECT_EQ(TextOf(e, "Card Details Title").find("Lv ") != std::string::npos, true);
            const engine::Rect r = ScreenRectOf(e, "Card Details");
            EXPECT_TRUE(Inside(r, screen));
            EXPECT_TRUE(Dark(shot.At(r.min + Vec2(6, 6))));
        }
        if (name == "fight-pile") {
            EXPECT_EQ(TextOf(e, "Pile List Title").rfind("Draw pile: 9 cards", 0), 0u);
            EXPECT_NE(TextOf(e, "Pile List Cards").find("Lv "), std::string::npos);
            const engine::Rect r = ScreenRectOf(e, "Pile List");
            EXPECT_TRUE(Inside(r, screen));
            EXPECT_TRUE(Dark(shot.At(r.min + Vec2(6, 6))));
        }
        if (name == "fight-sign") {
            const engine::Rect r = ScreenRectOf(e, "Intention Words");
            EXPECT_TRUE(Inside(r, screen));
            EXPECT_TRUE(Dark(shot.At(r.min + Vec2(4, 4))));
        }
        if (name == "fight-spent") {
            ASSERT_TRUE(Shown(e, "Player Block"));
            EXPECT_EQ(TextOf(e, "Player Block Amount"), "8");
            // The fighter shows through its field: its body's colour, not the field's.
            BattleManager* b = Named(e, "Battle")->GetComponent<BattleManager>();
            const Vec3 at = engine::Camera::main(e)->WorldToScreenPoint(
                b->player->bodyParts.at(0)->transform().position());
            const Vec3 c = shot.At(Vec2(at));
            EXPECT_GT(c.g, c.b) << name << ": " << c.r << " " << c.g << " " << c.b;
        }
        if (name == "fight-enemy-turn") {
            EXPECT_EQ(TextOf(e, "Turn Announcer"), "Enemy Turn");
        }
        if (name == "fight-spent") {
            int played = 0, limited = 0;
            for (int i = 1; i <= 6; ++i) {
                const std::string card = "Card " + std::to_string(i);
                if (!Shown(e, card))
                    continue;
                EXPECT_TRUE(Shown(e, card + "/Spent")) << card;
                const std::string& why = TextOf(e, card + "/Spent/Spent Ribbon/Spent Text");
                played += why == "Played";
                limited += why == "2 cards a turn";
                const engine::Rect ribbon = ScreenRectOf(e, card + "/Spent/Spent Ribbon");
                EXPECT_TRUE(Dark(shot.At(Vec2(ribbon.min.x + 5, ribbon.center().y)))) << card;
            }
            EXPECT_EQ(played, 2);
            EXPECT_EQ(limited, 2);
        }
        if (name == "fight-won") {
            const engine::Rect r = ScreenRectOf(e, "Win Banner");
            EXPECT_TRUE(Inside(r, screen));
            EXPECT_TRUE(Dark(shot.At(r.min + Vec2(6, 6))));
            EXPECT_EQ(TextOf(e, "Win Title"), "Victory!");
        }
    };
    Play("battle-guide.script", "", 7, 0, size, check, frame, suffix);
    EXPECT_TRUE(heldShot);
    EXPECT_GE(mostNumbers, 2u) << "the won battle's last turn lands two hits at once";
}

TEST(ScriptedPlay, TheFirstBattleByItsHints) {
    PlayTheGuidedBattle({540, 960}, "");
}

TEST(ScriptedPlay, TheFirstBattleByItsHintsOnATallPhone) {
    PlayTheGuidedBattle({1170, 2532}, "-phone");
}

} // namespace

// Every corner of every shape of both fighters lies inside the screen with a margin, below the
// enemy's bar and above End Turn, the player's bar and the hand.
void ExpectFightersFramed(const std::string& shot, engine::Engine& e, const BattleManager& b) {
    const engine::Camera* camera = engine::Camera::main(e);
    ASSERT_TRUE(camera && b.player && b.enemy) << shot;
    auto rect = [&](const std::string& name) {
        engine::GameObject* o = Named(e, "Battle Canvas/" + name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
    };
    const float top = rect("Enemy HP Bar").min.y;
    float bottom = 0;
    for (const char* below : {"End Turn", "Player HP Bar", "Card Slot 1", "Card Slot 4"})
        bottom = std::max(bottom, rect(below).max.y);
    const Vec2 screen = e.screenSize;
    for (const Creature* fighter : {b.player.get(), b.enemy.get()}) {
        Vec2 lo(INFINITY), hi(-INFINITY);
        auto widen = [&](const engine::Mat4& m, Vec3 a, Vec3 z) {
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner(i & 1 ? z.x : a.x, i & 2 ? z.y : a.y, i & 4 ? z.z : a.z);
                const Vec3 p = camera->WorldToScreenPoint(Vec3(m * engine::Vec4(corner, 1)));
                lo = glm::min(lo, Vec2(p));
                hi = glm::max(hi, Vec2(p));
            }
        };
        const engine::GameObject& root = fighter->gameObject();
        for (const auto* shape : root.GetComponentsInChildren<engine::MeshShape>())
            if (shape->enabled)
                widen(shape->transform().localToWorldMatrix(), -0.5f * shape->size,
                      0.5f * shape->size);
        for (const auto* model : root.GetComponentsInChildren<engine::MeshModel>())
            if (model->enabled && model->model)
                widen(model->transform().localToWorldMatrix(), model->model->lo, model->model->hi);
        const std::string who = shot + ": " + root.name;
        EXPECT_GE(lo.x, 0.02f * screen.x) << who << " past the left edge";
        EXPECT_LE(hi.x, 0.98f * screen.x) << who << " past the right edge";
        EXPECT_LE(hi.y, top) << who << " under the enemy's bar";
        EXPECT_GE(lo.y, bottom) << who << " under End Turn or the hand";
    }
}

// A run into each later region from a seasoned save, embarked by taps and played on by the bot: a
// picture of its first battle and of its boss fight, each half a second after the hand is dealt,
// each against one of the region's own fighters drawn in the region's light, both framed.
struct RegionRun {
    std::string name, region, bossId;
    std::vector<std::string> animals;
    Vec3 ground;     // 0..255, as the ground shows at the foot of the screen
    int botSeed = 1; // the bot's way at the crossroads, one that reaches the boss
};

void PlayRegion(const RegionRun& run, Vec2 size = {540, 960}) {
    // The pictures at another size than the README's are named for it.
    const std::string suffix = size.x == 540 ? "" : "-" + std::to_string(int(size.x));
    TempDir data("region-" + run.name + suffix);
    engine::PersistentStore::SetFolder(data.path());
    std::ifstream in(std::filesystem::path(CHIMERA_SOURCE_DIR) / "tests/scripts" /
                     (run.name + "-run.data/chimera.sav.json"));
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::PersistentStore::WriteFile(data.path() / "chimera.sav",
                                       SaveGraph::Encode(SaveJson::Parse(json)));
    Boot boot(CHIMERA_CONTENT_DIR);
    Options o;
    o.seed = 1;
    GameWindow window(*boot.engine, FlowWindowSettings(size));
    boot.Start(o);

    const std::string battleShot = run.name + "-battle" + suffix,
                      bossShot = run.name + "-boss" + suffix;
    bool battleTaken = false, bossTaken = false;
    const BattleManager* dealt = nullptr; // the battle whose hand is out
    int framesDealt = 0;
    auto frame = [&](CheckingStepper& stepper) {
        engine::Engine& e = stepper.engine();
        engine::GameObject* battle = Named(e, "Battle");
        BattleManager* b = battle ? battle->GetComponent<BattleManager>() : nullptr;
        if (!b || !b->enemy || !Shown(e, "Battle Canvas/Card 4")) {
            dealt = nullptr;
            return;
        }
        framesDealt = dealt == b ? framesDealt + 1 : 0;
        dealt = b;
        if (framesDealt != 30)
            return;
        const bool boss = b->enemy->gameObject().GetComponent<BossController>() != nullptr;
        if (boss && !bossTaken) {
            bossTaken = true;
            stepper.Screenshot(bossShot + ".png");
        } else if (!boss && !battleTaken) {
            battleTaken = true;
            stepper.Screenshot(battleShot + ".png");
        }
    };
    auto check = [&](const std::string& name, const Shot& shot, engine::Engine& e) {
        ExpectBattleLayoutClear(name, e);
        EXPECT_EQ(e.SceneName(e.activeSceneIndex()), run.region) << name;
        BattleManager* b = Named(e, "Battle")->GetComponent<BattleManager>();
        engine::GameObject& enemy = b->enemy->gameObject();
        if (const auto* boss = enemy.GetComponent<BossController>())
            EXPECT_EQ(boss->BossId(), run.bossId) << name;
        else
            EXPECT_NE(std::find(run.animals.begin(), run.animals.end(), enemy.name),
                      run.animals.end())
                << enemy.name << " is not of " << run.region;
        EXPECT_TRUE(Shown(e, "Enemy HP Bar")) << name;
        EXPECT_NE(TextOf(e, "Room Counter").find(run.region), std::string::npos)
            << TextOf(e, "Room Counter");
        // The enemy's body is drawn where it stands, far darker than the misty ground; the ground
        // is the region's own colour.
        const Vec3 at = engine::Camera::main(e)->WorldToScreenPoint(
            b->enemy->bodyParts.at(0)->transform().position());
        const Vec3 body = shot.At(Vec2(at)), ground = shot.At({size.x / 2, size.y * 0.98f});
        EXPECT_LT(body.r + body.g + body.b + 60, ground.r + ground.g + ground.b)
            << name << ": no body at the enemy's place";
        EXPECT_TRUE(Near(ground, run.ground / 255.0f, 24))
            << name << ": ground " << ground.r << " " << ground.g << " " << ground.b;

        ExpectFightersFramed(name, e, *b);
    };
    CheckingStepper stepper(*boot.engine, window, check, frame, "");
    const ScriptOutcome embarked =
        ScriptRunner(Script::Load(kScripts / (run.name + ".script")), stepper).Run();
    ASSERT_TRUE(embarked.held) << embarked.message;
    Autoplayer bot(stepper, run.botSeed);
    Autoplayer::Limits limits;
    limits.runs = 1;
    // Once the boss is on the picture the rest of the fight is not needed: stop as the room ends.
    bot.onRoomPlayed = [&](int) {
        if (bossTaken)
            limits.runs = 0;
    };
    bot.Play(limits);
    EXPECT_TRUE(battleTaken) << "no battle in " << run.region;
    EXPECT_TRUE(bossTaken) << "no boss fight in " << run.region << ": "
                           << (bot.runs().empty() ? "" : RunLine(bot.runs().back()));
    EXPECT_EQ(stepper.shots, 2);
}

TEST(ScriptedPlay, MurkyMarshABattleAndTheBossFight) {
    PlayRegion({"marsh",
                "Murky Marsh",
                "marsh_bogmother",
                {"Mire Hog", "Bog Newt", "Marsh Mutant"},
                {87, 112, 117}});
}

TEST(ScriptedPlay, FrostRidgeABattleAndTheBossFight) {
    PlayRegion({"frost",
                "Frost Ridge",
                "frost_rimefang",
                {"Ridge Ram", "Ice Skink", "Frost Mutant"},
                {81, 118, 180}});
}

TEST(ScriptedPlay, EmberWastesABattleAndTheBossFight) {
    PlayRegion({"wastes",
                "Ember Wastes",
                "wastes_cinderhorn",
                {"Ash Boar", "Cinder Lizard", "Ember Mutant"},
                {115, 76, 82},
                2});
}
