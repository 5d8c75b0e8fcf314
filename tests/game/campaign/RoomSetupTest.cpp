// The room set-up of the campaign scene: the raise, the intention sign, every room kind and
// the advertisement counter, in the shipped campaign scene and in a small scene built here.
#include "ads/AdManager.h"
#include "battle/BSPlayerTurn.h"
#include "battle/BSWon.h"
#include "battle/BattleManager.h"
#include "battle/EnemyAI.h"
#include "battle/IntentionSign.h"
#include "campaign/BossRoom.h"
#include "campaign/PrologueRoom.h"
#include "campaign/RoomPostBattleController.h"
#include "campaign/RoomSetupController.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "game/campaign/CampaignWorld.h"
#include "save/SaveJson.h"

#include <climits>

using namespace engine;

namespace {

// Checks how a room is set up when its scene loads: where creatures and the intention sign end up,
// which objects and controls appear, and which HP the battle starts with. Rooms fills the run
// state, and loading the scene makes the set-up controller read it. Most tests use the real
// campaign scene; those about exact heights use a small scene with known positions, which must be
// registered before Enter loads it. Each entry replaces the single room on the path, so one Rooms
// object can go through several rooms in turn.
constexpr int kCampaignScene = 3;
// This scene exists only after RegisterSmallScene has run.
constexpr int kSmallScene = 10;

// A creature whose parts stand at the given heights above its root.
GameObject* CreatureWithParts(Engine& e, const std::string& name, std::vector<float> heights) {
    GameObject* root = e.CreateObject(name);
    auto* creature = root->AddComponent<Creature>();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // Parts are children of the root, so raising the root carries them along. While the root
        // stands at 0, the given heights are also world heights.
        GameObject* part = e.CreateObject(name + " Part " + std::to_string(i), root);
        part->transform().localPosition = Vec3(0, heights[i], 0);
        // Parts are added in the order of the list, so bodyParts[0] is the one at the first
        // height.
        creature->AddBodyPart(part->AddComponent<BodyPart>());
    }
    return root;
}

struct Rooms : CampaignWorld {
    std::shared_ptr<Pathway> path = std::make_shared<Pathway>();
    std::shared_ptr<Campaign> campaign;

    Rooms() {
        save().finishedPrologue = true;
        // Copied because the next line changes its entry path; the campaign from the asset keeps
        // its own.
        campaign = std::make_shared<Campaign>(*Asset<Campaign>("campaigns/plains/campaign.json"));
        campaign->entryPath = path;
        run().activeCampaign = campaign;
        run().currentPathway = path;
        run().roomIndex = 0;
        // 30 is the HP the player brings into a room, and the tests look for it again in the
        // battle.
        run().SetPlayerCampaignHp(30);
    }
    AdManager& ads() { return *root().AdManager; }
    RoomSetupController& setup() { return On<RoomSetupController>("Battle"); }
    BattleManager& battle() { return On<BattleManager>("Battle"); }

    // Enters the campaign scene with `room` as the current room.
    void Enter(AssetRef<Room> room, int scene = kCampaignScene) {
        // Replacing the list keeps roomIndex 0 valid. It is done before the load because the
        // set-up reads the current room as the scene starts.
        path->roomsInPath = {room};
        engine().LoadSceneNow(scene);
        h.Step();
    }
    // Only the kind is set; the other fields keep their defaults, so the set-up has to manage with
    // a room that names nothing else.
    static std::shared_ptr<Room> Of(RoomType kind) {
        auto room = std::make_shared<Room>();
        room->roomType = kind;
        return room;
    }
    // The small scene: a battle manager, the room set-up, spawn markers, a ground at
    // `groundY` and an intention sign in the world.
    void RegisterSmallScene(float groundY = 0) {
        // groundY is captured by value, because the lambda runs at each load of the scene, after
        // this method has returned.
        engine().RegisterScene(kSmallScene, [groundY](Engine& e) {
            GameObject* battle = e.CreateObject("Battle");
            auto* manager = battle->AddComponent<BattleManager>();
            auto* setup = battle->AddComponent<RoomSetupController>();
            // The references that scene data would normally supply are wired by hand here, so the
            // heights expected in the tests follow from the numbers below.
            setup->battleManager = manager;
            setup->playerSpawnMarker = e.CreateObject("Player Spot");
            setup->playerSpawnMarker->transform().SetPosition(Vec3(0, 0, -1.6f));
            setup->enemySpawnMarker = e.CreateObject("Enemy Spot");
            setup->enemySpawnMarker->transform().SetPosition(Vec3(0, 0, 1.6f));
            setup->ground = e.CreateObject("Ground");
            setup->ground->transform().SetPosition(Vec3(0, groundY, 0));
            setup->intentionSign = e.CreateObject("Sign")->AddComponent<IntentionSign>();
            // The 0.3 decides whether a creature is raised, and the 0.5 is the gap between
            // creature and sign. The expected sign positions depend on both.
            setup->ySpaceBetweenGroundAndCreatures = 0.3f;
            setup->ySpaceBetweenCreatureAndIntentionSign = 0.5f;
        });
    }
    // An enemy template with one part at `height` above its root.
    static TemplateRef EnemyTemplate(float height) {
        // The lambda builds a new enemy for each instantiation and holds its own copy of the
        // height.
        return std::make_shared<Template>("Enemy", [height](Engine& e) {
            GameObject* o = CreatureWithParts(e, "Enemy", {height});
            o->AddComponent<EnemyAI>();
            return o;
        });
    }
};

