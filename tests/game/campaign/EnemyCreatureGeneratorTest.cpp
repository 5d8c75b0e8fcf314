// Enemy generation from a habitat: plain animals, mutants and their spots, the candidate list
// of each restriction, the geometry of grown parts, and habitats that lack something.
#include "campaign/EnemyCreatureGenerator.h"
#include "campaign/MutationMarker.h"
#include "campaign/MutationPoint.h"
#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "game/campaign/CampaignWorld.h"
#include "items/ItemQueryEngine.h"

using namespace engine;

namespace {

// Draws enemies from a small habitat and checks which parts grew, on which spots, and where they
// stand. The fixture hands the generator a shared habitat, so a test changes the contamination
// level or the candidate lists first and then calls Generate, which has to see those changes.
// Grown parts are found through the named spots of the finished enemy, and their number through
// its Creature. The last test leaves the fixture out and lets the generator find the habitat of a
// running campaign.
void ExpectNear(const Quat& a, const Quat& b) {
    // A unit quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped. The value is the cosine of half the angle between the two: 1 when equal, about
    // 0.707 at 90 degrees apart. The tolerance lets through about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << "rotations differ";
}

struct Generation : CampaignWorld {
    std::shared_ptr<RegionHabitat> habitat = std::make_shared<RegionHabitat>();
    TemplateRef boar, mutant;
    EnemyCreatureGenerator* generator = nullptr;

