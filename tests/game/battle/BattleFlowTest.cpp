// The battle's turns and hits on their timelines, driven by taps on the cards and End Turn.
#include "game/battle/BattleScene.h"

using namespace engine;

namespace {

// Length of one step in seconds. A change is only seen at the end of a step, so the timing checks
// allow a margin of a few frames.
constexpr double kFrame = Engine::kFixedFrame;

TEST(BattleFlow, TheEnemyMovesTwoSecondsAfterEndTurnAndTheNextTurnBeginsAtThreeAndAHalf) {
    BattleScene s;
    s.Fight(Times(5, Card<BlockSkill>(2)), 50, Times(5, Card<BlockSkill>(3)), 40);
    EXPECT_EQ(s.battle().turnCount, 1);
    s.TapEndTurn();
    EXPECT_FALSE(s.canvas().endTurnButton->interactable) << "off for the enemy's turn";
    // The enemy holds only block cards, which take effect at once and not after a hit's delay, so
    // its block marks the time of the move.
    const double move = s.Until([&] { return s.enemy().battleStats.Block() > 0; }, 5);
    EXPECT_NEAR(move, 2.0, 1.5 * kFrame);
    // Until measures from its own start, so the first wait is added to count both times from End
    // Turn.
    const double next = move + s.Until([&] { return s.battle().turnCount == 2; }, 5);
    EXPECT_NEAR(next, 3.5, 1.5 * kFrame);
    EXPECT_TRUE(s.canvas().endTurnButton->interactable);
    EXPECT_EQ(s.canvas().turnCountText->text, "-2nd turn-");
}

struct HitCase {
    const char* name;
    std::shared_ptr<BaseSkill> card;
    std::vector<double> hits; // seconds after the tap
};

// Each hit is found by a change of the enemy's HP, polled every frame. The enemy has no block, so
// every strike shows there; two strikes in one frame would count as one and fail the size check.
TEST(BattleFlow, HitsLandOnTheirTimeline) {
    const HitCase cases[] = {
        {"attack", Card<AttackSkill>(3), {0.3}},
        {"bite", Card<BiteSkill>(3), {0.3}},
        {"claw", Card<ClawSkill>(3, 3), {0.5, 0.7, 0.9}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene s;
        s.Fight(Times(5, c.card), 50, Times(5, Card<BlockSkill>(1)), 100);
        const Vec3 home = s.player().transform().position();
        s.TapCard(0);
        const double tapped = s.h.time();
        std::vector<double> landed;
        int hp = s.enemy().battleStats.CurrentHp();
        // The window runs on past the last expected strike at 0.9 s, so a strike too many is
        // caught and the attacker has time to return to its place.
        while (s.h.time() - tapped < 1.6) {
            s.h.Step();
            if (s.enemy().battleStats.CurrentHp() != hp) {
                hp = s.enemy().battleStats.CurrentHp();
                landed.push_back(s.h.time() - tapped);
            }
        }
        ASSERT_EQ(landed.size(), c.hits.size());
        for (std::size_t i = 0; i < landed.size(); ++i)
            EXPECT_NEAR(landed[i], c.hits[i], 2.5 * kFrame) << "hit " << i + 1;
        EXPECT_EQ(hp, 100 - 3 * static_cast<int>(c.hits.size()));
        EXPECT_LT(glm::distance(s.player().transform().position(), home), 1e-4f)
            << "the attacker is back where it stood";
    }
}

struct MotionCase {
    const char* name;
    std::shared_ptr<BaseSkill> card;
    float out;       // the attacker's z offset along its forward axis at 0.1 s
    int recoilFrame; // frames after the tap at which an unblocked target is furthest out
    int doneFrame;   // frames after the tap by which everyone is back
};

TEST(BattleFlow, AttackersWindUpOrLungeAndUnblockedTargetsRecoil) {
    // The attack draws back half a unit and the claw lunges forward by as much: from z -1.6,
    // facing +z, the player reaches -2.1 or -1.1. The target is furthest out 0.1 s after the hit,
    // which is frame 24 for a hit at 0.3 s and frame 36 for one at 0.5 s.
    const MotionCase cases[] = {
        {"attack", Card<AttackSkill>(1), -0.5f, 24, 60},
        {"claw", Card<ClawSkill>(1, 1), 0.5f, 36, 96},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene s;
        s.Fight(Times(5, c.card), 50, Times(5, Card<BlockSkill>(1)), 100);
        const Vec3 P = s.player().transform().position(), T = s.enemy().transform().position();
        // Offsets are multiplied by each creature's own forward z, because the two face opposite
        // ways along that axis.
        const float fo = s.player().transform().forward().z, ft = s.enemy().transform().forward().z;
        s.TapCard(0);
        s.h.Step(6);
        const Vec3 out = s.player().transform().position();
        EXPECT_NEAR(out.y, P.y + 0.1f, 1e-3f);
        EXPECT_NEAR(out.z, P.z + c.out * fo, 1e-3f);
        EXPECT_NEAR(out.x, P.x, 1e-3f);
        // The cases count frames from the tap, so the frames already run are taken off: for the
        // attack 6, then 18, then 36 make 60.
        s.h.Step(c.recoilFrame - 6);
        EXPECT_NEAR(s.enemy().transform().position().z, T.z + 0.2f * ft, 1e-3f);
        s.h.Step(c.doneFrame - c.recoilFrame);
        EXPECT_LT(glm::distance(s.player().transform().position(), P), 1e-4f);
        EXPECT_LT(glm::distance(s.enemy().transform().position(), T), 1e-4f);
    }
}

TEST(BattleFlow, TheHandIsDrawnCardByCardAndDiscardedWithinASecond) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100, false);
    // The turn began in the frame StartBattle ran in (time 0 here).
    const double start = s.h.time() - Engine::kFixedFrame;
    std::vector<double> shown;
    s.Until(
        [&] {
            // Each growth of the hand records one time, so the four entries stand for cards 1 to
            // 4, due at 0.25, 0.5, 0.75 and 1 s.
            if (s.canvas().playerHand.size() > shown.size())
                shown.push_back(s.h.time() - start);
            return shown.size() == 4;
        },
        2);
    ASSERT_EQ(shown.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(shown[i], 0.25 * (i + 1), 2.5 * kFrame) << "card " << i + 1;
    int draws = 0;
    for (const auto& p : s.h.engine().audio().played())
        draws += p.clip == s.canvas().cardDrawSFX->name;
    EXPECT_EQ(draws, 4);
    s.h.StepSeconds(0.5);
    // A copy, since the canvas empties its own list when the hand is discarded and the widgets
    // must be checked after that.
    const auto hand = s.canvas().playerHand;
    s.TapEndTurn();
    s.h.StepSeconds(0.5);
    for (const auto& card : hand)
        EXPECT_TRUE(card->gameObject().activeSelf()) << "flying to the discard pile";
    s.h.StepSeconds(0.5 + kFrame);
    for (const auto& card : hand)
        EXPECT_FALSE(card->gameObject().activeSelf()) << "hidden after 1 s wherever it is";
    EXPECT_EQ(s.canvas().cardQue.size(), 6u);
}

// Block 6 against strikes of 4: the first leaves 2 block, the second takes these and 2 HP, the
// third takes 4 HP. A result worked out once for the whole card would not show these steps.
TEST(BattleFlow, EachClawStrikeReadsTheBlockAnew) {
    BattleScene s;
    s.Fight(Times(5, Card<ClawSkill>(4, 3)), 50, Times(5, Card<BlockSkill>(1)), 100);
    s.enemy().battleStats.SetBlock(6);
    s.TapCard(0);
    std::vector<std::pair<int, int>> after; // block, HP after each strike
    int strikes = 0;
    s.Until(
        [&] {
            const auto& stats = s.enemy().battleStats;
            const int shown = static_cast<int>(after.size());
            // Compares with the last recorded state, or with the starting 6 and 100 while there is
            // none. Each strike changes block or HP, so each adds one entry.
            if (stats.Block() != (shown ? after.back().first : 6) ||
                stats.CurrentHp() != (shown ? after.back().second : 100))
                after.emplace_back(stats.Block(), stats.CurrentHp());
            strikes = static_cast<int>(after.size());
            return strikes == 3;
        },
        2);
    const std::vector<std::pair<int, int>> expected = {{2, 100}, {0, 98}, {0, 94}};
    EXPECT_EQ(after, expected);
}

TEST(BattleFlow, AKillingCardThenEndTurnWinsAndTheEnemyPlaysNothing) {
    BattleScene s;
    s.Fight(Times(5, Card<AttackSkill>(5)), 50, Times(5, Card<AttackSkill>(7)), 5);
    s.TapCard(0);
    s.TapEndTurn(); // before the hit lands
    EXPECT_FALSE(s.battle().IsOver());
    // Runs past the enemy's move at 2 s and the next turn at 3.5 s, so both had their chance to
    // happen.
    s.h.StepSeconds(4);
    EXPECT_TRUE(dynamic_cast<BSWon*>(s.battle().currentState.get()));
    EXPECT_EQ(s.end().outcomes, 1);
    EXPECT_EQ(s.player().battleStats.CurrentHp(), 50) << "the enemy's move was ignored";
    EXPECT_EQ(s.battle().turnCount, 1) << "no new player turn after the end";
    EXPECT_EQ(s.end().last, "won");
}

// All three strikes would take 4 HP to -8, so an HP of 0 shows that the last two were dropped. The
// 1.5 s wait is well past the third strike's time of 0.9 s.
TEST(BattleFlow, AClawWhoseFirstStrikeWinsLandsNoMore) {
    BattleScene s;
    s.Fight(Times(5, Card<ClawSkill>(4, 3)), 50, Times(5, Card<BlockSkill>(1)), 4);
    s.TapCard(0);
    s.h.StepSeconds(1.5);
    EXPECT_EQ(s.enemy().battleStats.CurrentHp(), 0) << "one strike of 4, then the hand is lowered";
    EXPECT_EQ(s.end().outcomes, 1);
    for (const auto& card : s.canvas().playerHand)
        EXPECT_FALSE(card->Usable());
}

// Differs from a win: the enemy's claw goes on after the deciding strike, so HP runs from 4 down
// to -8. The outcome must still be reported once, although the later strikes leave HP below zero
// again.
TEST(BattleFlow, ALossIsReportedOnceWhileTheEnemysClawKeepsStriking) {
    BattleScene s;
    s.Fight(Times(5, Card<BlockSkill>(1)), 4, Times(5, Card<ClawSkill>(4, 3)), 40);
    s.TapEndTurn();
    s.h.StepSeconds(3.6);
    EXPECT_EQ(s.player().battleStats.CurrentHp(), -8) << "all three strikes land";
    EXPECT_TRUE(dynamic_cast<BSLost*>(s.battle().currentState.get()));
    EXPECT_EQ(s.end().outcomes, 1);
    EXPECT_EQ(s.Count("Battle lost"), 1);
    EXPECT_EQ(s.battle().turnCount, 1);
    s.TapEndTurn();
    EXPECT_EQ(s.battle().turnCount, 1) << "End Turn after the end does nothing";
}

// Both sides are at zero or below before the state is checked, and the loss takes precedence. The
// second check must not report the outcome again.
TEST(BattleFlow, BothSidesAtZeroIsALoss) {
    BattleScene s;
    s.Fight(Times(5, Card<BlockSkill>(1)), 10, Times(5, Card<BlockSkill>(1)), 10);
    s.player().battleStats.SetCurrentHp(0);
    s.enemy().battleStats.SetCurrentHp(-3);
    s.battle().CheckBattleState();
    EXPECT_TRUE(dynamic_cast<BSLost*>(s.battle().currentState.get()));
    s.battle().CheckBattleState();
    EXPECT_EQ(s.end().outcomes, 1);
}

// The first StartBattle has no creatures: it logs an error and leaves no state, so the battle can
// still be started properly afterwards.
TEST(BattleFlow, ABattleStartsOnceAndNotWithoutItsCreatures) {
    BattleScene s;
    s.h.ExpectLoggedError("BattleManager: the battle cannot start: the player's creature");
    s.battle().StartBattle();
    EXPECT_EQ(s.battle().currentState, nullptr);
    s.Fight(Times(5, Card<BlockSkill>(1)), 10, Times(5, Card<BlockSkill>(1)), 10);
    s.battle().StartBattle();
    EXPECT_EQ(s.player().deckManager->creatureDeck.size() +
                  s.player().deckManager->drawPile.size() + s.player().deckManager->handPile.size(),
              5u)
        << "the deck is not built twice";
    EXPECT_EQ(s.battle().turnCount, 1);
}

TEST(BattleFlow, TurnsAreCountedAndAnnouncedWithTheirEndings) {
    BattleScene s;
    s.Fight(Times(5, Card<BlockSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 40);
    const Text& count = *s.canvas().turnCountText;
    EXPECT_EQ(count.text, "-1st turn-");
    EXPECT_EQ(s.canvas().turnAnnouncerText->text, "Player Turn");
    for (const char* next : {"-2nd turn-", "-3rd turn-", "-4th turn-"}) {
        s.TapEndTurn();
        s.h.StepSeconds(3.6);
        EXPECT_EQ(count.text, next);
    }
    EXPECT_EQ(s.battle().turnCount, 4) << "enemy turns are not counted";
    const auto& triggers = s.canvas().battleCanvasAnimator->triggers();
    // Four player turns, and the three enemy turns that End Turn announces.
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "announceTurn"), 7);
    const std::pair<int, const char*> endings[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                   {11, "th"}, {12, "th"}, {13, "th"}, {21, "th"},
                                                   {22, "th"}, {23, "th"}, {0, "th"}};
    for (const auto& [n, ending] : endings)
        EXPECT_EQ(BattleCanvas::GetAppropriateEnding(n), ending) << n;
}