TEST(RoomSetup, TheRaiseStepsByATenthUntilTheLowestPartIsHighEnough) {
    Rooms w;
    w.RegisterSmallScene();
    w.Enter(Rooms::Of(RoomType::Bonfire), kSmallScene);
    struct Case {
        float lowest;
        float end;
    };
    // Ground at 0 and a spacing of 0.3: from 0.05 three steps to 0.35; at or above 0.3, none.
    for (Case c : {Case{0.05f, 0.35f}, Case{0.3f, 0.3f}, Case{0.9f, 0.9f}}) {
        // The second part stands one unit higher, so the first is the lowest and decides the
        // number of steps.
        GameObject* o = CreatureWithParts(w.engine(), "Raised", {c.lowest, c.lowest + 1});
        w.setup().RaiseUntilLowestPointIsAboveGround(*o->GetComponent<Creature>(), 0.3f);
        // From 0.05 the part passes 0.15 and 0.25, both under 0.3, and stops at 0.35. The case at
        // exactly 0.3 shows that reaching the spacing is enough. The small margin absorbs the
        // rounding of repeated additions.
        EXPECT_NEAR(o->GetComponent<Creature>()->bodyParts[0]->transform().position().y, c.end,
                    1e-4f)
            << "from " << c.lowest;
    }
}

TEST(RoomSetup, ARaiseThatCannotEndGivesUpWithALogLine) {
    Rooms w;
    w.RegisterSmallScene(1.0f); // above the spacing: the lowest point never clears it
    w.Enter(Rooms::Of(RoomType::Bonfire), kSmallScene);
    GameObject* o = CreatureWithParts(w.engine(), "Stuck", {0.0f});
    w.setup().RaiseUntilLowestPointIsAboveGround(*o->GetComponent<Creature>(), 0.3f);
    EXPECT_EQ(w.Lines("RoomSetupController: gave up raising 'Stuck'"), 1);
    // The creature stays where the last step left it and is not put back. The wider margin allows
    // for rounding that adds up over the full number of steps.
    EXPECT_NEAR(o->transform().position().y,
                RoomSetupController::kMaxRaiseSteps * RoomSetupController::kRaiseStep, 0.01f);
}

TEST(RoomSetup, TheSignStandsAboveTheEnemyAndHigherAboveABoss) {
    Rooms w;
    w.RegisterSmallScene();
    // The small scene holds no battle canvas: the sign is placed, the battle refuses to start.
    w.h.ExpectLoggedError("no battleCanvas is set");
    auto prologue = std::make_shared<PrologueRoom>();
    prologue->enemy = Rooms::EnemyTemplate(1.2f);
    w.Enter(prologue, kSmallScene);
    Vec3 sign = w.setup().intentionSign->transform().position();
    // The part at 1.2 is already above the spacing of 0.3, so nothing is raised, and the gap of
    // 0.5 puts the sign at 1.7. In depth it stands 0.5 behind the enemy marker at 1.6.
    EXPECT_NEAR(sign.y, 1.7f, 1e-4f);
    EXPECT_NEAR(sign.z, 1.6f + 0.5f, 1e-4f);
    // The enemy's AI must hold the very sign that was placed, or it would show its intentions on
    // another one.
    EXPECT_EQ(w.battle().enemyAI->intentionSign.get(), w.setup().intentionSign.get());

    auto boss = std::make_shared<Boss>();
    boss->_bossTemplate = Rooms::EnemyTemplate(1.2f);
    boss->_bossPreferredHeight = 0.5f;
    auto bossRoom = std::make_shared<BossRoom>();
    bossRoom->SetBoss(boss);
    // The scene is loaded a second time, so the sign and the battle are looked up again below and
    // not kept from the first load.
    w.Enter(bossRoom, kSmallScene);
    sign = w.setup().intentionSign->transform().position();
    // With the same part height of 1.2, the boss's sign is 0.15 higher than the 1.7 of the
    // ordinary enemy.
    EXPECT_NEAR(sign.y, 1.85f, 1e-4f);
    EXPECT_NEAR(w.battle().enemy->transform().position().y, 0, 1e-4f) << "not raised";
}

