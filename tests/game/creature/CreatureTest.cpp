// The creature's structure: links at both ends, battle numbers, the heart and rings, the
// release of connected parts through the builder, and items taken from the catalogue.
#include "CreatureScene.h"
#include "game/save/SaveFiles.h"

#include "builder/Builder.h"
#include "core/HitPoints.h"
#include "creature/HeartController.h"
#include "creature/RingsController.h"
#include "engine/BoxCollider.h"
#include "engine/MeshShape.h"
#include "items/ItemQueryEngine.h"
#include "items/PlayerInventory.h"

#include <gtest/gtest.h>

#include <climits>

using engine::Vec3;

namespace {

TEST(Creature, MaxHpIsTheIntegerMeanOfThePartsWorkingHealth) {
    // The expected maximum follows from the parts' healths at their levels. An empty list means a
    // creature without parts, which is the one case in the table where 0 is expected.
    struct Case {
        std::vector<int> health;
        int maxHp;
        int firstLevel = 1; // the first part's level; the others are at 1
    };
    // With parts, the maximum is at least 1 and at most HitPoints::kMost however the levels
    // and the healths stand: a battle against it can always be won and lost.
    for (const Case& k : std::vector<Case>{{{100, 100, 50}, 83},
                                           {{120}, 120},
                                           {{}, 0},
                                           {{7, 0}, 3},
                                           {{-10, 3}, 1},
                                           {{0}, 1},
                                           {{640, 640}, (HitPoints::kMost + 640) / 2, INT_MAX},
                                           {{640}, 1, -5},
                                           {{INT_MAX, INT_MAX, INT_MAX}, HitPoints::kMost}}) {
        SCOPED_TRACE(testing::PrintToString(k.health) + " first at level " +
                     std::to_string(k.firstLevel));
        CreatureScene s;
        Creature& c = s.NewCreature();
        // 17 is a marker. Recalculating the maximum must not touch the current hit points, even
        // where the new maximum, such as 3, lies below them.
        c.battleStats.SetCurrentHp(17);
        // The parts form a chain: the first goes on the heart and each further one on point 0 of
        // the part before it. All of them use the torso's template, so there is a point 0 to go on
        // to.
        AttachmentPoint* on = &CreatureScene::Heart(c);
        for (std::size_t i = 0; i < k.health.size(); ++i) {
            auto b = s.Blueprint("hp" + std::to_string(i), k.health[i], s.torso->ItemTemplate());
            on = &CreatureScene::PointOf(s.Place(c, b, i == 0 ? k.firstLevel : 1, *on, Vec3(0)), 0);
        }
        // The result is both returned and stored in the battle stats, so both are checked.
        EXPECT_EQ(c.CalculateMaxHp(), k.maxHp);
        EXPECT_EQ(c.battleStats.MaxHp(), k.maxHp);
        EXPECT_EQ(c.battleStats.CurrentHp(), 17);
    }
}

TEST(Creature, MaxHpLeavesADestroyedPartOutOfTheMean) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    BodyPart& torso = s.Place(c, s.torso, 3, CreatureScene::Heart(c), Vec3(0));      // 120
    BodyPart& leg = s.Place(c, s.leg, 2, CreatureScene::PointOf(torso, 0), Vec3(0)); // 50
    // (120 + 50) / 2 is 85.
    EXPECT_EQ(c.CalculateMaxHp(), 85);
    s.engine().Destroy(&leg.gameObject());
    s.h.Step();
    // The destroyed leg drops out of the divisor as well as the sum. The mean is 120 / 1, whereas
    // still counting the leg would give 120 / 2 = 60.
    EXPECT_EQ(c.CalculateMaxHp(), 120);
    s.engine().Destroy(&torso.gameObject());
    s.h.Step();
    // Both parts are still listed, since nothing removed them, but a creature whose parts are all
    // destroyed counts as one without parts and gets 0, not the minimum of 1.
    EXPECT_EQ(c.CalculateMaxHp(), 0);
}

