// The screens that lead a first-time player from the prologue's end to a saved creature, in
// the window at a small phone's 540x960 and a tall phone's 1170x2532: what each step points
// at, checked at the pixels and rectangles where it is drawn.
#include "window/WindowFixture.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "battle/BattleCanvas.h"
#include "battle/UISkillCard.h"
#include "builder/AttachmentMarkers.h"
#include "campaign/UILootItem.h"
#include "campaign/UIRoomHint.h"
#include "creature/AttachmentPoint.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/PersistentStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "items/Item.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

using namespace window_test;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

const std::filesystem::path kScripts =
    std::filesystem::path(CHIMERA_SOURCE_DIR) / "tests/window/scripts";

// A missing object is recorded as a failure but does not stop the test, so callers that use the
// pointer must be ready for null.
engine::GameObject* Find(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = e.Find(name);
    EXPECT_TRUE(o) << name;
    return o;
}
// A missing object gives an empty rectangle after Find has recorded the failure, so the remaining
// checks still run. An object that is found must have a UiRect.
Rect ScreenRect(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = Find(e, name);
    return o ? o->GetComponent<engine::UiRect>()->ScreenRect() : Rect{};
}
// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one from 10 to 20 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
// The depth is dropped; what is left is a pixel position with y up, as Shot::At and the interface
// rectangles use it.
Vec2 OnScreen(engine::Engine& e, Vec3 world) {
    const Vec3 p = engine::Camera::main(e)->WorldToScreenPoint(world);
    return {p.x, p.y};
}
// Screenshot channels run from 0 to 255, here and in the two tests of colour below.
bool Yellow(Vec3 c) {
    return c.r > 200 && c.g > 170 && c.b < 120;
}
// The floor on blue keeps out near-black pixels, whose ratios mean little: (10, 20, 20) passes
// both ratios but not the floor, while (60, 100, 110) passes all three, as 1.35 times 60 is 81.
bool Cyan(Vec3 c) {
    // The markers lit (rim light and fog pale them), bluer and greener for their red than the
    // sky behind them.
    return c.g > 1.35f * c.r && c.b > 1.35f * c.r && c.b > 60;
}
// This range meets Yellow's between green 170 and 190, so a pixel such as (220, 180, 50) passes
// both. Each check asks for one colour at one place and does not use the two to tell markers
// apart.
bool Orange(Vec3 c) {
    return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 90;
}

using Checks = std::map<std::string, std::function<void(const Shot&, engine::Engine&)>>;

// Steps the window; at each screenshot line writes NAME-WIDTH.png and runs NAME's checks.
class GuideStepper : public ScriptStepper {
  public:
    // The window and the checks are held by reference, so both must outlive the stepper.
    GuideStepper(engine::Engine& e, GameWindow& window, const Checks& checks)
        : ScriptStepper(e), window_(window), checks_(checks) {}
    bool StepFrame() override { return window_.StepFrame(); }
    void Screenshot(const std::filesystem::path& file) override {
        const std::string name = file.stem().string();
        const Shot shot = Shoot(name);
        // A screenshot whose name has no checks is still taken and tested for being blank, but it
        // does not add to `checked`.
        if (auto check = checks_.find(name); check != checks_.end()) {
            SCOPED_TRACE(name + " at " + std::to_string(shot.width));
            check->second(shot, engine());
            ++checked;
        }
    }
    Shot Shoot(const std::string& name) {
        // The qualified name is needed, because the member Screenshot hides the fixture's
        // function. The width in the file name keeps the pictures of the two window sizes apart.
        const Shot shot = window_test::Screenshot(
            window_, name + "-" + std::to_string(int(engine().screenSize.x)));
        EXPECT_GT(shot.Colours(), 3) << name << " is blank";
        return shot;
    }
    // Counts the checks that ran; ScreensPlay::Play compares it with the size of the map, so a
    // screenshot line dropped from the script is noticed.
    int checked = 0;

  private:
    GameWindow& window_;
    const Checks& checks_;
};

