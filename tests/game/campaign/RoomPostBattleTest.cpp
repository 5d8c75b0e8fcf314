// After the battle in the shipped campaign scene: the timelines of a won battle, a beaten boss
// and a defeat, the loot bag, and touches on the room objects.
#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "campaign/BossController.h"
#include "campaign/BossRoom.h"
#include "campaign/LootTable.h"
#include "campaign/RoomPostBattleController.h"
#include "campaign/UICrossroads.h"
#include "campaign/UILootWindow.h"
#include "campaign/UIRoomHint.h"
#include "core/AudioManager.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Rigidbody.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/campaign/CampaignWorld.h"

using namespace engine;

namespace {

// Forces the end of a battle in the real campaign scene and checks what follows at set moments. A
// test prepares the run state, loads the scene through Enter, writes an HP of zero and lets the
// battle manager judge it, then steps the simulated clock and looks at what is shown, parented or
// playing. Steps add up within a test, so changing one shifts each later check. The remaining
// tests cover taps and mouse clicks on room objects, with and without a dialog in front of them.
constexpr int kCampaignScene = 3;

struct AfterBattle : CampaignWorld {
    std::shared_ptr<Pathway> path = std::make_shared<Pathway>();

    AfterBattle() {
        save().finishedPrologue = true;
        // The run gets its own copy of the campaign, not the object that Asset handed out.
        auto campaign =
            std::make_shared<Campaign>(*Asset<Campaign>("campaigns/plains/campaign.json"));
        run().activeCampaign = campaign;
        run().currentPathway = path;
        run().roomIndex = 0;
        // 90 differs from the HP values the tests set in battle, so a check can tell whether the
        // battle's HP was carried back to the run.
        run().SetPlayerCampaignHp(90);
    }
    void Enter(AssetRef<Room> room) {
        // This room becomes the whole path, which matches the roomIndex of 0 set in the
        // constructor. It has to be in place before the scene loads, because the room is set up
        // from the run state.
        path->roomsInPath = {room};
        engine().LoadSceneNow(kCampaignScene);
        h.Step();
        h.StepSeconds(1); // the first hand is drawn
    }
    // This accessor and those below look their objects up in the loaded scene, so they are of use
    // only after Enter.
    BattleManager& battle() { return On<BattleManager>("Battle"); }
    Creature& enemy() { return *battle().enemy; }
    Creature& player() { return *battle().player; }
    RoomPostBattleController& post() { return On<RoomPostBattleController>("Battle"); }
    std::string Music() {
        // A missing source or clip gives an empty name, so a comparison fails with a readable
        // message instead of crashing.
        AudioSource* music = root().AudioManager->MusicAudioSource();
        return music && music->clip ? music->clip->name : "";
    }
    std::string CanvasTrigger() { return On<Animator>("Battle Canvas").lastTrigger(); }
    // A null part counts as having no body, so a part that has gone missing fails the checks that
    // expect one.
    static bool HasBody(const Ref<BodyPart>& part) {
        return part && part->gameObject().GetComponent<Rigidbody>();
    }
    static bool AnyPartHasBody(const Creature& c) {
        for (const auto& part : c.bodyParts)
            if (HasBody(part))
                return true;
        return false;
    }
    // The HP is written directly, without a hit, and CheckBattleState is called at once. What a
    // test checks before its next step therefore happened inside this call; the timed sequence
    // counts from here.
    void Win() {
        enemy().battleStats.SetCurrentHp(0);
        battle().CheckBattleState();
    }
    void Lose() {
        player().battleStats.SetCurrentHp(0);
        battle().CheckBattleState();
    }
    // The screen point of an object's world position.
    Vec2 OnScreen(GameObject& o) {
        // The point holds only for the moment it is taken. For an object that moves, such as the
        // rising bag, it must be computed again before a tap.
        const Vec3 p = Camera::main(engine())->WorldToScreenPoint(o.transform().position());
        return {p.x, p.y};
    }
};

TEST(PostBattle, ARegularWinCarriesTheHpBackThenCollapsesTheEnemyAndOpensTheLoot) {
    AfterBattle w;
    w.Enter(w.Asset<Room>("campaigns/plains/rooms/battle.json"));
    // 61 is neither the run's 90 nor the battle's full HP by design of the run, so finding it in
    // the run below shows that the battle's value was copied.
    w.player().battleStats.SetCurrentHp(61);
    w.Win();
    EXPECT_EQ(w.run().PlayerCampaignHp(), 61) << "at once";
    EXPECT_FALSE(w.Shown("Enemy HP Bar"));
    EXPECT_FALSE(w.Shown("End Turn"));
    EXPECT_FALSE(w.Shown("Intention Sign"));
    // The two steps bracket the 0.5 s mark: at 0.45 s no part has a body yet, at 0.55 s each one
    // has.
    w.h.StepSeconds(0.45);
    EXPECT_FALSE(AfterBattle::AnyPartHasBody(w.enemy()));
    w.h.StepSeconds(0.1);
    for (const auto& part : w.enemy().bodyParts)
        EXPECT_TRUE(AfterBattle::HasBody(part)) << "from 0.5 s";
    // A regular enemy collapses with its parts still parented to it, whereas a boss has its parts
    // detached.
    EXPECT_EQ(w.enemy().bodyParts[0]->transform().parent(), &w.enemy().gameObject());
    EXPECT_FALSE(w.Shown("Loot Window"));
    // This brings the clock to 1.55 s, just past the 1.5 s at which the canvas leaves and the loot
    // opens.
    w.h.StepSeconds(1.0);
    EXPECT_EQ(w.CanvasTrigger(), "disappear");
    EXPECT_TRUE(w.Shown("Loot Window")) << "at 1.5 s";
    EXPECT_EQ(w.Lines("UILootWindow: the loot table"), 0) << "the enemy's parts are its loot";
}

TEST(PostBattle, ABeatenBossIsThrownDropsItsBagAndFallsApart) {
    AfterBattle w;
    w.Enter(w.Asset<Room>("campaigns/plains/rooms/boss.json"));
    Creature& boss = w.enemy();
    // The loops below start at index 1 and would check nothing on a boss with a single part.
    ASSERT_GE(boss.bodyParts.size(), 2u);
    w.Win();
    EXPECT_EQ(w.Music(), w.run().winMusic->name) << "at once";
    EXPECT_TRUE(w.Shown("Celebration Particles"));
    // The checks fall at 0.55, 1.45, 1.55, 2.45 and 2.55 s, on either side of the marks at 1.5 and
    // 2.5 s.
    w.h.StepSeconds(0.55);
    ASSERT_NE(boss.gameObject().GetComponent<Rigidbody>(), nullptr) << "from 0.5 s";
    // The body sits on the boss's root at this stage, so it flies as one piece; its parts get
    // bodies of their own only when they come loose.
    EXPECT_FALSE(AfterBattle::AnyPartHasBody(boss));
    w.h.StepSeconds(0.9);
    EXPECT_FALSE(w.post().LootBag());
    w.h.StepSeconds(0.1); // 1.55 s
    ASSERT_TRUE(w.post().LootBag()) << "dropped at 1.5 s";
    // Read about a second after the throw, so the limits below are lower bounds and not the exact
    // starting speed.
    const Vec3 flung = boss.gameObject().GetComponent<Rigidbody>()->velocity;
    EXPECT_GT(flung.x, 10);
    EXPECT_GT(flung.y, 15);
    EXPECT_GT(flung.z, 10);
    GameObject& bag = *w.post().LootBag();
    EXPECT_EQ(bag.tag, "Boss Lootbag");
    EXPECT_EQ(bag.layer, 10);
    ASSERT_TRUE(w.Shown("Room Hint")) << "the bag says it is to be tapped, as room objects do";
    EXPECT_EQ(w.On<Text>("Room Hint").text, UIRoomHint::kBossLootbag);
    // The height at 1.55 s is the base for the rise, which is measured at 2.55 s, exactly one
    // second of steps later.
    const float dropped = bag.transform().position().y;
    w.h.StepSeconds(0.9);
    for (std::size_t i = 1; i < boss.bodyParts.size(); ++i)
        EXPECT_EQ(boss.bodyParts[i]->transform().parent(), &boss.gameObject()) << "before 2.5 s";
    w.h.StepSeconds(0.1);
    for (std::size_t i = 1; i < boss.bodyParts.size(); ++i) {
        EXPECT_EQ(boss.bodyParts[i]->transform().parent(), nullptr) << "detached at 2.5 s";
        EXPECT_TRUE(AfterBattle::HasBody(boss.bodyParts[i]));
    }
    EXPECT_EQ(boss.bodyParts[0]->transform().parent(), &boss.gameObject()) << "the first stays";
    // The margin of 0.15 leaves room for the bag having been dropped slightly before the first
    // height was read.
    EXPECT_NEAR(bag.transform().position().y - dropped, 1, 0.15f) << "risen by 1 over 1 s";

    // A touch on the bag opens the boss's loot, at its table's level, as boss loot.
    w.h.StepSeconds(0.2);
    // The screen point is taken only now, because the bag has risen since it was dropped and its
    // earlier point would be out of date.
    w.h.Tap(w.OnScreen(bag));
    w.h.Step();
    EXPECT_FALSE(w.Shown("Room Hint")) << "found";
    ASSERT_TRUE(w.Shown("Loot Window"));
    const auto& loot = boss.gameObject().GetComponent<LootTable>()->creatureLoot;
    // Asserted before the loop, since an empty list would let the level check pass without looking
    // at anything.
    ASSERT_EQ(loot.size(), 4u) << "one item per entry of the boss's loot table";
    for (const auto& item : loot)
        EXPECT_EQ(item->UpgradeCount(), 3);
    EXPECT_TRUE(w.On<UILootWindow>("Loot Window")._isBossLoot);
    EXPECT_EQ(w.On<UILootWindow>("Loot Window")._bossId, "plains_thornback");
}

TEST(PostBattle, TheBossLootBagYieldsItsLootOnce) {
    AfterBattle w;
    w.Enter(w.Asset<Room>("campaigns/plains/rooms/boss.json"));
    w.Win();
    // One step of 2.8 s passes both the drop at 1.5 s and the second of rising after it.
    w.h.StepSeconds(2.8); // the bag has risen
    ASSERT_TRUE(w.post().LootBag());
    // Both taps use this same point, so the second differs from the first only in what has
    // happened to the loot.
    const Vec2 bag = w.OnScreen(*w.post().LootBag());
    w.h.Tap(bag);
    w.h.Step();
    ASSERT_TRUE(w.TapUi("Take All Button"));
    ASSERT_TRUE(w.Shown("Boss Won Dialog"));
    ASSERT_EQ(w.run().lootBag.size(), 2u);
    // Counted after the loot was taken, so the sounds of the first opening are already in the
    // number and any further sound would raise it.
    const auto played = w.engine().audio().played().size();

    // The bag can still be touched once the dialog is out of the way (the camera that frames
    // a long boss may show the bag behind it): it is empty now.
    w.engine().Find("Boss Won Dialog")->SetActive(false);
    // Without this check a remaining window could swallow the second tap, and the test would pass
    // without the bag being touched.
    ASSERT_FALSE(w.engine().ui().IsPointerOverUi(bag));
    w.h.Tap(bag);
    w.h.Step();
    EXPECT_FALSE(w.Shown("Loot Window"));
    EXPECT_EQ(w.engine().audio().played().size(), played) << "no second opening sound";
    EXPECT_EQ(w.run().lootBag.size(), 2u);
}

TEST(PostBattle, ADefeatPlaysTheLoseMusicCollapsesThePlayerAndOpensTheDialog) {
    AfterBattle w;
    w.Enter(w.Asset<Room>("campaigns/plains/rooms/battle.json"));
    // One item goes in beforehand, so that the empty bag at the end shows it was cleared.
    w.run().lootBag.push_back(std::make_shared<Item>());
    w.player().battleStats.SetCurrentHp(5);
    w.Lose();
    EXPECT_EQ(w.Music(), w.run().loseMusic->name) << "at once";
    // The battle's HP is 0 by now, yet the run keeps the 90 from the constructor; only a win
    // writes the HP back.
    EXPECT_EQ(w.run().PlayerCampaignHp(), 90) << "not carried back";
    w.h.StepSeconds(0.55);
    for (const auto& part : w.player().bodyParts)
        EXPECT_TRUE(AfterBattle::HasBody(part)) << "from 0.5 s";
    EXPECT_FALSE(w.Shown("Battle Lost Dialog"));
    // The clock is now at 1.55 s, the same timing as the loot window after a regular win.
    w.h.StepSeconds(1.0);
    EXPECT_EQ(w.CanvasTrigger(), "disappear");
    EXPECT_TRUE(w.Shown("Battle Lost Dialog")) << "at 1.5 s";
    EXPECT_TRUE(w.run().lootBag.empty());
}

TEST(PostBattle, AWinInARoomWithoutABattleEndStartsNoSequence) {
    AfterBattle w;
    auto chest = w.Asset<Room>("campaigns/plains/rooms/chest.json");
    w.Enter(chest);
    // A chest room has no fight to win, so the handler is called directly. Two seconds then pass,
    // beyond the 1.5 s at which a regular win would open the loot.
    w.post().OnBattleWon();
    w.h.StepSeconds(2);
    EXPECT_FALSE(w.Shown("Loot Window"));
    EXPECT_EQ(w.CanvasTrigger(), "");
}

TEST(PostBattle, TouchesOnRoomObjectsOpenTheirDialogsButNotThroughTheDialogs) {
    AfterBattle w;
    w.Enter(w.Asset<Room>("campaigns/plains/rooms/first-crossroads.json"));
    const Vec2 post = w.OnScreen(*w.Object("Crossroads Post"));
    // The miss comes first to show that the dialog needs a hit on the post and does not open on
    // just any tap.
    w.h.Tap({20, 1900}); // nothing there
    w.h.Step();
    EXPECT_FALSE(w.Shown("Crossroads Dialog"));
    w.h.Tap(post);
    w.h.Step();
    ASSERT_TRUE(w.Shown("Crossroads Dialog"));

    // A finger that went down on the dialog and comes up once the dialog has closed (as a
    // button closing it would) never reaches the post behind it.
    ASSERT_TRUE(w.engine().ui().IsPointerOverUi(post));
    // Press and release are sent separately, with a step between them, because the dialog has to
    // close while the finger is still down.
    w.engine().input().PressFinger(0, post);
    w.h.Step();
    w.Object("Crossroads Dialog")->SetActive(false);
    w.engine().input().ReleaseFinger(0);
    w.h.Step();
    EXPECT_FALSE(w.Shown("Crossroads Dialog"));
}

TEST(PostBattle, ARoomWithoutABattleSaysWhatToTapUntilItIsTapped) {
    const struct {
        const char* room;
        const char* object;
        const char* hint;
    } cases[] = {
        {"campaigns/plains/rooms/first-crossroads.json", "Crossroads Post",
         UIRoomHint::kCrossroads},
        {"campaigns/plains/rooms/bonfire.json", "Bonfire", UIRoomHint::kBonfire},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        // Each case has its own world, so a hint hidden by one tap cannot affect the next room.
        AfterBattle w;
        w.Enter(w.Asset<Room>(c.room));
        ASSERT_TRUE(w.Shown("Room Hint"));
        EXPECT_EQ(w.On<Text>("Room Hint").text, c.hint);
        w.h.Tap(w.OnScreen(*w.Object(c.object)));
        w.h.Step();
        EXPECT_FALSE(w.Shown("Room Hint"));
    }
    AfterBattle battle;
    battle.Enter(battle.Asset<Room>("campaigns/plains/rooms/battle.json"));
    EXPECT_FALSE(battle.Shown("Room Hint")) << "a battle says what to do on its own";
}

TEST(PostBattle, InTheEditorAMouseClickOnARoomObjectOpensItsDialogButNotThroughTheDialogs) {
    AfterBattle w;
    // Set before the scene is loaded, so the whole scene runs as in the editor, where the mouse
    // stands in for touch.
    w.engine().runsInEditor = true;
    w.Enter(w.Asset<Room>("campaigns/plains/rooms/first-crossroads.json"));
    const Vec2 post = w.OnScreen(*w.Object("Crossroads Post"));
    Input& in = w.engine().input();
    in.SetMousePosition(post);
    // Press and release each get a step of their own, so that the input is seen going down and
    // then up.
    in.SetMouseButton(0, true);
    w.h.Step();
    in.SetMouseButton(0, false);
    w.h.Step();
    ASSERT_TRUE(w.Shown("Crossroads Dialog"));

    // A click on the open dialog is the dialog's: the post behind it is not touched again.
    auto& dialog = w.On<UICrossroads>("Crossroads Dialog");
    // Show fills this field in, so clearing it turns it into a marker: if it is still null after
    // the second click, Show was not called again.
    dialog._campaignManager = nullptr;
    ASSERT_TRUE(w.engine().ui().IsPointerOverUi(post));
    in.SetMouseButton(0, true);
    w.h.Step();
    in.SetMouseButton(0, false);
    w.h.Step();
    EXPECT_FALSE(dialog._campaignManager) << "Show ran again";
}

} // namespace