TEST(Creature, DamageTakesTheBlockFirstAndKeepsItWithin0To999) {
    struct Case {
        int damage, block, hp;
        int blockAfter, hpAfter;
    };
    // With damage 10 against block 4, the block takes 4 and the other 6 leave 44 of 50. The limit
    // of 999 applies to the block that remains, not before the hit: 1200 - 1000 leaves 200 and no
    // hit points are lost, while cutting to 999 first would cost one. Damage of -5 adds to the
    // block, 998 + 5 = 1003, which is cut to 999. A block of -3 adds 3 to the damage. Hit points
    // have no floor here and may reach -10.
    for (const Case& k : std::vector<Case>{{10, 4, 50, 0, 44},
                                           {10, 15, 50, 5, 50},
                                           {10, 10, 50, 0, 50},
                                           {0, 1200, 50, 999, 50},
                                           {1000, 1200, 50, 200, 50},
                                           {30, 0, 20, 0, -10},
                                           {-5, 998, 50, 999, 50},
                                           {0, -3, 50, 0, 47}}) {
        SCOPED_TRACE(testing::Message() << "damage " << k.damage << ", block " << k.block);
        CreatureScene s;
        Creature& target = s.NewCreature();
        target.battleStats.SetBlock(k.block);
        target.battleStats.SetCurrentHp(k.hp);
        s.NewCreature().DealDamage(k.damage, target);
        EXPECT_EQ(target.battleStats.Block(), k.blockAfter);
        EXPECT_EQ(target.battleStats.CurrentHp(), k.hpAfter);
    }
}

TEST(Creature, BlockfieldScaleFollowsTheFurthestPart) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    // Part positions are given relative to the root, because the offset is the distance from it
    // and must not depend on where the creature stands.
    const Vec3 root = c.transform().position();
    EXPECT_EQ(c.GetFurthestBodyPartOffset(), 0);
    EXPECT_EQ(c.GetBlockfieldScale(), Vec3(3));
    BodyPart& b = s.Place(c, s.torso, 1, CreatureScene::Heart(c), root + Vec3(0, 0, 0.8f));
    EXPECT_FLOAT_EQ(c.GetFurthestBodyPartOffset(), 0.8f);
    // A part 0.8 away leaves the scale at its minimum of 3, the same as with no parts at all. The
    // part at distance 2 below is the one that raises it, to 4.
    EXPECT_EQ(c.GetBlockfieldScale(), Vec3(3));
    s.Place(c, s.leg, 1, CreatureScene::PointOf(b, 0), root + Vec3(0, 2, 0));
    EXPECT_EQ(c.GetBlockfieldScale(), Vec3(4));
}

// A link is kept in two places, the part's attachedTo and the point's occupiedBy with its closed
// state, so each change has to reach both.
TEST(Creature, LinksAreWrittenAndBrokenAtBothEnds) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    BodyPart& b = s.Place(c, s.torso, 1, CreatureScene::Heart(c), Vec3(0));
    BodyPart& l = s.Place(c, s.leg, 1, CreatureScene::PointOf(b, 2), Vec3(0));
    EXPECT_EQ(Describe(c), "heart<0 | 0 torso@1 on heart [- - 1 - - -] | 1 leg@1 on 0.2 [-]");

    // The call is made on the part but also frees the point of the torso, as the empty slot at
    // point 2 shows. Both parts stay listed, because links and list are separate.
    l.attachmentController->RemoveAttachment();
    EXPECT_EQ(Describe(c), "heart<0 | 0 torso@1 on heart [- - - - - -] | 1 leg@1 on - [-]");
    EXPECT_FALSE(CreatureScene::PointOf(b, 2).occupiedBy);
    l.attachmentController->RemoveAttachment(); // a free part: nothing changes
    EXPECT_EQ(Describe(c), "heart<0 | 0 torso@1 on heart [- - - - - -] | 1 leg@1 on - [-]");

    // The point's owner is destroyed: only attachedTo is emptied.
    l.attachmentController->SetAttachmentAndClose(&CreatureScene::PointOf(b, 3), &l);
    // Leaving the list does not undo links: the leg still hangs on point 3 of the torso until that
    // object is destroyed.
    c.RemoveBodyPart(&b);
    c.RemoveBodyPart(&b); // absent: nothing
    s.engine().Destroy(&b.gameObject());
    s.h.Step();
    EXPECT_FALSE(l.attachmentController->attachedTo);
    // The torso was taken off the list and destroyed without being detached, so its hold on the
    // heart's point is cleared here by hand.
    CreatureScene::Heart(c).OpenToAttachment();
    // By now the leg's attachedTo is empty because the point's owner is gone, and the call has to
    // cope with that. The leg, being the sole part left, is part 0.
    l.attachmentController->RemoveAttachment();
    EXPECT_EQ(Describe(c), "heart<- | 0 leg@1 on - [-]");
}

