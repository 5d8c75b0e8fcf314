/*
 * Drives the boot scene through the test harness in fixed frames and checks which scene follows
 * the loading wait. A test makes a BootScene, changes its initial record if it needs to, then
 * calls Boot() and steps time; the record has to be ready before Boot() because it decides the
 * next scene. The last test uses the same booted root to check how music and effects reach the
 * audio log.
 */
#include "game/support/BootScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(BootFlow, FirstStartWaitsThreeSecondsThenStartsThePrologue) {
    BootScene s;
    s.Boot();
    EXPECT_EQ(s.h.engine().clock().targetFrameRate, 60);
    EXPECT_EQ(s.h.engine().clock().sleepTimeout, -1);
    s.h.StepSeconds(3.0); // started in frame 1: the wait ends 3 s later, in frame 181
    EXPECT_EQ(s.h.engine().activeSceneIndex(), 0);
    s.h.Step();
    EXPECT_EQ(s.h.engine().activeSceneIndex(), BootScene::kCampaignScene);
    auto& campaign = *s.root().CampaignManager;
    EXPECT_EQ(campaign.activeCampaign, s.prologue);
    EXPECT_EQ(campaign.roomIndex, 0);
    EXPECT_EQ(campaign.currentPathway, s.prologue->entryPath);
    EXPECT_EQ(campaign.PlayerCampaignHp(), 425);
    ASSERT_FALSE(s.h.engine().audio().played().empty());
    EXPECT_EQ(s.h.engine().audio().played().back().clip, "prologue-theme");
}

TEST(BootFlow, AFinishedPrologueGoesToTheWorldMap) {
    BootScene s;
    s.initial->finishedPrologue = true;
    s.Boot();
    // Three seconds plus one frame is 180 + 1 frames, which reaches the frame in which the wait
    // ends.
    s.h.StepSeconds(3.0 + Engine::kFixedFrame);
    EXPECT_EQ(s.h.engine().activeSceneIndex(), 1);
    EXPECT_NE(s.h.engine().Find("World Map"), nullptr);
    EXPECT_TRUE(s.h.engine().audio().played().empty());
}

TEST(BootFlow, LoadingTheBootSceneAgainKeepsOneRootWithItsState) {
    BootScene s;
    s.initial->finishedPrologue = true;
    s.Boot();
    s.h.StepSeconds(3.1);
    Ref<GameManager> first = GameManager::Instance;
    first->CampaignManager->roomIndex = 7; // run state to keep
    s.h.engine().LoadScene(0);
    s.h.Step(2);
    // Building scene 0 again makes a second root; only the first, with its roomIndex of 7, may
    // remain.
    EXPECT_EQ(s.roots(), 1);
    EXPECT_EQ(GameManager::Instance, first);
    EXPECT_EQ(first->CampaignManager->roomIndex, 7);
    EXPECT_EQ(s.h.engine().activeSceneIndex(), 0);
    s.h.StepSeconds(3.0);
    EXPECT_EQ(s.h.engine().activeSceneIndex(), 1) << "the loading screen decides again";
}

TEST(AudioManager, MusicRestartsAndEffectsOverlap) {
    BootScene s;
    s.Boot();
    auto& audio = *s.root().AudioManager;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "home";
    audio.PlayMusic(clip);
    s.h.Step();
    audio.PlayMusic(clip);
    auto hit = std::make_shared<AudioClip>();
    hit->name = "hit";
    audio.PlaySfx(hit);
    audio.PlaySfx(hit);
    const auto& played = s.h.engine().audio().played();
    // Two music starts and two effects: entries 0 and 1 are "home", 2 and 3 are "hit".
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[1].clip, "home") << "the same clip starts again from the beginning";
    EXPECT_EQ(audio.MusicAudioSource()->time(), 0);
    EXPECT_TRUE(played[2].oneShot && played[3].oneShot);
    EXPECT_EQ(played[2].frame, played[3].frame);
}

} // namespace