// Keyed by the screenshot's file name without its extension. The checks run when the script
// reaches each screenshot, not in the order they have here, and an ASSERT in one leaves only that
// one.
const Checks kGuideChecks = {
    {"guide-map",
     [](const Shot& shot, engine::Engine& e) {
         EXPECT_TRUE(Yellow(shot.At(ScreenRect(e, "Build Arrow").center())));
         const Rect arrow = ScreenRect(e, "Build Arrow"), build = ScreenRect(e, "Builder Button");
         // Two pixels of slack allow for rounding, here and under the inventory entry below.
         EXPECT_LE(arrow.max.x, build.min.x + 2) << "beside Build, pointing at it";
         EXPECT_TRUE(arrow.min.y < build.center().y && build.center().y < arrow.max.y);
         EXPECT_TRUE(Find(e, "Build Hint Text"));
         EXPECT_EQ(e.Find("Tutorial Arrow"), nullptr) << "not at the bonfire location";
     }},
    {"guide-step1",
     [](const Shot& shot, engine::Engine& e) {
         const Rect arrow = ScreenRect(e, "Inventory Arrow");
         // With y up, this samples above the arrow's middle: on an arrow 40 pixels high, 10 pixels
         // above it.
         EXPECT_TRUE(Yellow(shot.At(arrow.center() + Vec2(0, arrow.size().y / 4))));
         // Under the first entry, pointing up at it, and clear of the part-type tabs.
         const Rect entry = ScreenRect(e, "Inventory Entry");
         EXPECT_TRUE(entry.min.x < arrow.center().x && arrow.center().x < entry.max.x);
         EXPECT_LE(arrow.max.y, entry.min.y + 2);
         for (const char* tab : {"Filter All", "Filter Body", "Filter Head"})
             EXPECT_FALSE(Overlap(arrow, ScreenRect(e, tab))) << tab;
     }},
    {"guide-step2",
     [](const Shot& shot, engine::Engine& e) {
         auto* markers = Find(e, "Attachment Markers")->GetComponent<AttachmentMarkers>();
         ASSERT_EQ(markers->ShownMarkers(), 1);
         const Vec2 heart = OnScreen(e, Find(e, "Attachment Marker")->transform().position());
         EXPECT_TRUE(shot.AnyAround(heart, 3, Cyan)) << "the heart's marker";
         // The instruction must stay out of a square of 40 pixels around the heart, not just off
         // its centre.
         EXPECT_FALSE(Overlap(ScreenRect(e, "Instruction"), Rect{heart - 20.0f, heart + 20.0f}));
     }},
    {"guide-markers",
     [](const Shot& shot, engine::Engine& e) {
         auto* markers = Find(e, "Attachment Markers")->GetComponent<AttachmentMarkers>();
         ASSERT_EQ(markers->ShownMarkers(), 6);
         int seen = 0;
         // AnyAround's true or false is added as 1 or 0, so `seen` counts the markers that show
         // cyan within 3 pixels of their place. Points on the far side of the creature may be
         // hidden, hence fewer than six are asked for.
         for (AttachmentPoint* point : markers->FreePoints())
             seen += shot.AnyAround(OnScreen(e, markers->MarkerPosition(*point)), 3, Cyan);
         EXPECT_GE(seen, 3) << "the faces that turn to the camera";
     }},
    {"guide-step4",
     [](const Shot&, engine::Engine& e) {
         const Rect text = ScreenRect(e, "Instruction");
         for (const char* other :
              {"Skill Added Banner", "Item Stats", "Creature Summary", "Filter All", "itemName"})
             EXPECT_FALSE(Overlap(text, ScreenRect(e, other))) << other;
         const Vec2 body = OnScreen(e, Find(e, "Body")->transform().position());
         // Only heights are compared, so text level with the body fails even when it stands to one
         // side of it.
         EXPECT_FALSE(text.min.y < body.y && body.y < text.max.y) << "over the creature";
         for (const char* arrow : {"Save Arrow", "Return Arrow"})
             EXPECT_FALSE(Overlap(ScreenRect(e, arrow), ScreenRect(e, "itemName"))) << arrow;
     }},
    {"guide-saving",
     [](const Shot& shot, engine::Engine& e) {
         const Rect lock = ScreenRect(e, "Save Lock"), word = ScreenRect(e, "saveLockText");
         EXPECT_FALSE(Overlap(lock, word)) << "the word beside the padlock, not over it";
         const Vec3 c = shot.At(lock.center());
         // The three channels together stay under 200, which is an average below 67 of 255.
         EXPECT_LT(c.r + c.g + c.b, 200) << "the dark padlock";
     }},
    {"guide-saved",
     [](const Shot& shot, engine::Engine& e) {
         EXPECT_EQ(e.Find("Save Lock"), nullptr);
         const Rect notice = ScreenRect(e, "Saved Notice");
         for (const char* b : {"Back Button", "Reset Button", "Save Button"})
             EXPECT_FALSE(Overlap(notice, ScreenRect(e, b))) << b;
         // Four tenths of the height above the centre is close to the top edge: on a notice 80
         // pixels high, 32 above its middle and 8 below its top.
         const Vec3 c = shot.At(notice.center() + Vec2(0, notice.size().y * 0.4f));
         EXPECT_LT(c.r + c.g + c.b, 200) << "on its dark plate";
     }},
};