TEST(HeartController, MeshAndColliderShowOnlyWithoutParts) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    HeartController& heart = *c.heartController;
    // The template must come with these references wired up, since the calls below work through
    // them.
    EXPECT_EQ(heart.creature.get(), &c);
    EXPECT_EQ(heart.heartAttachmentPoint.get(), &CreatureScene::Heart(c));
    ASSERT_TRUE(heart.heartMesh && heart.heartCollider);
    // Despite the name this does not flip the state. It sets mesh and collider from whether the
    // creature has parts, so repeating it is harmless, but it has to be called after each change
    // to the parts.
    heart.ToggleHeartMesh();
    EXPECT_TRUE(heart.heartMesh->enabled && heart.heartCollider->enabled);
    BodyPart& b = s.Place(c, s.torso, 1, CreatureScene::Heart(c), Vec3(0));
    heart.ToggleHeartMesh();
    EXPECT_FALSE(heart.heartMesh->enabled || heart.heartCollider->enabled);
    // The part leaves the list without being detached from the heart's point. That is enough to
    // show the heart again: the list of parts decides, not the point.
    c.RemoveBodyPart(&b);
    heart.ToggleHeartMesh();
    EXPECT_TRUE(heart.heartMesh->enabled && heart.heartCollider->enabled);
    // A part destroyed while still listed leaves the heart bare as well.
    BodyPart& gone = s.Place(c, s.torso, 1, CreatureScene::Heart(c), Vec3(0));
    s.engine().Destroy(&gone.gameObject());
    s.h.Step();
    heart.ToggleHeartMesh();
    EXPECT_TRUE(heart.heartMesh->enabled && heart.heartCollider->enabled);
}

// The root is first moved to the middle of the parts without moving them, and then a tween carries
// root and parts together to the resting place at (0, 1.5, 0).
TEST(HeartController, RepositionToCenterCentresTheRootThenTweensIt) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    BodyPart& a = s.Place(c, s.torso, 1, CreatureScene::Heart(c), Vec3(2, 0, 0));
    BodyPart& b = s.Place(c, s.leg, 1, CreatureScene::PointOf(a, 0), Vec3(4, 2, 0));
    c.heartController->RepositionToCenter();
    // The parts stand at (2, 0, 0) and (4, 2, 0), so the middle is (3, 1, 0).
    EXPECT_EQ(c.transform().position(), Vec3(3, 1, 0));
    // The parts are children of the root, so moving it would drag them along. Their world
    // positions must be held while the root jumps, or the creature would visibly leap.
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(2, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(b.transform().position(), Vec3(4, 2, 0)), 1e-5f);
    s.h.StepSeconds(0.25);
    const Vec3 halfway = c.transform().position();
    // Partway through, the root must have left the start and not yet reached the end. Only these
    // loose bounds are checked, so the test does not depend on the tween's curve.
    EXPECT_GT(glm::distance(halfway, Vec3(3, 1, 0)), 0.1f);
    EXPECT_GT(glm::distance(halfway, Vec3(0, 1.5f, 0)), 0.1f);
    s.h.StepSeconds(0.3);
    EXPECT_LT(glm::distance(c.transform().position(), Vec3(0, 1.5f, 0)), 1e-5f);
    // The whole creature moves by (-3, 0.5, 0), from (3, 1, 0) to (0, 1.5, 0), and so the part at
    // (2, 0, 0) ends at (-1, 0.5, 0).
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(-1, 0.5f, 0)), 1e-5f);
    EXPECT_LT(glm::distance(b.transform().position(), Vec3(1, 2.5f, 0)), 1e-5f);
}

// Stands in for the builder: notes each part it is handed, then returns it as the builder does.
class StandInBuilder : public Builder {
  public:
    // Each entry is the object's name and the item's blueprint id, in the order of the calls.
    std::vector<std::string> handed;
    void ReturnConnectedPart(BodyPart& _part) override {
        // The note is taken before the base call, while the part is untouched: that call gives the
        // item back to the inventory and the part does not survive it.
        handed.push_back(_part.gameObject().name + " " + _part.Item()->ItemBlueprintId());
        Builder::ReturnConnectedPart(_part);
    }
};