TEST(RoomSetup, EveryRoomKindIsCountedOnceAndShowsWhatItNeeds) {
    Rooms w;
    struct Case {
        AssetRef<Room> room;
        const char* shown; // the room object, or nullptr
        bool battle;
    };
    // A Random room is the odd one out: it shows no object and starts no battle, yet the battle
    // controls stay visible.
    const Case cases[] = {
        {Rooms::Of(RoomType::Battle), nullptr, true},
        {Rooms::Of(RoomType::Bonfire), "Bonfire", false},
        {Rooms::Of(RoomType::Chest), "Chest", false},
        {Rooms::Of(RoomType::Crossroads), "Crossroads Post", false},
        {Rooms::Of(RoomType::Deadend), "Deadend Post", false},
        {Rooms::Of(RoomType::Random), nullptr, false},
        {w.Asset<Room>("campaigns/plains/rooms/boss.json"), nullptr, true},
        {w.Asset<Room>("campaigns/prologue/battle.json"), nullptr, true},
    };
    const char* objects[] = {"Bonfire", "Chest", "Crossroads Post", "Deadend Post"};
    for (const Case& c : cases) {
        // Compared with the value just before each entry, so a room counted twice or not at all
        // fails in its own case.
        const int before = w.ads().gameCounter;
        // Set again for each case, since entering a room can change the run's HP; the prologue
        // room leaves it at 425.
        w.run().SetPlayerCampaignHp(30);
        w.Enter(c.room);
        const RoomType kind = c.room->roomType;
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(w.ads().gameCounter, before + 1);
        // All four objects are checked in each case, so one that is wrongly left visible is caught
        // too. The test for null comes first because a std::string must not be built from a null
        // pointer.
        for (const char* o : objects)
            EXPECT_EQ(w.Shown(o), c.shown && std::string(o) == c.shown) << o;
        EXPECT_EQ(w.battle().currentState != nullptr, c.battle);
        for (const char* control : {"End Turn", "Draw Pile", "Discard Pile"})
            EXPECT_EQ(w.Shown(control), c.battle || kind == RoomType::Random) << control;
        EXPECT_EQ(w.battle().player->battleStats.CurrentHp(), 30) << "the run's HP";
    }
    // The count covers the whole loop, in which just one case is a Random room.
    EXPECT_EQ(w.Lines("Random Room"), 1);
}

TEST(RoomSetup, ABonfireIsTheProloguesUntilThePrologueIsFinished) {
    Rooms w;
    for (bool finished : {false, true}) {
        // Written before Enter, and the false case overrides the constructor's true. The same
        // world serves both rounds, so the flag must be worked out afresh at each load.
        w.save().finishedPrologue = finished;
        w.Enter(Rooms::Of(RoomType::Bonfire));
        EXPECT_EQ(w.On<RoomPostBattleController>("Battle").isPrologue, !finished);
        EXPECT_TRUE(w.Shown("Bonfire"));
    }
}

TEST(RoomSetup, APrologueRoomSetsTheMaximumTo425AndFightsWithTheHpBroughtIn) {
    Rooms w;
    w.Enter(w.Asset<Room>("campaigns/prologue/battle.json"));
    EXPECT_EQ(w.save().playerAttributes->_maxHp, 425);
    // The run's HP is lifted to the new maximum, while the battle checked next still starts with
    // the 30 the player came in with.
    EXPECT_EQ(w.run().PlayerCampaignHp(), 425);
    EXPECT_EQ(w.battle().player->battleStats.CurrentHp(), 30);
    EXPECT_TRUE(w.Shown("Level Intro Curtain"));
    EXPECT_NE(w.battle().currentState, nullptr);
}

