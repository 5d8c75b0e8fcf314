// The builder end to end by touch, as a player goes through it: from the world map into the
// builder, a body and two limbs placed by taps, one removed by holding, saved, left and
// entered again, and the save file as the runtime's own serializer reads it.
#include "game/builder/BuilderGame.h"
#include "game/creature/CreatureScene.h"
#include "game/save/SaveFiles.h"

#include "creature/AttachmentController.h"
#include "creature/AttachmentPoint.h"
#include "creature/BodyPart.h"

#include <cstdlib>

namespace {

using engine::Vec2;

engine::GameObject& PointObject(BodyPart& part, int k) {
    return part.attachmentController->attachmentPoints.at(k)->gameObject();
}

TEST(BuilderFlow, BuildSaveLeaveAndComeBackToTheSameCreature) {
    BuilderGame g;
    g.h.StepSeconds(3.1); // the loading screen, then the world map
    ASSERT_EQ(g.engine().activeSceneIndex(), BuilderGame::kWorldMap);
    g.TapUi("Builder Button");
    g.h.Step(2);
    ASSERT_EQ(g.engine().activeSceneIndex(), BuilderGame::kBuilderScene);
    EXPECT_TRUE(g.engine().Find("Rings")->activeSelf()) << "an empty creature shows the rings";

    g.Select("torso_basic");
    g.h.Tap(g.ScreenOf(g.creature().gameObject()));
    ASSERT_EQ(g.creature().bodyParts.size(), 1u);
    EXPECT_EQ(g.engine().Find("Rings"), nullptr) << "hidden rings are not found by name";
    BodyPart& torso = *g.creature().bodyParts[0];
    g.Select("leg_basic");
    g.h.Tap(g.ScreenOfCollider(PointObject(torso, 0))); // Right
    g.h.StepSeconds(0.6);                               // the creature re-centres
    g.h.Tap(g.ScreenOfCollider(PointObject(torso, 1))); // Left
    g.h.StepSeconds(0.6);
    EXPECT_EQ(Describe(g.creature()), "heart<0 | 0 torso_basic@1 on heart [1 2 - - - -] | "
                                      "1 leg_basic@1 on 0.0 [-] | 2 leg_basic@1 on 0.1 [-]");
    EXPECT_EQ(g.engine().Find("Skill Added Banner")->GetComponentInChildren<engine::Text>()->text,
              "Strike Card added");

    // Held on the tip of the second leg: it goes back to the end of the inventory.
    BodyPart& leg = *g.creature().bodyParts[2];
    g.Hold(g.ScreenOfCollider(PointObject(leg, 0)), 1.0);
    g.h.StepSeconds(0.6);
    EXPECT_EQ(Describe(g.creature()),
              "heart<0 | 0 torso_basic@1 on heart [1 - - - - -] | 1 leg_basic@1 on 0.0 [-]");
    EXPECT_EQ(g.SnapshotIds().back(), "leg_basic");

    g.TapUi("Save Button");
    EXPECT_TRUE(g.engine().Find("Save Lock")) << "shown while saving";
    g.h.StepSeconds(1.1);
    EXPECT_FALSE(g.engine().Find("Save Lock")) << "hidden a second after the save";
    const int maxHp = g.data().liveSaveData->playerAttributes->_maxHp;
    EXPECT_EQ(maxHp, (48 + 36) / 2);

    g.TapUi("Back Button");
    g.h.Step(2);
    ASSERT_EQ(g.engine().activeSceneIndex(), BuilderGame::kWorldMap);
    g.TapUi("Builder Button");
    g.h.Step(2);
    ASSERT_EQ(g.engine().activeSceneIndex(), BuilderGame::kBuilderScene);
    EXPECT_EQ(Describe(g.creature()),
              "heart<0 | 0 torso_basic@1 on heart [1 - - - - -] | 1 leg_basic@1 on 0.0 [-]");
    EXPECT_EQ(g.SnapshotIds(), (std::vector<std::string>{"torso_basic", "claw_basic", "head_basic",
                                                         "tail_basic", "leg_basic"}));

    // The runtime's serializer reads the same creature and inventory from the file.
    TempDir out;
    const std::string read = Quote(std::filesystem::path(CHIMERA_PEER_DIR) / "peer") + " read " +
                             Quote(g.data().SavePath()) + " >" + Quote(out / "save.json") + " 2>" +
                             Quote(out / "peer.log");
    ASSERT_EQ(std::system(("bash -c " + Quote(read)).c_str()), 0) << ReadText(out / "peer.log");
    const std::string saved = ReadText(out / "save.json");
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = saved.find(what); at != std::string::npos; at = saved.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("\"torso_basic\""), 2u) << saved; // one built, one in the inventory
    EXPECT_EQ(count("\"leg_basic\""), 2u) << saved;
    EXPECT_EQ(count("\"claw_basic\""), 1u) << saved;
    EXPECT_NE(saved.find("\"_maxHp\":42"), std::string::npos) << saved;
}

} // namespace