// A release works on what hangs directly on this part. Bodies stay, and so does everything that
// hangs on them.
TEST(AttachmentController, ReleaseAllButBodiesHandsOnlyNonBodiesToTheBuilder) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    BodyPart& b = s.Place(c, s.torso, 1, CreatureScene::Heart(c), Vec3(0));
    s.Place(c, s.leg, 1, CreatureScene::PointOf(b, 0), Vec3(0));
    BodyPart& b2 = s.Place(c, s.torso, 2, CreatureScene::PointOf(b, 1), Vec3(0));
    s.Place(c, s.tail, 1, CreatureScene::PointOf(b, 3), Vec3(0));
    s.Place(c, s.head, 1, CreatureScene::PointOf(b, 2), Vec3(0));
    s.Place(c, s.leg, 2, CreatureScene::PointOf(b2, 0), Vec3(0)); // hangs on the other Body

    // Without a builder in the scene nothing is released.
    b.attachmentController->ReleaseAllButBodies();
    // All six parts are still listed. A part released without a builder would have nobody to put
    // its item back into the inventory, so the call logs and leaves everything in place.
    EXPECT_EQ(c.bodyParts.size(), 6u);
    EXPECT_TRUE(s.h.engine().log().Contains("no builder in this scene"));

    auto* builder = s.engine().CreateObject("Builder")->AddComponent<StandInBuilder>();
    // Adding the component is enough for the hub to know the builder, and the hub is where the
    // release looks for it.
    ASSERT_EQ(s.root().Hub->Builder.get(), builder);
    // The creature and the inventory are set by hand. The inventory starts empty, so what it holds
    // afterwards is exactly what was returned.
    builder->creature = &c;
    builder->_inventorySnapshot = std::make_shared<PlayerInventory>();
    b.attachmentController->ReleaseAllButBodies();
    // The order follows the points, not the placing: leg on 0, head on 2, tail on 3, although the
    // tail was placed before the head. The torso on point 1 is passed over, and the level 2 leg on
    // that torso is not reached.
    EXPECT_EQ(builder->handed, (std::vector<std::string>{"Limb leg", "Head head", "Tail tail"}));
    std::vector<std::string> returned;
    for (const auto& item : builder->_inventorySnapshot->Items())
        returned.push_back(item->ItemBlueprintId());
    EXPECT_EQ(returned, (std::vector<std::string>{"leg", "head", "tail"}));
    s.h.Step();
    // The released parts are gone; their points are deleted with their owner right after.
    EXPECT_EQ(Describe(c), "heart<0 | 0 torso@1 on heart [-! 1 -! -! - -] | 1 torso@2 on 0.1 "
                           "[2 - - - - -] | 2 leg@2 on 1.0 [-]");
}

// As with the heart, the toggle sets the state from the creature's parts instead of flipping it.
// Without a builder there is no creature to ask, so the rings stay as they are.
TEST(RingsController, ShownExactlyWhileTheBuildersCreatureHasNoParts) {
    CreatureScene s;
    Creature& c = s.NewCreature();
    auto* rings = s.engine().CreateObject("Rings")->AddComponent<RingsController>();
    rings->ToggleRings(); // no builder yet: unchanged
    EXPECT_TRUE(rings->gameObject().activeSelf());
    s.engine().CreateObject("Builder")->AddComponent<Builder>()->creature = &c;
    BodyPart& b = s.Place(c, s.torso, 1, CreatureScene::Heart(c), Vec3(0));
    rings->ToggleRings();
    EXPECT_FALSE(rings->gameObject().activeSelf());
    c.RemoveBodyPart(&b);
    // The rings' object is inactive at this moment, and a direct call still has to be able to
    // bring it back.
    rings->ToggleRings();
    EXPECT_TRUE(rings->gameObject().activeSelf());
}