TEST(BattleFlow, TwoCardsATurnThenTheHandTakesNoTaps) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100);
    auto& hand = s.canvas().playerHand;
    ASSERT_EQ(hand.size(), 4u);
    const float y = hand[0]->transform().position().y; // all four slots stand level
    s.TapCard(0);
    EXPECT_FALSE(hand[0]->Usable());
    for (int i : {1, 2, 3})
        EXPECT_TRUE(hand[i]->Usable()) << "only the played card is lowered";
    s.TapCard(0); // already played
    s.h.StepSeconds(0.6);
    EXPECT_EQ(s.enemy().battleStats.CurrentHp(), 99);
    EXPECT_EQ(s.battle().movesCount, 1);
    s.TapCard(1);
    for (const auto& card : hand)
        EXPECT_FALSE(card->Usable());
    s.TapCard(2);
    s.h.StepSeconds(0.6);
    EXPECT_EQ(s.enemy().battleStats.CurrentHp(), 98);
    EXPECT_EQ(s.battle().movesCount, 2);
    // Card 0 had already dropped 100 on being played, and the lowered hand takes it 100 further.
    // Card 1 is played in the same moment the hand goes down; both moves start from y, so it ends
    // 100 lower and not 200.
    EXPECT_NEAR(hand[0]->transform().position().y, y - 200, 1) << "played, then the hand lowered";
    EXPECT_NEAR(hand[1]->transform().position().y, y - 100, 1) << "both from where it stood";
    EXPECT_NEAR(hand[3]->transform().position().y, y - 100, 1);
}

