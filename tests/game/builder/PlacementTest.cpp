// Putting parts on the builder's creature and taking them off: the first-part rule, the
// rotation and distance of a new part, removal with the parts hanging on a Body, the save
// lock, and a selection that runs out.
#include "game/builder/BuilderGame.h"
#include "game/creature/CreatureScene.h"

#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/HeartController.h"
#include "engine/MeshShape.h"
#include "engine/ui/Image.h"
#include "items/PlayerInventory.h"

namespace {

using engine::Euler;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// The index is checked by at(), so asking for a point the part does not have fails the test
// instead of reading past the list.
engine::GameObject& PointObject(BodyPart& part, int k) {
    return part.attachmentController->attachmentPoints.at(k)->gameObject();
}

// A part template made in code, at an authored rotation.
engine::TemplateRef PartTemplate(BodyPartType type, Quat authored, float distanceToBody,
                                 Vec3 mirror = Vec3(0), Vec3 top = Vec3(0)) {
    // The lambda captures by value because the template runs it later, when a part is placed, and
    // by then the arguments of this function are gone.
    auto t = std::make_shared<engine::Template>("Test Part", [=](engine::Engine& e) {
        auto* o = e.CreateObject("Test Part");
        auto* part = o->AddComponent<BodyPart>();
        part->bodyPartType = type;
        part->distanceToBody = distanceToBody;
        part->mirrorModifier = mirror;
        part->topModifier = top;
        o->AddComponent<AttachmentController>();
        return o;
    });
    // The authored rotation belongs to the template, not to the object built above. Placement has
    // to take it from here.
    t->rotation = authored;
    return t;
}

// One text serves as both id and name. The item is in no inventory yet; a test adds it to the
// builder's snapshot before selecting it.
std::shared_ptr<Item> ItemOf(engine::TemplateRef part, const std::string& id = "test") {
    auto blueprint = std::make_shared<ItemBlueprint>();
    blueprint->_itemBlueprintId = id;
    blueprint->_itemName = id;
    blueprint->_itemTemplate = std::move(part);
    return std::make_shared<Item>(blueprint);
}

// The builder with a torso placed at the centre by touch.
struct TorsoOnTheHeart : BuilderGame {
    // The creature owns the torso. This pointer is good only until the torso is removed, so tests
    // that take it off must not use it afterwards.
    BodyPart* torso = nullptr;
    TorsoOnTheHeart() {
        OpenBuilder();
        Select("torso_basic");
        h.Tap(ScreenOf(creature().gameObject()));
        // A constructor cannot use the ASSERT macros, which return from the function. If the
        // placement failed, at(0) on the next line stops the test instead.
        EXPECT_EQ(creature().bodyParts.size(), 1u);
        torso = creature().bodyParts.at(0).get();
        // The creature moves to re-centre after a change, so the tests wait for it to come to rest
        // before they measure positions or aim touches.
        h.StepSeconds(0.6);
    }
    // Places a new item of `part` on point k of the torso, as a touch there would.
    BodyPart& PlaceOnTorso(engine::TemplateRef part, int k) {
        auto item = ItemOf(std::move(part));
        builder()._inventorySnapshot->AddItemToInventory(item);
        builder().SelectItem(item);
        const std::size_t before = creature().bodyParts.size();
        // The point is handed over directly, without a raycast, so points on the far side of the
        // torso can be used as well.
        builder().AddPartToCreature(&PointObject(*torso, k));
        EXPECT_EQ(creature().bodyParts.size(), before + 1);
        // New parts are appended to the list, so the last one is the part just placed. No frame
        // has run since, and its pose is the one placement gave it.
        return *creature().bodyParts.back();
    }
};

TEST(Placement, AnEmptyCreatureTakesOnlyABodyAtItsCentre) {
    BuilderGame g;
    g.OpenBuilder();
    const auto snapshot = g.SnapshotIds();
    g.Select("leg_basic");
    const auto selected = g.builder().selectedItem;
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    EXPECT_TRUE(g.engine().log().Contains("Creature must start with a body part!"));
    EXPECT_TRUE(g.creature().bodyParts.empty());
    EXPECT_EQ(g.SnapshotIds(), snapshot);
    // A refused placement must cost nothing: the inventory is unchanged and the leg stays
    // selected.
    EXPECT_EQ(g.builder().selectedItem, selected);

    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    ASSERT_EQ(g.creature().bodyParts.size(), 1u);
    BodyPart& torso = *g.creature().bodyParts[0];
    EXPECT_EQ(torso.transform().position(), Vec3(0, 1.5f, 0));
    EXPECT_FALSE(g.creature().heartController->heartMesh->enabled);
    EXPECT_EQ(g.engine().Find("Rings"), nullptr);

    // Removing the last part brings heart and rings back.
    g.Hold(g.ScreenOfCollider(PointObject(torso, 4)), 1.0);
    EXPECT_TRUE(g.creature().bodyParts.empty());
    EXPECT_TRUE(g.creature().heartController->heartMesh->enabled);
    EXPECT_TRUE(g.engine().Find("Rings"));
    EXPECT_EQ(g.SnapshotIds().back(), "torso_basic");
}

TEST(Placement, ANewPartTurnsByItsTypeAndTheSideItGoesOn) {
    using T = BodyPartType;
    // The three angles differ, and mirror and top turn about different axes, so a product in the
    // wrong order or with the wrong correction misses the expected rotation.
    const Quat tm = Euler(10, 20, 30);
    const Vec3 mirror(0, 0, 45), top(15, 0, 0);
    const Quat p = Euler(0, 30, 0);
    const Vec3 up(0, 1, 0);
    // A Body takes the platform's rotation and then its authored one. Limbs add a turn about y for
    // the side, with the mirror correction on Right and Back and the top correction on Top. Heads
    // and Tails drop the authored rotation: they point up on Top, and otherwise look out from
    // their side.
    struct Case {
        T type;
        int point; // 0 Right, 1 Left, 2 Front, 3 Back, 4 Top, 5 Bottom
        Quat expected;
    } cases[] = {
        {T::Body, 0, p * tm},
        {T::Limb, 0, p * Euler(0, 180, 0) * tm * Euler(mirror)},
        {T::Limb, 1, p * tm},
        {T::Limb, 2, p * Euler(0, -270, 0) * tm},
        {T::Limb, 3, p * Euler(0, 270, 0) * tm * Euler(mirror)},
        {T::Limb, 4, p * tm * Euler(top)},
        {T::Limb, 5, p * tm},
        {T::Head, 4, p * Euler(-90, 0, 0)},
        {T::Head, 2, engine::LookRotation(p * Vec3(0, 0, 1), up)},
        {T::Tail, 3, engine::LookRotation(p * Vec3(0, 0, -1), up)},
        {T::Tail, 4, p * Euler(-90, 0, 0)},
    };
    // Each case gets a new game, because a point stays occupied once a part hangs on it.
    for (const Case& c : cases) {
        TorsoOnTheHeart g;
        g.builder().platform->transform().SetRotation(p);
        BodyPart& part = g.PlaceOnTorso(PartTemplate(c.type, tm, 0, mirror, top), c.point);
        // The angle between the rotations is compared, not their components, as a quaternion and
        // its negative stand for the same turn.
        EXPECT_LT(engine::Angle(part.transform().rotation(), c.expected), 0.05f)
            << "type " << static_cast<int>(c.type) << " on point " << c.point;
        // The link must hold from both ends: the part knows its point, and the point knows that it
        // is taken.
        EXPECT_EQ(part.attachmentController->attachedTo.get(),
                  g.torso->attachmentController->attachmentPoints[c.point].get());
        EXPECT_TRUE(g.torso->attachmentController->attachmentPoints[c.point]->isOccupied);
    }
}

TEST(Placement, ANewPartMovesTowardsThePartItHangsOnByItsDistance) {
    // The expected offset is 1 - distanceToBody, but never below 0. So 0.25 gives 0.75, 1.5 stops
    // at the centre instead of passing through to the other side, and -0.5 moves the part out to
    // 1.5.
    struct Case {
        float distanceToBody;
        float fromCentre;
    } cases[] = {{0, 1}, {0.25f, 0.75f}, {1, 0}, {1.5f, 0}, {-0.5f, 1.5f}};
    for (const Case& c : cases) {
        TorsoOnTheHeart g;
        const Vec3 centre = g.torso->transform().position();
        // This is the unit direction from the torso's centre to its front point. It is taken
        // before the placement, while the torso is at rest.
        const Vec3 out = glm::normalize(PointObject(*g.torso, 2).transform().position() - centre);
        BodyPart& part = g.PlaceOnTorso(
            PartTemplate(BodyPartType::Body, engine::Identity(), c.distanceToBody), 2);
        const Vec3 at = part.transform().position();
        EXPECT_NEAR(glm::distance(at, centre + out * c.fromCentre), 0, 1e-5) << c.distanceToBody;
    }
}

TEST(Placement, HoldingABodyTakesTheLimbsOnItButLeavesTheBodyOnIt) {
    TorsoOnTheHeart g;
    BodyPart& a = *g.torso;
    g.Select("leg_basic");
    g.builder().AddPartToCreature(&PointObject(a, 0));
    // The same selection serves twice: after the first leg is placed, the builder moves on to the
    // next equal one.
    g.builder().AddPartToCreature(&PointObject(a, 1));
    g.Select("torso_basic");
    g.builder().AddPartToCreature(&PointObject(a, 2));
    BodyPart& b = *g.creature().bodyParts.back();
    g.Select("claw_basic");
    g.builder().AddPartToCreature(&PointObject(b, 0));
    g.h.StepSeconds(0.6);
    // In this text, "on 0.2" means point 2 of part 0, and the brackets list which part hangs on
    // each point. Torso 3 hangs on torso 0 and carries claw 4.
    ASSERT_EQ(Describe(g.creature()),
              "heart<0 | 0 torso_basic@1 on heart [1 2 3 - - -] | 1 leg_basic@1 on 0.0 [-] | "
              "2 leg_basic@1 on 0.1 [-] | 3 torso_basic@1 on 0.2 [4 - - - - -] | "
              "4 claw_basic@1 on 3.0 [-]");
    BodyPart& claw = *g.creature().bodyParts.back();
    // The claw's offset from its torso is noted now, because both will move together once the
    // first torso is gone.
    const Vec3 clawFromB = claw.transform().position() - b.transform().position();
    const std::size_t before = g.SnapshotIds().size();

    g.Hold(g.ScreenOfCollider(PointObject(a, 4)), 1.0);
    const auto ids = g.SnapshotIds();
    // Three items come back, the two legs and then the torso that held them. The second torso and
    // its claw stay on the creature.
    ASSERT_EQ(ids.size(), before + 3);
    EXPECT_EQ(std::vector<std::string>(ids.end() - 3, ids.end()),
              (std::vector<std::string>{"leg_basic", "leg_basic", "torso_basic"}));
    // The remaining parts are numbered anew: the second torso is now 0 and hangs on nothing, and
    // the claw on it is 1.
    EXPECT_EQ(Describe(g.creature()),
              "heart<- | 0 torso_basic@1 on - [1 - - - - -] | 1 claw_basic@1 on 0.0 [-]");
    // What stays keeps its shape while the creature re-centres on it.
    g.h.StepSeconds(0.6);
    EXPECT_NEAR(glm::distance(claw.transform().position() - b.transform().position(), clawFromB), 0,
                1e-5);
    EXPECT_NEAR(glm::distance(g.creature().transform().position(), Vec3(0, 1.5f, 0)), 0, 1e-5);
    // The heart stays hidden as long as any part is left, even though no part is attached to it
    // now.
    EXPECT_FALSE(g.creature().heartController->heartMesh->enabled);
}

TEST(Placement, TheSaveLockStopsPlacingButNotRemoving) {
    TorsoOnTheHeart g;
    g.Select("leg_basic");
    // Showing the lock image is all it takes to lock placing; no save is started here.
    g.builder().saveLockImage->gameObject().SetActive(true);
    g.h.Tap(g.ScreenOfCollider(PointObject(*g.torso, 0)));
    EXPECT_EQ(g.creature().bodyParts.size(), 1u);
    g.Hold(g.ScreenOfCollider(PointObject(*g.torso, 4)), 1.0);
    EXPECT_TRUE(g.creature().bodyParts.empty());
}

TEST(Placement, ASelectionPlacesCopiesUntilNoneIsLeft) {
    TorsoOnTheHeart g;
    g.Select("claw_basic"); // the only one
    g.h.Tap(g.ScreenOfCollider(PointObject(*g.torso, 0)));
    ASSERT_EQ(g.creature().bodyParts.size(), 2u);
    // This compares pointers. Placing does not clear the selection, even when the item was the
    // last of its kind.
    EXPECT_EQ(g.builder().selectedItem, g.creature().bodyParts[1]->Item())
        << "the selection is the very item placed";
    EXPECT_EQ(g.EntryOf("claw_basic"), nullptr) << "the panel no longer shows it";
    g.h.StepSeconds(0.6);
    g.h.Tap(g.ScreenOfCollider(PointObject(*g.torso, 3)));
    EXPECT_EQ(g.creature().bodyParts.size(), 2u);
    // Only the next attempt finds that no claw is left. It places nothing and clears the
    // selection.
    EXPECT_EQ(g.builder().selectedItem, nullptr);
}

TEST(Placement, OnlyATouchThatBeganOnTheCreaturePlaces) {
    TorsoOnTheHeart g;
    g.Select("leg_basic");
    const Vec2 beside(100, 1100);
    // The starting spot must miss the creature, or the rest of the test would prove nothing.
    ASSERT_EQ(g.builder().GetTransformFromRaycast(beside), nullptr);
    g.engine().input().PressFinger(0, beside);
    g.h.Step();
    // The finger slides onto a free point and lifts there. The end of the touch alone would allow
    // a placement, so only its beginning can rule it out.
    g.engine().input().MoveFinger(0, g.ScreenOfCollider(PointObject(*g.torso, 3)));
    g.h.Step();
    g.engine().input().ReleaseFinger(0);
    g.h.Step();
    EXPECT_EQ(g.creature().bodyParts.size(), 1u);
    // A held touch on the heart's spot of a built creature hits the part there, not the heart.
    g.Hold(g.ScreenOf(g.creature().gameObject()), 0.3);
    EXPECT_EQ(g.creature().bodyParts.size(), 2u) << "a short hold is a tap: it places";
}

TEST(Placement, ATemplateWithoutABodyPartPlacesNothingAndKeepsTheItem) {
    TorsoOnTheHeart g;
    // This template builds a bare object, which can be created but cannot be hung on the creature.
    auto item = ItemOf(std::make_shared<engine::Template>(
        "Pebble", [](engine::Engine& e) { return e.CreateObject("Pebble"); }));
    g.builder()._inventorySnapshot->AddItemToInventory(item);
    g.builder().SelectItem(item);
    g.builder().AddPartToCreature(&PointObject(*g.torso, 3));
    EXPECT_EQ(g.creature().bodyParts.size(), 1u);
    EXPECT_EQ(g.builder()._inventorySnapshot->Items().back(), item);
    EXPECT_TRUE(g.engine().log().Contains("has no BodyPart"));
    // A frame passes before the search, so the rejected object has to be gone by the next frame,
    // not within the call itself.
    g.h.Step();
    EXPECT_EQ(g.engine().Find("Pebble"), nullptr);
}

} // namespace