// A template that authors its item takes the catalogue's blueprint at the authored level.
TEST(BodyPart, AnAuthoredItemIsSyncedFromTheCatalogueOnCreation) {
    TempDir dir;
    std::filesystem::create_directories(dir / "parts");
    // Builds a part template whose item is authored with just an id and an upgrade count of 3. The
    // id is the one thing that differs between the known and the unknown file.
    auto part = [](const std::string& id) {
        return R"({"kind": "Template", "root": {"name": "Authored", "components": [
            {"type": "BodyPart", "bodyPartType": "Limb",
             "_item": {"_itemBlueprintId": ")" +
               id + R"(", "_upgradeCount": 3}},
            {"type": "AttachmentController"}]}})";
    };
    WriteText(dir / "parts/known.json", part("leg"));
    WriteText(dir / "parts/unknown.json", part("wing"));
    WriteText(dir / "parts/plain.json", R"({"kind": "Template", "root": {"name": "Plain",
        "components": [{"type": "BodyPart"}, {"type": "AttachmentController"}]}})");
    // The registry must know both the engine's and the game's types before a template is loaded,
    // because the files name their components by type.
    engine::Registry r;
    engine::RegisterEngineTypes(r);
    RegisterGameTypes(r);
    engine::Content content(r, dir.path());

    // The scene brings the catalogue, and it has to exist before the templates are instantiated,
    // since the authored item is looked up while the part is being created.
    CreatureScene s;
    auto* known = content.LoadTemplate("parts/known.json")->Instantiate(s.engine());
    BodyPart& k = *known->GetComponent<BodyPart>();
    EXPECT_EQ(k.attachmentController.get(), known->GetComponent<AttachmentController>());
    ASSERT_TRUE(k.Item());
    // This compares pointers: the item must share the catalogue's own blueprint and not hold a
    // copy made from the authored data.
    EXPECT_EQ(k.Item()->Blueprint(), s.leg);
    EXPECT_EQ(k.Item()->UpgradeCount(), 3);
    // A leg has 25 at level 1, so 75 shows that the authored level 3 went into the working stats.
    EXPECT_EQ(k.Item()->WorkingStats().Health(), 75);

    auto* unknown = content.LoadTemplate("parts/unknown.json")->Instantiate(s.engine());
    const auto& u = unknown->GetComponent<BodyPart>()->Item();
    // An id the catalogue does not know still leaves an item with its id and level, so the
    // authored data is not lost. The log names the id.
    ASSERT_TRUE(u);
    EXPECT_EQ(u->ItemBlueprintId(), "wing");
    EXPECT_EQ(u->UpgradeCount(), 3);
    EXPECT_TRUE(s.h.engine().log().Contains("item 'wing' is not in the catalogue"));

    auto* plain = content.LoadTemplate("parts/plain.json")->Instantiate(s.engine());
    // A template that authors no item gets none. The missing item stays null until someone sets
    // it.
    EXPECT_FALSE(plain->GetComponent<BodyPart>()->Item());
}

// Every body-part template of the content keeps the conventions the builder and the saved
// form rely on.
TEST(CreatureContent, TemplatesKeepThePointConventions) {
    CreatureScene s;
    const CreatureContent& c = CreatureContent::Get();
    auto* heart = c.creature->Instantiate(s.engine());
    EXPECT_EQ(heart->tag, "Heart");
    EXPECT_EQ(heart->layer, 8);
    EXPECT_TRUE(heart->GetComponent<Creature>() && heart->GetComponent<HeartController>() &&
                heart->GetComponent<AttachmentPoint>() &&
                heart->GetComponent<engine::MeshShape>() &&
                heart->GetComponent<engine::BoxCollider>());
    for (const auto& t : {c.body, c.limb, c.head, c.tail}) {
        SCOPED_TRACE(t->path);
        auto* root = t->Instantiate(s.engine());
        auto* part = root->GetComponent<BodyPart>();
        ASSERT_TRUE(part && part->attachmentController);
        const auto& points = part->attachmentController->attachmentPoints;
        EXPECT_FALSE(points.empty());
        for (std::size_t k = 0; k < points.size(); ++k) {
            ASSERT_TRUE(points[k]);
            // Saved links name a point by number, while the saved list of points goes by position.
            // The two agree only if each point's index equals its place in the list, so reordering
            // points in a template without renumbering them would break this.
            EXPECT_EQ(points[k]->attachmentPointIndex, static_cast<int>(k));
            const engine::GameObject& o = points[k]->gameObject();
            // The points must be direct children of the part's root object, not nested deeper.
            EXPECT_EQ(o.transform().parent(), root);
            EXPECT_EQ(o.layer, 8);
            EXPECT_TRUE(o.GetComponent<engine::BoxCollider>());
        }
    }
}