TEST(BattleFlow, AfterEndTurnNoCardOfTheOutgoingHandPlays) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100);
    // The position is read before End Turn and tapped directly, because TapCard would look the
    // card up in a hand that is on its way out.
    const Vec2 card = BattleScene::At(s.canvas().playerHand[0]->gameObject());
    s.TapEndTurn();
    s.h.Tap(card);
    s.h.StepSeconds(0.6);
    EXPECT_EQ(s.enemy().battleStats.CurrentHp(), 100);
}

TEST(BattleFlow, BlocksCarryAcrossTurns) {
    BattleScene s;
    s.Fight(Times(5, Card<BlockSkill>(5)), 50, Times(5, Card<BlockSkill>(3)), 40);
    EXPECT_FALSE(s.canvas().playerBlock->activeSelf());
    s.TapCard(0);
    EXPECT_EQ(s.player().battleStats.Block(), 5);
    EXPECT_TRUE(s.canvas().playerBlock->activeSelf());
    EXPECT_EQ(s.canvas().playerBlockAmountText->text, "5");
    s.TapEndTurn();
    s.h.StepSeconds(3.6);
    // At 3.6 s the new turn is only about 0.1 s old and its first card is due after 0.25 s;
    // without this wait TapCard would look up index 0 in a hand that is still empty.
    s.ShowHand();
    s.TapCard(0);
    EXPECT_EQ(s.player().battleStats.Block(), 10) << "added to the block kept from turn 1";
    EXPECT_EQ(s.enemy().battleStats.Block(), 3);
    EXPECT_EQ(s.canvas().enemyBlockAmountText->text, "3");
    s.TapEndTurn();
    s.h.StepSeconds(3.6);
    EXPECT_EQ(s.enemy().battleStats.Block(), 6);
    EXPECT_EQ(s.player().battleStats.Block(), 10);
}

