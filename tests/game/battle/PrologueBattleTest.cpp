// The content's prologue scene as the prologue's first room: a battle against its authored
// enemy, fought by taps alone, then the loot and the way on to the bonfire.
#include "game/battle/BattleScene.h"

#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

// Fights the authored prologue battle through the same taps a player makes, and checks its setup,
// both outcomes and the touch sizes. Turn() plays cards and ends the turn, and Fought() repeats it
// until the battle is over. The number of cards per turn steers the outcome: two win it, none lose
// it. The win then goes on through the loot window to the next room, so its steps depend on each
// other's order.
struct PrologueBattle : BattleScene {
    // As on a first start: the battle tutorial is not completed yet.
    PrologueBattle() : BattleScene(Setup::Authored, false) { ShowHand(); }

    // One player turn as a player would take it: up to `cards` cards, attacks first (read off
    // the cards' labels), then End Turn; returns once the next turn's hand shows or the
    // battle is over.
    void Turn(int cards) {
        for (int played = 0; played < cards; ++played) {
            UISkillCard* pick = nullptr;
            // Takes the first usable attack, or the first usable card if there is no attack. A
            // hand of block, attack, attack first picks the block, swaps it for the second card
            // and then keeps that one.
            for (const auto& card : canvas().playerHand)
                if (card->Usable() && (!pick || card->cardType->text == "-Attack-"))
                    if (!pick || pick->cardType->text != "-Attack-")
                        pick = card.get();
            if (!pick || battle().IsOver())
                break;
            h.Tap(At(pick->gameObject()));
            // The hand is searched again after this wait, so the next pick sees what the last card
            // left usable.
            h.StepSeconds(0.4);
        }
        if (battle().IsOver())
            return;
        // Read before End Turn is tapped, since the wait below ends when the count rises above it.
        const int turn = battle().turnCount;
        TapEndTurn();
        Until([&] { return battle().IsOver() || battle().turnCount > turn; }, 5);
        if (!battle().IsOver())
            ShowHand();
    }
    bool Fought(int cards) {
        // The cap of 60 turns keeps a battle that never ends from hanging the test; Fought then
        // returns false and the caller's assertion fails.
        for (int turns = 0; turns < 60 && !battle().IsOver(); ++turns)
            Turn(cards);
        h.StepSeconds(1.5); // the last strikes
        return battle().IsOver();
    }
};

TEST(PrologueBattle, TheSceneSetsUpBothCreaturesAndTheFirstHand) {
    PrologueBattle s;
    EXPECT_EQ(s.player().gameObject().name, "Creature") << "rebuilt from the save record";
    std::string parts;
    for (const auto& part : s.player().bodyParts)
        parts += part->gameObject().name + " ";
    EXPECT_EQ(parts, "Body Limb Limb Claw Head Tail ") << "a first start's ready-made creature";
    // 216 / 6 = 36.
    EXPECT_EQ(s.player().battleStats.MaxHp(), (48 + 36 + 36 + 32 + 40 + 24) / 6)
        << "the mean of its parts' health";
    // torso: guard; legs: strike, harden; claw, head, tail: one card each
    EXPECT_EQ(s.player().gameObject().GetComponent<DeckManager>()->creatureDeck.size(), 8u);
    EXPECT_EQ(s.enemy().gameObject().name, "Hollow Beast");
    EXPECT_GT(s.enemy().battleStats.MaxHp(), 0);
    EXPECT_EQ(s.player().battleStats.CurrentHp(), s.player().battleStats.MaxHp())
        << "the HP the run brought in, no more than the creature has";
    // The save keeps its own 425 although this creature's maximum is 36: entering a battle must
    // not write the creature's value over it.
    EXPECT_EQ(s.data().liveSaveData->playerAttributes->_maxHp, 425);
    EXPECT_EQ(s.canvas().playerHand.size(), 4u);
    EXPECT_NE(s.battle().enemyAI->intention, nullptr);
    const Vec3 spot = s.e().Find("Enemy Spot")->transform().position();
    const Vec3 at = s.enemy().transform().position();
    EXPECT_EQ(at.x, spot.x);
    EXPECT_EQ(at.z, spot.z);
    EXPECT_GE(at.y, spot.y) << "raised above the ground";
}