// The game's own boot scene puts the serializer on the root with the creature template.
TEST(CreatureContent, TheBootSceneRebuildsACreatureFromTheTemplate) {
    TempFolder folder;
    // The manager is a global instance that an earlier test may have left set. It is cleared so
    // that the check after loading can be met only by the one this boot scene creates.
    GameManager::Instance = nullptr;
    // The order is fixed by what each step needs: types are registered, the content reads files
    // using those types, its scenes are made known to the engine, and only then can scene 0 be
    // loaded.
    engine::Registry r;
    engine::RegisterEngineTypes(r);
    RegisterGameTypes(r);
    engine::Content content(r, CHIMERA_CONTENT_DIR);
    engine::Harness h;
    content.RegisterScenes(h.engine());
    h.engine().LoadSceneNow(0);
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->CreatureSerializer);
    // A first start brings the prologue's ready-made creature, which rebuilds whole.
    Creature* first = GameManager::Instance->CreatureSerializer->GetCreature();
    ASSERT_TRUE(first);
    // The list order and the point order differ at the end: the head is part 4 on point 4, the
    // tail part 5 on point 3, so the torso's slots read 5 before 4.
    EXPECT_EQ(Describe(*first),
              "heart<0 | 0 torso_basic@1 on heart [1 2 3 5 4 -] | 1 leg_basic@1 on 0.0 [-] | "
              "2 leg_basic@1 on 0.1 [-] | 3 claw_basic@1 on 0.2 [-] | "
              "4 head_basic@1 on 0.4 [-] | 5 tail_basic@1 on 0.3 [-]");
    EXPECT_FALSE(h.engine().log().Contains("saved creature"));

    // A default record stands for a bare heart, so the next rebuild starts from the template
    // alone, without the prologue's parts.
    GameManager::Instance->PersistentData->liveSaveData->serializedCreature =
        std::make_shared<SerializedCreature>();
    Creature* c = GameManager::Instance->CreatureSerializer->GetCreature();
    ASSERT_TRUE(c);
    EXPECT_EQ(Describe(*c), "heart<-");
    EXPECT_EQ(c->gameObject().tag, "Heart");
    EXPECT_EQ(c->transform().position(), Vec3(0, 1.5f, 0));

    // The game's item types build, save and rebuild with their part templates.
    ItemQueryEngine& catalogue = *GameManager::Instance->ItemQueryEngine;
    // The part needs its item and its link before the creature is saved, and it must also be added
    // to the creature's list, because neither the parent object nor the link puts it there. The
    // order of the calls gives the part its index.
    auto place = [&](const std::string& id, AttachmentPoint& on) -> BodyPart& {
        auto blueprint = catalogue.GetItemById(id);
        auto* part = blueprint->ItemTemplate()
                         ->Instantiate(h.engine(), &c->gameObject())
                         ->GetComponent<BodyPart>();
        part->SetItem(std::make_shared<Item>(blueprint));
        part->attachmentController->SetAttachmentAndClose(&on, part);
        c->AddBodyPart(part);
        return *part;
    };
    BodyPart& torso = place("torso_basic", CreatureScene::Heart(*c));
    place("leg_basic", CreatureScene::PointOf(torso, 0));
    place("head_basic", CreatureScene::PointOf(torso, 2));
    place("tail_basic", CreatureScene::PointOf(torso, 3));
    // Serializing puts the new record into the live save data, which is what GetCreature reads on
    // the next line.
    GameManager::Instance->CreatureSerializer->SerializeCreature(*c);
    EXPECT_EQ(Describe(*GameManager::Instance->CreatureSerializer->GetCreature()),
              "heart<0 | 0 torso_basic@1 on heart [1 - 2 3 - -] | 1 leg_basic@1 on 0.0 [-] | "
              "2 head_basic@1 on 0.2 [-] | 3 tail_basic@1 on 0.3 [-]");
    // The engine that owns the manager ends with this function, so the global pointer is cleared
    // to keep later tests from finding an object that no longer exists.
    GameManager::Instance = nullptr;
}

} // namespace