TEST(BattleFlow, EndingTheTurnDuringTheDrawLosesNoWidgetAndLeavesNoneShown) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100, false);
    s.h.StepSeconds(0.3); // one card shown, the second on its way
    ASSERT_EQ(s.canvas().playerHand.size(), 1u);
    s.TapEndTurn();
    s.h.StepSeconds(1.2);
    // The card on its way counts too: a widget lost with the interrupted draw would leave fewer
    // than six.
    EXPECT_EQ(s.canvas().cardQue.size(), 6u);
    EXPECT_TRUE(s.canvas().playerHand.empty());
    for (const auto& card : s.canvas().cardPool)
        EXPECT_FALSE(card->gameObject().activeSelf());
    for (const auto& effect : s.canvas().spawnEffects)
        EXPECT_FALSE(effect->activeSelf());
    s.h.StepSeconds(2.5);
    s.ShowHand();
    EXPECT_EQ(s.canvas().playerHand.size(), 4u) << "the next turn draws a whole hand";
    EXPECT_EQ(s.canvas().cardQue.size(), 2u);
}

// No battle is started here: only the player is set, so both updates run with no enemy.
TEST(BattleFlow, BarsBeforeTheEnemyIsPlacedShowOnlyThePlayer) {
    BattleScene s;
    Creature& p = s.Make("Player", DeckOwnerType::Player, {}, 1, {0, 1.5f, -1.6f});
    p.battleStats.SetMaxHp(40);
    p.battleStats.SetCurrentHp(23);
    s.battle().player = &p;
    s.canvas().UpdateHpBars();
    s.canvas().UpdateBlocks();
    EXPECT_EQ(s.canvas().playerHpText->text, "23/40");
    EXPECT_EQ(s.canvas().playerHpBar->value(), 23);
    EXPECT_EQ(s.canvas().enemyHpText->text, "") << "no number before there is an enemy";
}