    Generation() {
        EnterRoomScene();
        boar = game.content->LoadTemplate("templates/enemies/plains-boar.json");
        mutant = game.content->LoadTemplate("templates/enemies/plains-mutant.json");
        habitat->animalsInRegion = {boar};
        habitat->mutationTemplates = {mutant};
        // With a single candidate in each list the random choice has one outcome, so a test can
        // name the exact item it expects on a spot.
        habitat->possibleHeads = {Blueprint("head_basic")};
        habitat->possibleTails = {Blueprint("tail_basic")};
        habitat->possibleLimbs = {Blueprint("leg_basic")};
        habitat->possiblePartsCombined = {Blueprint("claw_basic")};
        generator = engine().CreateObject("Generator")->AddComponent<EnemyCreatureGenerator>();
        // Assigned after AddComponent, because the component takes the running campaign's habitat
        // while it is being added; an earlier value could be overwritten.
        generator->_regionHabitat = habitat;
    }
    AssetRef<ItemBlueprint> Blueprint(const std::string& id) {
        return root().ItemQueryEngine->GetItemById(id);
    }
    // The part grown on the spot called `name`, or nullptr.
    static BodyPart* On(GameObject& enemy, const std::string& name) {
        for (MutationPoint* spot : enemy.GetComponentsInChildren<MutationPoint>(true))
            if (spot->gameObject().name == name) {
                auto* point = spot->gameObject().GetComponent<AttachmentPoint>();
                // An empty spot gives the same nullptr as a name that matches no spot, so a
                // misspelt name looks like a spot where nothing grew.
                return point->isOccupied ? point->occupiedBy.get() : nullptr;
            }
        return nullptr;
    }
    static std::string ItemOn(GameObject& enemy, const std::string& name) {
        BodyPart* part = On(enemy, name);
        // A missing part or a part without an item gives an empty string, so a comparison with an
        // id fails with a readable message instead of a null access.
        return part && part->Item() ? part->Item()->ItemBlueprintId() : "";
    }
    // Counts authored and grown parts together; a caller has to allow for the parts its template
    // starts with.
    static std::size_t Parts(GameObject& enemy) {
        return enemy.GetComponent<Creature>()->bodyParts.size();
    }
};

TEST(EnemyGeneration, AtFullContaminationEveryEnemyIsAMutantWithEverySpotFilled) {
    Generation s;
    s.habitat->contaminationLevel = 100;
    // The draw is random, so it is repeated; one enemy that came out right would not show that the
    // result is certain at level 100.
    for (int i = 0; i < 20; ++i) {
        GameObject* enemy = s.generator->Generate();
        ASSERT_TRUE(enemy && enemy->GetComponent<MutationMarker>());
        // Two parts come with the template and five grow, one on each spot checked below.
        EXPECT_EQ(Generation::Parts(*enemy), 2u + 5u);
        EXPECT_EQ(Generation::ItemOn(*enemy, "Head Spot"), "head_basic");
        EXPECT_EQ(Generation::ItemOn(*enemy, "Tail Spot"), "tail_basic");
        EXPECT_EQ(Generation::ItemOn(*enemy, "Leg Spot"), "leg_basic");
        // The back spot draws from the same limb list as the leg spot; only the side they stand on
        // differs.
        EXPECT_EQ(Generation::ItemOn(*enemy, "Back Spot"), "leg_basic");
        EXPECT_EQ(Generation::ItemOn(*enemy, "Side Spot"), "claw_basic") << "restriction None";
        BodyPart* head = Generation::On(*enemy, "Head Spot");
        // The link has to hold from both ends: On went from the spot to the part, this goes from
        // the part back to the spot.
        EXPECT_EQ(head->attachmentController->attachedTo->gameObject().name, "Head Spot");
        // The part hangs directly under the enemy's root object, not under the spot it occupies.
        EXPECT_EQ(head->transform().parent(), enemy);
        s.engine().Destroy(enemy);
        s.h.Step();
    }
}

TEST(EnemyGeneration, AtNoContaminationMutantsAndOptionalSpotsAreRareButForcedSpotsFilled) {
    Generation s;
    s.habitat->contaminationLevel = 0;
    int mutants = 0;
    // At 1 chance in 101, 2020 rounds give 2020 / 101 = 20 mutants on average. The bounds below
    // are wide because the count varies from run to run.
    const int rounds = 2020;
    for (int i = 0; i < rounds; ++i) {
        GameObject* enemy = s.generator->Generate();
        mutants += enemy->GetComponent<MutationMarker>() != nullptr;
        s.engine().Destroy(enemy);
        s.h.Step();
    }
    EXPECT_GT(mutants, 5); // about 20
    EXPECT_LT(mutants, 45);

    s.habitat->animalsInRegion.clear(); // a region of mutants only: every draw is one
    int optionalFilled = 0;
    for (int i = 0; i < 400; ++i) {
        GameObject* enemy = s.generator->Generate();
        EXPECT_EQ(Generation::ItemOn(*enemy, "Head Spot"), "head_basic");
        // Two authored parts and the forced head make 3, so what remains is the number of optional
        // spots filled, from 0 to 4 per enemy. Over 400 enemies that is the 1600 spots counted
        // below.
        optionalFilled += static_cast<int>(Generation::Parts(*enemy)) - 3;
        s.engine().Destroy(enemy);
        s.h.Step();
    }
    EXPECT_GT(optionalFilled, 3); // 1600 spots at 1 in 101: about 16
    EXPECT_LT(optionalFilled, 40);
}

// A Limb grown on a Bottom point turns a quarter about x after its template rotation (the
// builder leaves it unturned); on a Top point it takes its top modifier on the right.
TEST(EnemyGeneration, GrownPartsStandWhereTheBuildersGeometryPutsThem) {
    Generation s;
    s.habitat->contaminationLevel = 100;
    // Blueprint and template are copied before the rotation is changed, so the loaded ones that
    // other lookups may share stay as they are.
    auto leg = std::make_shared<ItemBlueprint>(*s.Blueprint("leg_basic"));
    auto turned = std::make_shared<Template>(*leg->_itemTemplate);
    // A turn about z, so that the order of the products below matters; with an unturned template
    // both orders would give the same rotation and a swapped one would pass.
    const Quat r = Euler(0, 0, 30);
    turned->rotation = r;
    leg->_itemTemplate = turned;
    s.habitat->possibleLimbs = {leg};
    GameObject* enemy = s.generator->Generate();
    BodyPart* bottom = Generation::On(*enemy, "Leg Spot");
    BodyPart* top = Generation::On(*enemy, "Back Spot");
    ASSERT_TRUE(bottom && top);
    // The right-hand factor acts first: the template's 30 degrees about z, then the quarter turn
    // about x.
    ExpectNear(bottom->transform().rotation(), Euler(-90, 0, 0) * r);
    // Here the modifier is on the right, so it acts first, in the part's own frame, and the
    // template rotation follows.
    ExpectNear(top->transform().rotation(), r * Euler(top->topModifier));
    // One unit out from the torso towards the spot, then distanceToBody back in.
    GameObject* torso = s.Object("Torso");
    GameObject* spot = s.Object("Leg Spot");
    const Vec3 c = torso->transform().position();
    // Only the direction to the spot counts, not how far away it is. With a distanceToBody of 0.25
    // the part stands 0.75 from the torso's centre, whether the spot is one unit out or three.
    const Vec3 d = glm::normalize(spot->transform().position() - c);
    const Vec3 expected = c + d * (1 - bottom->distanceToBody);
    EXPECT_NEAR(glm::distance(bottom->transform().position(), expected), 0, 1e-4f);
    // A head on a Front point looks along the direction to its spot.
    BodyPart* head = Generation::On(*enemy, "Head Spot");
    ExpectNear(head->transform().rotation(), LookRotation(Vec3(0, 0, 1)));
}

TEST(EnemyGeneration, APlainAnimalComesBackAsAuthored) {
    Generation s;
    s.habitat->contaminationLevel = 0;
    // Level 0 alone would still let a mutant through now and then; without mutant templates the
    // draw can only give the boar.
    s.habitat->mutationTemplates.clear();
    GameObject* enemy = s.generator->Generate();
    // A second, untouched instance of the same template serves as the reference.
    GameObject* authored = s.boar->Instantiate(s.engine());
    EXPECT_EQ(enemy->transform().position(), Vec3(0, 0, 0));
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(Generation::Parts(*enemy), Generation::Parts(*authored));
    auto& got = enemy->GetComponent<Creature>()->bodyParts;
    auto& want = authored->GetComponent<Creature>()->bodyParts;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]->Item()->ItemBlueprintId(), want[i]->Item()->ItemBlueprintId());
        EXPECT_EQ(got[i]->transform().localPosition, want[i]->transform().localPosition);
    }
}

