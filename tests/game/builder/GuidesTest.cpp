// What the builder shows the player beyond the placing itself: markers on the points a part
// can go on and on the point it will land on, the numbers of the stat bars, the creature's HP
// and cards, and the Saved notice after the save lock.
#include "game/builder/BuilderGame.h"

#include "builder/AttachmentMarkers.h"
#include "builder/UIItemStats.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "items/BaseSkill.h"
#include "items/Item.h"

namespace {

using engine::Vec2;

// Drives the real builder scene by touch and checks what it shows around the placing: markers,
// stat numbers, creature totals and the Saved notice. The fixture opens the scene and keeps a
// pointer to its marker component, which lives only as long as that scene. Most tests place a
// torso first, because an empty creature takes nothing else, and then hang parts on its points.
// After a part lands they let time pass before aiming again, since the creature moves to its new
// centre and earlier screen points no longer fit.
struct Guides : BuilderGame {
    Guides() {
        OpenBuilder();
        markers = engine().Find("Attachment Markers")->GetComponent<AttachmentMarkers>();
    }
    AttachmentMarkers* markers = nullptr;
    AttachmentPoint& Point(BodyPart& part, int k) {
        return *part.attachmentController->attachmentPoints.at(k);
    }
    // Counts free points from the parts themselves, to have a number to hold against the markers
    // that does not come from the marker component.
    int FreeOnParts() {
        int n = 0;
        for (const auto& part : creature().bodyParts)
            for (const auto& p : part->attachmentController->attachmentPoints)
                n += !p->isOccupied;
        return n;
    }
    engine::GameObject* Landing() { return engine().Find("Landing Marker"); }
    // Find does not return hidden objects, so the named label must be showing; otherwise this
    // dereferences null.
    std::string Text(const std::string& name) {
        return engine().Find(name)->GetComponent<engine::Text>()->text;
    }
};

TEST(BuilderGuides, MarkersShowWhereTheSelectionCanGo) {
    Guides g;
    g.h.Step();
    EXPECT_EQ(g.markers->ShownMarkers(), 0) << "nothing selected";
    g.Select("leg_basic");
    g.h.Step();
    EXPECT_EQ(g.markers->ShownMarkers(), 0) << "an empty creature takes only a Body";
    g.Select("torso_basic");
    g.h.Step();
    ASSERT_EQ(g.markers->ShownMarkers(), 1) << "the heart";

    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    g.h.StepSeconds(0.6);
    BodyPart& torso = *g.creature().bodyParts.at(0);
    EXPECT_EQ(g.markers->ShownMarkers(), 6);
    g.Select("leg_basic");
    g.h.Tap(g.ScreenOfCollider(g.Point(torso, 0).gameObject()));
    g.h.StepSeconds(0.6);
    ASSERT_EQ(g.creature().bodyParts.size(), 2u);
    EXPECT_EQ(g.markers->ShownMarkers(), g.FreeOnParts()) << "the leg's own points count too";
    // The torso has 5 of its 6 points left, and the leg adds 1 of its own.
    EXPECT_EQ(g.FreeOnParts(), 5 + 1);
    for (AttachmentPoint* p : g.markers->FreePoints())
        EXPECT_NE(p, &g.Point(torso, 0)) << "the occupied point is not marked";

    g.Select("head_basic"); // the only one: placed, the selection holds none to place
    g.h.Tap(g.ScreenOfCollider(g.Point(torso, 4).gameObject()));
    g.h.StepSeconds(0.6);
    ASSERT_EQ(g.creature().bodyParts.size(), 3u);
    EXPECT_EQ(g.markers->ShownMarkers(), 0) << "none left of the selected kind";

    // Markers must be showing again before the save, or their absence under the lock would prove
    // nothing.
    g.Select("leg_basic");
    g.h.Step();
    EXPECT_GT(g.markers->ShownMarkers(), 0);
    g.TapUi("Save Button");
    g.h.Step();
    EXPECT_EQ(g.markers->ShownMarkers(), 0) << "nothing is placed while the save lock shows";
}

// A touch that turns the platform also places on lifting: the landing marker shows where,
// while the finger is down, and the part goes exactly there.
TEST(BuilderGuides, TheLandingMarkerFollowsTheFingerAndTheLiftPlacesThere) {
    Guides g;
    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    g.h.StepSeconds(0.6);
    BodyPart& torso = *g.creature().bodyParts.at(0);
    g.Select("leg_basic");
    EXPECT_EQ(g.Landing(), nullptr) << "no finger down";

    // Taken once after the creature has settled, and used again below to bring the finger back to
    // the very same spot.
    const Vec2 left = g.ScreenOfCollider(g.Point(torso, 1).gameObject());
    g.engine().input().PressFinger(0, left);
    g.h.Step(2);
    ASSERT_NE(g.Landing(), nullptr);
    EXPECT_EQ(g.markers->LandingPoint(), &g.Point(torso, 1));
    EXPECT_LT(glm::distance(g.Landing()->transform().position(),
                            g.markers->MarkerPosition(g.Point(torso, 1))),
              1e-4f);

    // The finger stays down throughout: the landing marker must vanish off the creature and return
    // with the finger, all within one touch.
    g.engine().input().MoveFinger(0, {5, 5}); // off the creature: lifting here places nothing
    g.h.Step(2);
    EXPECT_EQ(g.Landing(), nullptr);
    g.engine().input().MoveFinger(0, left);
    g.h.Step(2);
    ASSERT_NE(g.Landing(), nullptr);
    g.engine().input().ReleaseFinger(0);
    g.h.Step();
    ASSERT_EQ(g.creature().bodyParts.size(), 2u);
    EXPECT_TRUE(g.Point(torso, 1).isOccupied);
    // Checked from both sides: the point is occupied, and the new part, second after the torso,
    // names that same point as the one it hangs on.
    EXPECT_EQ(g.creature().bodyParts[1]->attachmentController->attachedTo.get(),
              &g.Point(torso, 1));
    g.h.Step();
    EXPECT_EQ(g.Landing(), nullptr);
}

TEST(BuilderGuides, BarsShowTheirNumbersAndTheCreatureItsHpAndCards) {
    Guides g;
    g.h.Step();
    EXPECT_EQ(g.Text("Creature HP"), "Creature HP: place a body first");
    EXPECT_EQ(g.Text("Creature Cards"), "Cards from parts: none yet");

    g.Select("leg_basic");
    const Item& leg = *g.builder().selectedItem;
    // The expected bar values are added up here from the leg's own skills at its level, so they
    // follow the content if a card's amount changes.
    int attack = 0, block = 0;
    for (const auto& skill : leg.Skills()) {
        const int amount = UIItemStats::CardAmount(*skill, leg.UpgradeCount());
        EXPECT_GT(amount, 0) << skill->skillName;
        (skill->skillType == SkillType::Attack ? attack : block) += amount;
    }
    // The cast drops any fraction, so the label must show whole health rounded down.
    EXPECT_EQ(g.Text("Health Value"),
              std::to_string(static_cast<int>(leg.WorkingStats().Health())));
    EXPECT_EQ(g.Text("Attack Value"), std::to_string(attack));
    EXPECT_EQ(g.Text("Block Value"), std::to_string(block));
    // The sum above counts whatever is not an attack as block, which is right only while the leg
    // brings no other type; this zero confirms it.
    EXPECT_EQ(g.Text("Skill Value"), "0");

    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    g.h.StepSeconds(0.6);
    BodyPart& torso = *g.creature().bodyParts.at(0);
    g.Select("leg_basic");
    g.h.Tap(g.ScreenOfCollider(g.Point(torso, 0).gameObject()));
    g.h.StepSeconds(0.6);
    // The leg is still selected after the first one was placed, so a second tap is enough, but its
    // screen point has to be worked out anew.
    g.h.Tap(g.ScreenOfCollider(g.Point(torso, 1).gameObject()));
    g.h.StepSeconds(0.6);
    ASSERT_EQ(g.creature().bodyParts.size(), 3u);
    // The mean of the torso and two legs: 120 / 3 = 40.
    EXPECT_EQ(g.Text("Creature HP"), "Creature HP " + std::to_string((48 + 36 + 36) / 3));
    // Cards with the same name are merged with a count: Guard comes from the torso, and Strike and
    // Harden once from each leg.
    EXPECT_EQ(g.Text("Creature Cards"), "Cards from parts: Guard, Strike x2, Harden x2");
}

TEST(BuilderGuides, SavedShowsOnceTheLockGoes) {
    Guides g;
    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    g.TapUi("Save Button");
    EXPECT_TRUE(g.engine().Find("Save Lock"));
    EXPECT_FALSE(g.engine().Find("Saved Notice"));
    // Past the one second the lock stays up, so the lock must be gone and the notice showing in
    // its place.
    g.h.StepSeconds(1.1);
    EXPECT_FALSE(g.engine().Find("Save Lock"));
    EXPECT_TRUE(g.engine().Find("Saved Notice"));
    // 2.7 s after the save the notice must have gone by itself, without another touch.
    g.h.StepSeconds(1.6);
    EXPECT_FALSE(g.engine().Find("Saved Notice"));
}

} // namespace