TEST(BattleFlow, TheDisplayCountsThePilesAndShowsHp) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(3)), 23, Times(5, Card<BlockSkill>(1)), 40);
    EXPECT_EQ(s.canvas().drawPileCountText->text, "2");
    EXPECT_EQ(s.canvas().discardPileCountText->text, "0");
    EXPECT_EQ(s.canvas().playerHpText->text, "23/23");
    EXPECT_EQ(s.canvas().enemyHpText->text, "40/40");
    EXPECT_EQ(s.canvas().enemyHpBar->value(), 40);
    s.TapCard(0);
    s.h.StepSeconds(0.5);
    EXPECT_EQ(s.canvas().enemyHpText->text, "37/40");
    s.TapEndTurn();
    s.h.StepSeconds(1.1);
    EXPECT_EQ(s.canvas().discardPileCountText->text, "4");
    s.player().battleStats.SetCurrentHp(-5);
    s.canvas().UpdateHpBars();
    EXPECT_EQ(s.canvas().playerHpText->text, "0/23") << "a defeat reads 0, never below";
    EXPECT_EQ(s.canvas().playerHpBar->value(), 0);
}

} // namespace

namespace {

TEST(BattleFlow, TwoCardsTappedWhileTheHandIsDrawnLeaveTheRestUnplayable) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100, false);
    // The taps come as soon as two cards show, so the limit of two is reached before the third and
    // fourth are on screen.
    s.Until([&] { return s.canvas().playerHand.size() == 2; }, 2);
    s.TapCard(0);
    s.TapCard(1);
    s.ShowHand();
    auto& hand = s.canvas().playerHand;
    ASSERT_EQ(hand.size(), 4u);
    // Read from the slot, since the cards themselves stand lower by now.
    const float y = s.canvas().cardSlots[3]->transform().position().y;
    for (const auto& card : hand)
        EXPECT_FALSE(card->Usable());
    s.TapCard(2);
    s.TapCard(3);
    s.h.StepSeconds(0.6);
    EXPECT_EQ(s.enemy().battleStats.CurrentHp(), 98) << "two cards a turn, however fast";
    EXPECT_NEAR(hand[3]->transform().position().y, y - 100, 1) << "drawn lowered";
}