// A missing object or one without a Text gives an empty string, so the caller's comparison fails
// instead of the test crashing.
std::string TextOf(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = Find(e, name);
    const auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
}

// The pictures of the skills that struck last leave with the battle display.
void ExpectSkillPicturesGone(engine::Engine& e) {
    for (const char* name : {"Enemy Skill Icon", "Player Skill Icon"}) {
        engine::GameObject* o = e.Find(name); // a side never struck has none shown
        const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        if (image) {
            // The object may stay active; a fully transparent picture counts as gone.
            EXPECT_EQ(image->color.a, 0.0f) << name << " still shows";
        }
    }
}

const Checks kRoomChecks = {
    {"rooms-embark",
     [](const Shot&, engine::Engine& e) {
         EXPECT_NE(TextOf(e, "Embark Help").find("Contamination: "), std::string::npos);
         const Rect help = ScreenRect(e, "Embark Help");
         for (const char* other : {"Bosses Text", "Contamination Text", "Embark Button"})
             EXPECT_FALSE(Overlap(help, ScreenRect(e, other))) << other;
     }},
    {"rooms-battle",
     [](const Shot&, engine::Engine& e) {
         EXPECT_EQ(TextOf(e, "Room Counter"), "Sneaky Plains \u00b7 Room 1");
         const Rect counter = ScreenRect(e, "Room Counter");
         for (const char* other : {"Enemy HP Bar", "Turn Announcer"})
             EXPECT_FALSE(Overlap(counter, ScreenRect(e, other))) << other;
     }},
    {"rooms-loot",
     [](const Shot&, engine::Engine& e) {
         std::vector<UILootItem*> tiles;
         // The tiles are gathered by walking down from each root object. Their order matters
         // below, where index 1 is taken to be the tile the script tapped.
         for (engine::GameObject* root : e.RootObjects())
             for (UILootItem* tile : root->GetComponentsInChildren<UILootItem>())
                 tiles.push_back(tile);
         ExpectSkillPicturesGone(e);
         // This has to stop the check when it fails, because tiles[1] is read further on.
         ASSERT_EQ(tiles.size(), 2u);
         for (UILootItem* tile : tiles) {
             ASSERT_TRUE(tile->nameText && tile->Item());
             EXPECT_EQ(tile->nameText->text, tile->Item()->ItemName());
             EXPECT_TRUE(
                 Overlap(tile->nameText->gameObject().GetComponent<engine::UiRect>()->ScreenRect(),
                         tile->gameObject().GetComponent<engine::UiRect>()->ScreenRect()));
         }
         // The second tile was tapped: its item's stats, clear of the tiles and Take all.
         EXPECT_EQ(TextOf(e, "Loot Details"), UILootItem::StatsLine(*tiles[1]->Item()));
         const Rect details = ScreenRect(e, "Loot Details");
         EXPECT_FALSE(Overlap(details, ScreenRect(e, "Take All Button")));
         for (UILootItem* tile : tiles)
             EXPECT_FALSE(
                 Overlap(details, tile->gameObject().GetComponent<engine::UiRect>()->ScreenRect()));
     }},
    {"rooms-chest",
     [](const Shot&, engine::Engine& e) {
         EXPECT_NE(TextOf(e, "Chest Part One").find("It used to belong \nto "), std::string::npos)
             << TextOf(e, "Chest Part One");
     }},
    {"rooms-heal",
     [](const Shot&, engine::Engine& e) {
         // A search backwards that may only start at 0 finds the words at the very beginning or
         // not at all, so this asks whether the line begins with "Healed ".
         EXPECT_EQ(TextOf(e, "Bonfire Heal Result").rfind("Healed ", 0), 0u);
         const Rect line = ScreenRect(e, "Bonfire Heal Result");
         for (const char* other : {"Bonfire Sub Summary", "Bonfire Proceed Button"})
             EXPECT_FALSE(Overlap(line, ScreenRect(e, other))) << other;
     }},
    {"rooms-bag",
     [](const Shot&, engine::Engine& e) {
         EXPECT_EQ(TextOf(e, "Room Hint"), UIRoomHint::kBossLootbag);
     }},
    {"rooms-boss-won",
     [](const Shot&, engine::Engine& e) {
         // The beaten boss's battle display left as an ordinary battle's does: no banner
         // behind the reward dialog, no spent hand below it.
         EXPECT_EQ(e.Find("Win Banner"), nullptr);
         ExpectSkillPicturesGone(e);
         std::vector<BattleCanvas*> canvases;
         for (engine::GameObject* root : e.RootObjects())
             for (BattleCanvas* canvas : root->GetComponentsInChildren<BattleCanvas>())
                 canvases.push_back(canvas);
         // The check must stop here if there is not exactly one canvas, since the loop below reads
         // the first.
         ASSERT_EQ(canvases.size(), 1u);
         for (const auto& card : canvases[0]->cardPool) {
             if (card && card->gameObject().activeInHierarchy()) {
                 // With y up, a top edge at or below 0 means the whole card lies under the screen.
                 // Cards may therefore stay active in the pool as long as they have slid out of
                 // view.
                 EXPECT_LE(card->gameObject().GetComponent<engine::UiRect>()->ScreenRect().max.y, 0)
                     << card->gameObject().name << " still on the screen";
             }
         }
     }},
};

