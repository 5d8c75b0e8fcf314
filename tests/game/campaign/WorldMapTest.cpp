// The world map and the bonfire location, played by taps: the tutorial arrow, the home
// music, the embark dialog and its refusal, the curtain, and the way back to the map.
#include "campaign/UIEmbark.h"
#include "core/AudioManager.h"
#include "engine/Audio.h"
#include "game/campaign/CampaignWorld.h"

using namespace engine;

namespace {

// Plays the way from the world map to a campaign and back by tapping buttons and stepping the
// engine. Map loads the world map in its constructor, so a test that changes the save afterwards
// has to load the scene again, or move on to another one, before the change shows. A tap that
// changes the scene takes effect in the next step, which is why a step follows it before the scene
// index is checked.
constexpr int kWorldMap = 1;
constexpr int kBonfireLocation = 4;

struct Map : CampaignWorld {
    Map() {
        save().finishedPrologue = true;
        engine().LoadSceneNow(kWorldMap);
        h.Step();
    }
    int Played(const std::string& clip) {
        int n = 0;
        // The list is a history of everything started so far, so the count only grows. One-shot
        // sounds are left out, which leaves clips started as music.
        for (const auto& p : engine().audio().played())
            n += p.clip == clip && !p.oneShot;
        return n;
    }
    void GiveCreature() {
        // An empty part is enough here, because these tests need only a list that is not empty. It
        // is added to whatever the save already holds.
        save().serializedCreature->bodyParts->push_back(std::make_shared<SerializedBodyPart>());
    }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but still runs
    // on.
    void OpenEmbark() {
        ASSERT_TRUE(TapUi("Bonfire Location"));
        h.Step();
        ASSERT_EQ(engine().activeSceneIndex(), kBonfireLocation);
        ASSERT_TRUE(TapUi("Sneaky Plains"));
        ASSERT_TRUE(Shown("Embark Dialog Sneaky Plains"));
    }
};

TEST(WorldMap, TheArrowShowsUntilTheBonfireLocationIsVisited) {
    Map s;
    EXPECT_TRUE(s.Shown("Tutorial Arrow"));
    EXPECT_FALSE(s.Shown("Build Arrow")) << "the first-start save holds a creature";
    ASSERT_TRUE(s.TapUi("Bonfire Location"));
    EXPECT_TRUE(s.save().mapTutorialCompleted);
    // Checked before the next step: the flag is set in memory by the tap itself, and no save file
    // has been written yet.
    EXPECT_FALSE(std::filesystem::exists(s.root().PersistentData->SavePath()))
        << "the flag waits for the next save";
    s.h.Step();
    EXPECT_EQ(s.engine().activeSceneIndex(), kBonfireLocation);
    s.engine().LoadSceneNow(kWorldMap);
    s.h.Step();
    EXPECT_FALSE(s.Shown("Tutorial Arrow"));
}

// Without a creature of one's own the bonfire location offers only a dimmed Embark: the map
// sends the player to Build instead, saying why, until a creature is saved.
TEST(WorldMap, WithoutASavedCreatureTheMapPointsAtBuild) {
    Map s;
    // The map was already loaded with the first-start creature, so it takes the reload below for
    // the arrows to follow the emptied list.
    s.save().serializedCreature->bodyParts->clear();
    s.engine().LoadSceneNow(kWorldMap);
    s.h.Step();
    EXPECT_TRUE(s.Shown("Build Arrow"));
    EXPECT_TRUE(s.Shown("Build Hint"));
    EXPECT_NE(s.TextOf("Build Hint Text").find("borrowed creature stayed behind"),
              std::string::npos);
    EXPECT_FALSE(s.Shown("Tutorial Arrow"));

    s.GiveCreature();
    s.engine().LoadSceneNow(kWorldMap);
    s.h.Step();
    EXPECT_FALSE(s.Shown("Build Arrow"));
    EXPECT_FALSE(s.Shown("Build Hint"));
    EXPECT_TRUE(s.Shown("Tutorial Arrow")) << "the bonfire location is the way on now";
}

TEST(WorldMap, TheHomeMusicStartsOnceAndReturnsAfterACampaign) {
    Map s;
    EXPECT_EQ(s.Played("home"), 1);
    s.engine().LoadSceneNow(kWorldMap);
    s.h.Step();
    EXPECT_EQ(s.Played("home"), 1) << "not restarted while it plays";
    // Other music takes over, as after a lost battle, so the next load of the map has to start the
    // home clip a second time.
    s.root().AudioManager->PlayMusic(s.run().loseMusic);
    s.engine().LoadSceneNow(kWorldMap);
    s.h.Step();
    EXPECT_EQ(s.Played("home"), 2);
}

TEST(WorldMap, TheEmbarkDialogShowsTheRegionAndTheBossesBeatenAnywhere) {
    Map s;
    s.save().playerAttributes->_bossesSlain =
        std::vector<NullableString>{std::string("elsewhere_a"), std::string("elsewhere_b")};
    s.GiveCreature();
    s.OpenEmbark();
    EXPECT_EQ(s.TextOf("Contamination Text"), "Contamination 35%");
    // Neither id belongs to this region, yet both are counted, and the first number is not limited
    // by the second.
    EXPECT_EQ(s.TextOf("Bosses Text"), "Bosses: 2/1");
    EXPECT_TRUE(s.On<Button>("Embark Button").interactable);
    ASSERT_TRUE(s.TapUi("Close Button"));
    EXPECT_FALSE(s.Shown("Embark Dialog Sneaky Plains"));
}

TEST(WorldMap, EmbarkingIsRefusedWithoutACreature) {
    Map s;
    ASSERT_TRUE(s.save().serializedCreature);
    s.save().serializedCreature->bodyParts->clear();
    s.OpenEmbark();
    EXPECT_FALSE(s.On<Button>("Embark Button").interactable);
    // The result is ignored on purpose, since a disabled button need not accept the tap; what
    // counts is that nothing follows from it.
    s.TapUi("Embark Button");
    // One second is longer than the wait before a campaign starts, which the next test places
    // between 0.7 and 0.8 s.
    s.h.StepSeconds(1.0);
    EXPECT_EQ(s.engine().activeSceneIndex(), kBonfireLocation);
    EXPECT_FALSE(s.Shown("Outro Curtain"));
    EXPECT_FALSE(s.run().activeCampaign);
}

TEST(WorldMap, EmbarkingShowsTheCurtainThenStartsTheCampaign) {
    Map s;
    s.GiveCreature();
    s.save().playerAttributes->_maxHp = 180;
    s.OpenEmbark();
    ASSERT_TRUE(s.TapUi("Embark Button"));
    EXPECT_TRUE(s.Shown("Outro Curtain"));
    // At 0.7 s the curtain is still up and nothing has started; the 0.1 s below crosses the moment
    // of the start.
    s.h.StepSeconds(0.7);
    EXPECT_EQ(s.engine().activeSceneIndex(), kBonfireLocation);
    EXPECT_FALSE(s.run().activeCampaign);
    s.h.StepSeconds(0.1);
    ASSERT_TRUE(s.run().activeCampaign);
    EXPECT_EQ(s.run().activeCampaign->CampaignName(), "Sneaky Plains");
    // The run begins with the saved maximum of 180 as its HP.
    EXPECT_EQ(s.run().PlayerCampaignHp(), 180);
    // The run state is filled first, and the campaign scene becomes active one step later.
    s.h.Step();
    EXPECT_EQ(s.engine().activeSceneIndex(), s.run().activeCampaign->campaignSceneIndex);
    EXPECT_EQ(s.Played("plains"), 1);
}

TEST(WorldMap, ReturnToMapGoesByWayOfTheBootScene) {
    Map s;
    ASSERT_TRUE(s.TapUi("Bonfire Location"));
    s.h.Step();
    ASSERT_TRUE(s.TapUi("Return To Map"));
    s.h.Step();
    EXPECT_EQ(s.engine().activeSceneIndex(), 0);
    // The boot scene moves on to the map by itself after a wait, without another tap.
    s.h.StepSeconds(3.1);
    EXPECT_EQ(s.engine().activeSceneIndex(), kWorldMap);
}

} // namespace