TEST(BattleFlow, AWinWhileTheHandIsDrawnShowsNoFurtherCard) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(5)), 50, Times(5, Card<BlockSkill>(1)), 5, false);
    s.Until([&] { return s.canvas().playerHand.size() == 1; }, 2);
    s.TapCard(0);
    s.Until([&] { return s.battle().IsOver(); }, 1);
    // Counted at the moment of the win and not assumed to be 1, since another card may appear
    // during the 0.3 s the hit needs.
    const std::size_t shown = s.canvas().playerHand.size();
    s.h.StepSeconds(1.5);
    EXPECT_EQ(s.canvas().playerHand.size(), shown) << "the draw stops with the battle";
    for (const auto& card : s.canvas().playerHand)
        EXPECT_FALSE(card->Usable());
    // No widget may be lost when the draw stops midway: the waiting and the shown ones together
    // are still six.
    EXPECT_EQ(s.canvas().cardQue.size() + s.canvas().playerHand.size(), 6u);
}

// If a second card took a creature's current position as its home, the creature would end off its
// spot. The second tap therefore comes while the first card is still in motion.
TEST(BattleFlow, CardsPlayedInQuickSuccessionLeaveBothCreaturesOnTheirSpots) {
    const std::shared_ptr<BaseSkill> cards[] = {Card<AttackSkill>(1), Card<ClawSkill>(1, 2)};
    for (const auto& card : cards) {
        BattleScene s;
        s.Fight(Times(6, card), 50, Times(5, Card<BlockSkill>(1)), 100);
        const Vec3 P = s.player().transform().position(), T = s.enemy().transform().position();
        s.TapCard(0);
        s.h.StepSeconds(0.35); // the attacker out, the target recoiling
        s.TapCard(1);
        s.h.StepSeconds(2.5);
        EXPECT_LT(glm::distance(s.player().transform().position(), P), 1e-4f);
        EXPECT_LT(glm::distance(s.enemy().transform().position(), T), 1e-4f);
    }
}

} // namespace

namespace {

TEST(BattleFlow, AClawInFlightWhenTheBattleIsGoneStrikesNothing) {
    BattleScene s;
    s.Fight(Times(5, Card<ClawSkill>(4, 3)), 50, Times(5, Card<BlockSkill>(1)), 100);
    // Taken before the battle is destroyed, because s.enemy() reaches the creature through the
    // BattleManager.
    Creature& enemy = s.enemy();
    s.TapCard(0);
    // The first strike is due at 0.5 s, so at 0.2 s all three are still to come. The later wait
    // goes past the last one, and untouched HP shows that none of them ran on without the manager.
    s.h.StepSeconds(0.2);
    s.e().Destroy(&s.battle());
    s.h.StepSeconds(1.5);
    EXPECT_EQ(enemy.battleStats.CurrentHp(), 100);
}

} // namespace