// A window of `size` over a save folder of its own holding `save` (a save as JSON), booted
// at seed 1, that plays `script` and runs `checks` at its screenshots.
class ScreensPlay {
  public:
    ScreensPlay(const std::string& name, Vec2 size, const std::filesystem::path& save,
                const Checks& checks)
        : data_(name + "-" + std::to_string(int(size.x)), save),
          window_(*boot_.engine, FlowWindowSettings(size)),
          stepper_(*boot_.engine, window_, checks), checks_(checks) {
        Options o;
        o.seed = 1;
        // The game starts last, when its save is in place and its window is open.
        boot_.Start(o);
    }

    // Plays the script to its end: every line holds and every check runs.
    void Play(const std::filesystem::path& script) {
        // A line that does not hold ends the play here, so the count below is compared only after
        // a full run.
        const ScriptOutcome outcome = ScriptRunner(Script::Load(script), stepper_).Run();
        ASSERT_TRUE(outcome.held) << outcome.message;
        EXPECT_EQ(stepper_.checked, int(checks_.size()));
    }
    engine::Engine& engine() { return *boot_.engine; }
    GameWindow& window() { return window_; }
    GuideStepper& stepper() { return stepper_; }

  private:
    // The folder, with the save written into it before the game boots from it.
    struct SaveFolder {
        SaveFolder(const std::string& name, const std::filesystem::path& save) : dir(name) {
            // The store must point at this folder before the save is written and before Boot is
            // made, so that the game finds this save and no other.
            engine::PersistentStore::SetFolder(dir.path());
            std::ifstream in(save);
            const std::string json((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            engine::PersistentStore::WriteFile(dir.path() / "chimera.sav",
                                               SaveGraph::Encode(SaveJson::Parse(json)));
        }
        TempDir dir;
    };
    // Members are built in the order they are declared, whatever the constructor's list says, and
    // this order is needed: the save first, then the engine, then the window and the stepper that
    // refer to it. They are destroyed in reverse, so the window goes before its engine and the
    // folder goes last.
    SaveFolder data_;
    Boot boot_{CHIMERA_CONTENT_DIR};
    GameWindow window_;
    GuideStepper stepper_;
    // A reference to one of the maps above, which live as long as the program.
    const Checks& checks_;
};

void PlayRooms(Vec2 size) {
    // The path climbs out of tests/window/scripts to tests/scripts, so this play starts from the
    // save kept there for the campaign run.
    ScreensPlay play("rooms", size, kScripts / "../../scripts/campaign-run.data/chimera.sav.json",
                     kRoomChecks);
    play.Play(kScripts / "rooms.script");
}

void PlayGuide(Vec2 size) {
    ScreensPlay play("guide", size, kScripts / "guide.sav.json", kGuideChecks);
    play.Play(kScripts / "guide.script");
    // An ASSERT that fails inside Play returns only from Play. Without this test the code below
    // would go on with a game stopped at an unknown step.
    if (::testing::Test::HasFatalFailure())
        return;

    // A finger down on a free point of the creature: the landing marker shows there, orange,
    // before the lift places the part.
    engine::Engine& e = play.engine();
    auto* markers = e.Find("Attachment Markers")->GetComponent<AttachmentMarkers>();
    AttachmentPoint* target = nullptr;
    // Other parts may have a point named Top as well, so the parent must be the body. Only free
    // points are searched, which makes the final isOccupied a real change.
    for (AttachmentPoint* point : markers->FreePoints())
        if (point->transform().parent()->name == "Body" && point->gameObject().name == "Top")
            target = point;
    ASSERT_TRUE(target);
    const auto* box = target->gameObject().GetComponent<engine::BoxCollider>();
    // The finger aims at the middle of the point's collider, which need not be the point's own
    // origin. The centre is local to the point, so it is taken to the world first and then to the
    // screen.
    e.input().PressFinger(0, OnScreen(e, target->transform().TransformPoint(box->center)));
    // The finger stays down for these frames, giving the game time to take the press and draw the
    // marker before anything is measured.
    for (int i = 0; i < 3; ++i)
        play.window().StepFrame();
    ASSERT_EQ(markers->LandingPoint(), target);
    const Shot shot = play.stepper().Shoot("guide-landing");
    EXPECT_TRUE(shot.AnyAround(OnScreen(e, markers->MarkerPosition(*target)), 4, Orange));
    // The part is placed by the lift, so the picture above had to be taken while the finger was
    // still down.
    e.input().ReleaseFinger(0);
    play.window().StepFrame();
    EXPECT_TRUE(target->isOccupied) << "placed where the marker showed";
}

TEST(GuideScreens, FromTheMapToASavedCreatureOnASmallPhone) {
    PlayGuide({540, 960});
}

TEST(GuideScreens, FromTheMapToASavedCreatureOnATallPhone) {
    PlayGuide({1170, 2532});
}

// A whole run drawn at the tall size takes minutes of software rendering; ScreenFit lays the
// same run out headless at both sizes.
TEST(GuideScreens, RoomsTellWhatTheyHoldOnASmallPhone) {
    PlayRooms({540, 960});
}

} // namespace
