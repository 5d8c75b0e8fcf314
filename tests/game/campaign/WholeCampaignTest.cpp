// The shipped campaign walked from its entry to its boss and home, every way on taken through
// the dialogs' buttons: battles (their loot taken from generated enemies), a chest, a dead end
// and back, both crossroads, both bonfires, and the boss. The save file after the ways home
// is read back by us and by the runtime's own serializer (the peer).
#include "campaign/BossController.h"
#include "campaign/BossRoom.h"
#include "campaign/EnemyCreatureGenerator.h"
#include "campaign/LootTable.h"
#include "campaign/UIBonfire.h"
#include "campaign/UIBossWon.h"
#include "campaign/UIChest.h"
#include "campaign/UICrossroads.h"
#include "campaign/UIDeadend.h"
#include "campaign/UILootWindow.h"
#include "game/campaign/CampaignWorld.h"
#include "items/Item.h"

#include <cstdio>

using namespace engine;

namespace {

// `peer read` of a save file: its canonical JSON, or the reason it failed.
std::string PeerRead(const std::filesystem::path& save) {
    const std::string command =
        "'" + std::string(CHIMERA_PEER_DIR) + "/peer' read '" + save.string() + "' 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        if (pclose(p) != 0)
            out = "peer failed: " + out;
    }
    return out;
}

struct Walk : CampaignWorld {
    std::shared_ptr<Campaign> plains;

    Walk() {
        save().finishedPrologue = true;
        plains = std::make_shared<Campaign>(*Asset<Campaign>("campaigns/plains/campaign.json"));
        plains->campaignSceneIndex = kRoomScene;
        run().StartCampaign(plains);
        h.Step(2);
    }
    RoomType Kind() { return run().GetCurrentRoom()->roomType; }
    std::string Path() { return run().currentPathway->name; }
    void Tap(const std::string& name) { ASSERT_TRUE(TapUi(name)) << name << " is not shown"; }
    // Takes the loot of `table` and, unless it is a boss's, goes on to the next room.
    void TakeLoot(LootTable& table, bool boss = false, const std::string& bossId = "") {
        On<UILootWindow>("Loot Window").InitAndShow(table, boss, bossId);
        Tap("Take All Button");
        if (!boss) {
            Tap("Loot Proceed Button");
            h.Step();
        }
    }
    // A won battle room: a generated enemy of the region, its part items as the loot.
    void WinBattle() {
        ASSERT_EQ(Kind(), RoomType::Battle);
        auto* generator =
            engine().CreateObject("Generator")->AddComponent<EnemyCreatureGenerator>();
        GameObject* enemy = generator->Generate();
        ASSERT_TRUE(enemy);
        h.Step();
        TakeLoot(*enemy->GetComponent<LootTable>());
    }
    void Crossroads(const std::string& way) {
        ASSERT_EQ(Kind(), RoomType::Crossroads);
        On<UICrossroads>("Crossroads Dialog").Show();
        Tap("Take " + way + " Button");
        Tap("Crossroads Proceed Button");
        h.Step();
    }
};

TEST(WholeCampaign, FromTheEntryThroughEveryRoomKindToTheBossAndHome) {
    Walk s;
    const std::size_t start = s.LiveInventorySize();
    s.WinBattle();
    ASSERT_EQ(s.Kind(), RoomType::Chest);
    s.On<UIChest>("Chest Dialog").Show();
    s.Tap("Chest Proceed Button");
    s.Tap("Examine Button");
    s.Tap("Take All Button");
    s.Tap("Loot Proceed Button");
    s.h.Step();
    s.WinBattle();
    s.Crossroads("Left");
    EXPECT_EQ(s.Path(), "thicket");
    s.WinBattle();
    ASSERT_EQ(s.Kind(), RoomType::Deadend);
    s.On<UIDeadend>("Deadend Dialog").Show();
    s.Tap("Deadend Return Button");
    s.Tap("Deadend Proceed Button");
    s.h.Step();
    EXPECT_EQ(s.Path(), "entry");
    s.Crossroads("Right");
    ASSERT_EQ(s.Kind(), RoomType::Bonfire);
    EXPECT_EQ(s.run().lootBag.size(), 8u);
    s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, false);
    s.Tap("Secure Button");
    EXPECT_EQ(s.TextOf("Bonfire Summary"), "Wise choice. \n You saved 8 items.");
    EXPECT_EQ(s.SavedInventorySize(), start + 8);
    s.Tap("Bonfire Proceed Button");
    s.h.Step();
    s.WinBattle();
    s.Crossroads("Forward");
    EXPECT_EQ(s.Path(), "thorn-gate");
    ASSERT_EQ(s.Kind(), RoomType::Bonfire);
    s.On<UIBonfire>("Bonfire Dialog").Show(nullptr, false);
    s.Tap("Heal Button");
    s.Tap("Bonfire Proceed Button");
    s.h.Step();
    s.WinBattle();

    ASSERT_EQ(s.Kind(), RoomType::Boss);
    auto room = std::dynamic_pointer_cast<const BossRoom>(s.run().GetCurrentRoom());
    GameObject* boss = room->Boss()->BossTemplate()->Instantiate(s.engine());
    s.h.Step();
    auto& table = *boss->GetComponent<LootTable>();
    table.creatureLoot.clear();
    for (const auto& blueprint : room->Boss()->BossLoottable()->items) {
        auto item = std::make_shared<Item>(blueprint);
        item->SetUpgradeCount(room->Boss()->BossLoottable()->itemRarity);
        table.creatureLoot.push_back(item);
    }
    s.TakeLoot(table, true, boss->GetComponent<BossController>()->BossId());
    ASSERT_TRUE(s.Shown("Boss Won Dialog"));
    s.Tap("Boss Won Proceed Button");
    s.Tap("Choose Blocks Button");
    EXPECT_EQ(s.TextOf("Boss Won Summary"), "Your default Block Cards are upgraded by 3 point");
    s.Tap("Boss Won Stage 2 Button");
    s.Tap("Boss Won Return Home Button");
    s.h.Step();
    EXPECT_EQ(s.engine().activeSceneIndex(), s.run().homeSceneIndex);

    GameData saved = s.SavedGame();
    EXPECT_EQ(s.SavedInventorySize(), start + 8 + 6);
    EXPECT_EQ(*saved.playerAttributes->_bossesSlain,
              std::vector<NullableString>{std::string("plains_thornback")});
    EXPECT_EQ(saved.playerAttributes->_blockUpgrades, 1);
    const std::string peer = PeerRead(s.root().PersistentData->SavePath());
    EXPECT_NE(peer.find("\"_bossesSlain\":[\"plains_thornback\"]"), std::string::npos) << peer;
    EXPECT_NE(peer.find("\"_blockUpgrades\":1"), std::string::npos) << peer;
}

} // namespace