TEST(PrologueBattle, AWonBattleOffersTheRewardTwiceAndLeadsToTheBonfire) {
    PrologueBattle s;
    ASSERT_TRUE(s.Fought(2));
    // The cast gives null for any other state, so this tells a win from a battle that is merely
    // over.
    EXPECT_TRUE(dynamic_cast<BSWon*>(s.battle().currentState.get()));
    EXPECT_LE(s.enemy().battleStats.CurrentHp(), 0);
    EXPECT_TRUE(s.data().liveSaveData->battleTutorialCompleted)
        << "its hints never stood in the way of a tap";
    EXPECT_FALSE(s.battle().enemyAI->intentionSign->gameObject().activeSelf());
    s.Until([&] { return s.e().Find("Loot Window")->activeSelf(); }, 3);
    ASSERT_TRUE(s.e().Find("Loot Window")->activeSelf());
    CampaignManager& run = *GameManager::Instance->CampaignManager;
    EXPECT_EQ(run.PlayerCampaignHp(), s.player().battleStats.CurrentHp());
    s.h.Tap(BattleScene::At(*s.e().Find("Take All Button")));
    s.h.Step();
    ASSERT_EQ(run.lootBag.size(), 2u);
    // Compares the two entries themselves: both refer to the same item, not to two items of one
    // kind.
    EXPECT_EQ(run.lootBag[0], run.lootBag[1]) << "the one reward, picked twice";
    s.h.Tap(BattleScene::At(*s.e().Find("Loot Proceed Button")));
    s.h.StepSeconds(0.5);
    EXPECT_EQ(run.roomIndex, 1);
    EXPECT_TRUE(s.e().Find("Bonfire")->activeSelf()) << "the prologue's bonfire room";
}

TEST(PrologueBattle, ABattleIsLostByOnlyEndingTurns) {
    PrologueBattle s;
    // With zero cards Turn() skips its card loop and only taps End Turn, so the enemy alone
    // decides the battle.
    ASSERT_TRUE(s.Fought(0));
    EXPECT_TRUE(dynamic_cast<BSLost*>(s.battle().currentState.get()));
    EXPECT_LE(s.player().battleStats.CurrentHp(), 0);
    s.Until([&] { return s.e().Find("Battle Lost Dialog")->activeSelf(); }, 3);
    EXPECT_TRUE(s.e().Find("Battle Lost Dialog")->activeSelf());
    EXPECT_EQ(s.data().liveSaveData->playerAttributes->_maxHp, 425) << "even though it was lost";
}

TEST(PrologueBattle, CardsAndButtonsAreBigEnoughForAThumb) {
    PrologueBattle s;
    std::vector<GameObject*> targets;
    for (const auto& card : s.canvas().cardPool)
        targets.push_back(&card->gameObject());
    targets.push_back(&s.canvas().endTurnButton->gameObject());
    const float scale = s.e().Find("Battle Canvas")->GetComponent<Canvas>()->scaleFactor();
    // Six pooled cards and the End Turn button. The exact count keeps the loop below from passing
    // on an empty or partly filled list.
    ASSERT_EQ(targets.size(), 7u);
    for (GameObject* o : targets) {
        const Vec2 size = o->GetComponent<UiRect>()->size();
        EXPECT_GE(std::min(size.x, size.y), 44.0f) << o->name;
        // A scale of 0 would turn the limit for the shown cards into 0 and let any size pass.
        EXPECT_GT(scale, 0);
    }
    for (const auto& card : s.canvas().playerHand) {
        // ScreenRect is in screen pixels while size() above is in canvas units, so the limit is
        // scaled too: at a scale of 2 the shorter side needs 88 pixels.
        const Vec2 shown = card->gameObject().GetComponent<UiRect>()->ScreenRect().size();
        EXPECT_GE(std::min(shown.x, shown.y), 44.0f * scale) << "as shown";
    }
}

} // namespace