// A saved creature of one torso (base health 48) at `level`, its maximum saved as `maxHp`.
std::shared_ptr<SerializedCreature> OneTorso(int level) {
    // The level is put into the JSON as it is, so values such as -3 reach the parser just as a
    // save file would hold them. Only the creature is returned; the rest of the parsed save, its
    // _maxHp included, is dropped, and the caller sets the maximum on the live save.
    return SaveJson::Parse(
               R"({"TotalTimePlayed":0,"finishedPrologue":true,"battleTutorialCompleted":true,
        "mapTutorialCompleted":true,"builderTutorialCompleted":true,
        "serializedCreature":{"heartAttachmentPoint":{"isOccupied":true,"occupierIndex":0},
          "transforms":[{"position":[0,1.5,0],"rotation":[0,0,0,1],"localScale":[1,1,1]}],
          "bodyParts":[{"item":{"_itemBlueprintId":"torso_basic","_upgradeCount":)" +
               std::to_string(level) + R"(}}],
          "attachmentControllers":[{"attachedToIndex":{"x":-1,"y":0},"attachmentPoints":[]}]},
        "serializedInventory":{"_serializedItems":[]},
        "playerAttributes":{"_bossesSlain":[],"_attackUpgrades":0,"_blockUpgrades":0,
          "_maxHp":0}})")
        .serializedCreature;
}

TEST(RoomSetup, ASavedMaximumOrLevelOutOfSenseStartsABattleThatCanBeWon) {
    struct Case {
        int savedMaxHp;
        int level;
        const char* playerHp; // the HP bar's text when the battle starts
    };
    // A saved maximum of zero or less still gives 1 HP, and one that is too large is cut to the
    // creature's 48. An enormous level stops at a maximum of 99999 while the HP keeps the saved
    // 48; a level of -3 gives a maximum of 1, which also limits the HP.
    for (const Case& k :
         {Case{-100, 1, "1/48"}, Case{0, 1, "1/48"}, Case{INT_MIN, 1, "1/48"},
          Case{INT_MAX, 1, "48/48"}, Case{48, INT_MAX, "48/99999"}, Case{48, -3, "1/1"}}) {
        SCOPED_TRACE(std::to_string(k.savedMaxHp) + " at level " + std::to_string(k.level));
        Rooms w;
        w.save().serializedCreature = OneTorso(k.level);
        w.save().playerAttributes->_maxHp = k.savedMaxHp;
        // The path has to hold its room before StartCampaign, which enters the campaign through
        // this path.
        w.path->roomsInPath = {w.Asset<Room>("campaigns/plains/rooms/battle.json")};
        // StartCampaign is used instead of Enter so that the HP comes from the saved maximum and
        // not from the 30 of the constructor.
        w.run().StartCampaign(w.campaign);
        w.h.Step(2);
        ASSERT_EQ(w.engine().activeSceneIndex(), kCampaignScene);
        EXPECT_EQ(w.TextOf("Player HP"), k.playerHp);
        Creature& enemy = *w.battle().enemy;
        // With only 1 HP the first hit below would already win the battle, and the check that the
        // fight goes on would mean nothing.
        ASSERT_GT(enemy.battleStats.CurrentHp(), 1);
        // A hit that leaves the enemy standing ends nothing; the one that fells it wins.
        enemy.ReceiveDamage(1);
        w.battle().CheckBattleState();
        EXPECT_TRUE(dynamic_cast<BSPlayerTurn*>(w.battle().currentState.get()));
        // The damage equals the HP that is left, so the enemy lands on zero exactly.
        enemy.ReceiveDamage(enemy.battleStats.CurrentHp());
        w.battle().CheckBattleState();
        EXPECT_TRUE(dynamic_cast<BSWon*>(w.battle().currentState.get()));
    }
}

TEST(RoomSetup, ARunStateThatNamesNoRoomIsLoggedAndStillCounted) {
    Rooms w;
    // With an empty path, roomIndex 0 points past the end. Enter is avoided here because it would
    // put a room in.
    w.path->roomsInPath = {};
    const int before = w.ads().gameCounter;
    w.engine().LoadSceneNow(kCampaignScene);
    w.h.Step();
    EXPECT_EQ(w.Lines("RoomSetupController: the run state names no room"), 1);
    EXPECT_EQ(w.ads().gameCounter, before + 1);
    EXPECT_EQ(w.battle().currentState, nullptr);
}

} // namespace