TEST(EnemyGeneration, AHabitatThatLacksSomethingStillGivesAnEnemy) {
    struct Case {
        const char* name;
        std::function<void(Generation&)> spoil;
        std::size_t parts;
        // Null where the case checks no log line.
        const char* logged;
    };
    const Case cases[] = {
        {"an empty candidate list skips its spot",
         [](Generation& s) { s.habitat->possibleTails.clear(); }, 2u + 4u,
         "possibleTails is empty; the spot stays empty"},
        {"a template without its marker is the plain animal",
         [](Generation& s) { s.habitat->mutationTemplates = {s.boar}; }, 4u,
         "has no MutationMarker; it fights as a plain animal"},
        {"a region without mutants gives a plain animal",
         [](Generation& s) { s.habitat->mutationTemplates.clear(); }, 4u, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generation s;
        // At level 100 a mutant is drawn whenever one is listed, so each case reaches the gap it
        // made on the first try.
        s.habitat->contaminationLevel = 100;
        c.spoil(s);
        GameObject* enemy = s.generator->Generate();
        ASSERT_TRUE(enemy);
        EXPECT_EQ(Generation::Parts(*enemy), c.parts);
        if (c.logged) {
            // Exactly one line: the gap has to be reported, and reported once per enemy.
            EXPECT_EQ(s.Lines(c.logged), 1);
        }
    }
    Generation s;
    s.generator->_regionHabitat = nullptr;
    // Without a habitat there is nothing to draw from, so the caller gets nullptr and has to be
    // ready for it.
    EXPECT_EQ(s.generator->Generate(), nullptr);
    EXPECT_EQ(s.Lines("EnemyCreatureGenerator: no habitat"), 1);
}

TEST(EnemyGeneration, TheGeneratorTakesTheHabitatOfTheCampaignBeingPlayed) {
    CampaignWorld s;
    s.save().finishedPrologue = true;
    // A copy, so that pointing the campaign at the room scene does not alter the loaded asset.
    auto plains = std::make_shared<Campaign>(*s.Asset<Campaign>("campaigns/plains/campaign.json"));
    plains->campaignSceneIndex = CampaignWorld::kRoomScene;
    s.run().StartCampaign(plains);
    s.h.Step(2);
    auto* generator = s.engine().CreateObject("G")->AddComponent<EnemyCreatureGenerator>();
    // Nothing assigned the habitat here, so the component must have fetched it itself; the
    // pointers are compared, so an equal copy would not do.
    EXPECT_EQ(generator->_regionHabitat, plains->RegionHabitat());
    GameObject* enemy = generator->Generate();
    ASSERT_TRUE(enemy && enemy->GetComponent<Creature>());
}

} // namespace
