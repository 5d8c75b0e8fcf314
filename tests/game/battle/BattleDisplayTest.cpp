// What the battle display tells a player beyond the numbers: each card's level and source,
// the details of a held card, the lists of the piles, the spent look of played cards, whose
// turn it is, the win, and a camera that keeps both fighters on screen.
#include "game/battle/BattleScene.h"

#include "battle/BattleCameraFrame.h"
#include "engine/Camera.h"
#include "engine/Input.h"

using namespace engine;

namespace {

// A player whose one part, a level-3 head named Wolf Jaw, grants `card`.
Creature& PlayerWithAPartCard(BattleScene& s, const engine::AssetRef<BaseSkill>& card) {
    Creature& p =
        s.Make("Player", DeckOwnerType::Player, Times(4, Card<BlockSkill>(1)), 1, {0, 1.5f, -1.6f});
    BodyPart& part = *p.bodyParts.at(0);
    auto blueprint = std::make_shared<ItemBlueprint>(*part.Item()->Blueprint());
    blueprint->_itemName = "Wolf Jaw";
    blueprint->_skills = {card};
    auto item = std::make_shared<Item>(blueprint);
    item->SetUpgradeCount(3);
    part.SetItem(item);
    part.bodyPartType = BodyPartType::Head;
    p.battleStats.SetMaxHp(50);
    p.battleStats.SetCurrentHp(50);
    return p;
}

void StartWith(BattleScene& s, Creature& p) {
    Creature& en =
        s.Make("Enemy", DeckOwnerType::Enemy, Times(5, Card<BlockSkill>(1)), 100, {0, 1.5f, 1.6f});
    BattleManager& b = s.battle();
    b.player = &p;
    b.enemy = &en;
    b.enemyAI = en.gameObject().GetComponent<EnemyAI>();
    b.StartBattle();
    s.ShowHand();
}

// A tap where the display shows a user-interface object; false when it is not shown.
bool TapUi(BattleScene& s, const std::string& name) {
    GameObject* o = s.e().Find(name);
    if (!o || !o->activeInHierarchy())
        return false;
    s.h.Tap(BattleScene::At(*o));
    return true;
}

UISkillCard* Showing(BattleScene& s, const std::string& title) {
    for (const auto& card : s.canvas().playerHand)
        if (card->title->text == title)
            return card.get();
    return nullptr;
}

TEST(BattleDisplay, ACardShowsItsLevelAndWhenHeldItsTextAndThePartThatGrantsIt) {
    BattleScene s;
    StartWith(s, PlayerWithAPartCard(s, Card<AttackSkill>(5)));
    UISkillCard* card = Showing(s, "Hit");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->level->text, "Lv 3");
    EXPECT_EQ(Showing(s, "Guard")->level->text, "Lv 0") << "a basic card of no upgrades";

    // A press held past the threshold shows the details; letting go plays nothing.
    const Vec2 at = BattleScene::At(card->gameObject());
    s.e().input().PressFinger(0, at);
    s.h.StepSeconds(UISkillCard::kHoldSeconds / 2);
    EXPECT_FALSE(s.canvas().cardDetails->activeSelf()) << "not yet a hold";
    s.h.StepSeconds(UISkillCard::kHoldSeconds);
    ASSERT_TRUE(s.canvas().cardDetails->activeSelf());
    EXPECT_EQ(s.canvas().cardDetailsTitle->text, "Hit  Lv 3");
    const std::string& text = s.canvas().cardDetailsText->text;
    EXPECT_NE(text.find("Attack: " + card->skillThisCardRepresents->skillDescription),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("From Wolf Jaw (head)"), std::string::npos) << text;
    s.e().input().ReleaseFinger(0);
    s.h.Step(2);
    EXPECT_FALSE(s.canvas().cardDetails->activeSelf());
    EXPECT_EQ(s.battle().movesCount, 0) << "a hold is not a tap";
    EXPECT_TRUE(card->Usable());

    s.h.Tap(at);
    EXPECT_EQ(s.battle().movesCount, 1) << "a tap still plays it";
    EXPECT_FALSE(s.canvas().cardDetails->activeSelf());
}

TEST(BattleDisplay, HeldDetailsCloseWhenTheTurnEndsUnderTheFinger) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100);
    s.e().input().PressFinger(0, BattleScene::At(s.canvas().playerHand[0]->gameObject()));
    s.h.StepSeconds(UISkillCard::kHoldSeconds + 0.1);
    ASSERT_TRUE(s.canvas().cardDetails->activeSelf());
    s.battle().OnEndTurnButton(); // the turn ends while the card is held
    s.h.Step();
    EXPECT_FALSE(s.canvas().cardDetails->activeSelf());
    s.e().input().ReleaseFinger(0);
    s.h.StepSeconds(1.2);
    EXPECT_FALSE(s.canvas().cardDetails->activeSelf());
}

TEST(BattleDisplay, APileListsItsCardsByNameAndLevelAndFollowsThePile) {
    EXPECT_EQ(BattleCanvas::ListCards({}, nullptr), "No cards");
    BattleScene s;
    StartWith(s, PlayerWithAPartCard(s, Card<AttackSkill>(5)));
    // Five cards: four Guards and the part's Hit; a hand of four leaves one in the draw pile.
    ASSERT_TRUE(TapUi(s, "Draw Pile"));
    ASSERT_TRUE(s.canvas().pileList->activeSelf());
    EXPECT_EQ(s.canvas().pileListTitle->text.rfind("Draw pile: 1 card,", 0), 0u)
        << s.canvas().pileListTitle->text;
    const std::string drawn = s.canvas().pileListText->text;
    EXPECT_TRUE(drawn == "Guard  Lv 0" || drawn == "Hit  Lv 3") << drawn;

    ASSERT_TRUE(TapUi(s, "Pile List"));
    EXPECT_FALSE(s.canvas().pileList->activeSelf());
    ASSERT_TRUE(TapUi(s, "Discard Pile"));
    EXPECT_EQ(s.canvas().pileListText->text, "No cards");
    s.battle().OnEndTurnButton();
    s.h.StepSeconds(1.2);
    // The open list follows the pile: the hand of four went onto it.
    EXPECT_EQ(s.canvas().pileListTitle->text.rfind("Discard pile: 4 cards,", 0), 0u);
    const std::string discarded = s.canvas().pileListText->text;
    EXPECT_TRUE(discarded == "Guard  Lv 0  x4" || discarded == "Guard  Lv 0  x3\nHit  Lv 3")
        << discarded;
}

TEST(BattleDisplay, PlayedCardsAndThenTheWholeHandLookSpent) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100);
    auto& hand = s.canvas().playerHand;
    for (const auto& card : hand)
        EXPECT_FALSE(card->Spent());
    s.TapCard(1);
    EXPECT_TRUE(hand[1]->Spent());
    EXPECT_EQ(hand[1]->spentText->text, "Played");
    EXPECT_FALSE(hand[0]->Spent()) << "only the played card after the first";
    s.TapCard(2);
    for (std::size_t i = 0; i < hand.size(); ++i)
        EXPECT_EQ(hand[i]->spentText->text, i == 1 || i == 2 ? "Played" : "2 cards a turn") << i;
    s.TapEndTurn();
    s.h.StepSeconds(4);
    s.ShowHand();
    for (const auto& card : hand)
        EXPECT_FALSE(card->Spent()) << "a new hand is fresh";
}

TEST(BattleDisplay, EachSidesTurnIsAnnounced) {
    BattleScene s;
    s.Fight(Times(6, Card<AttackSkill>(1)), 50, Times(5, Card<BlockSkill>(1)), 100);
    EXPECT_EQ(s.canvas().turnAnnouncerText->text, "Player Turn");
    s.TapEndTurn();
    EXPECT_EQ(s.canvas().turnAnnouncerText->text, "Enemy Turn");
    EXPECT_FALSE(s.canvas().turnCountText->gameObject().activeSelf());
    EXPECT_EQ(s.canvas().battleCanvasAnimator->lastTrigger(), "announceTurn");
    s.h.StepSeconds(3.6);
    EXPECT_EQ(s.canvas().turnAnnouncerText->text, "Player Turn");
    EXPECT_EQ(s.canvas().turnCountText->text, "-2nd turn-");
}

TEST(BattleDisplay, AWinShowsTheBannerUntilTheDisplayLeaves) {
    BattleScene s(BattleScene::Setup::Authored);
    BattleManager& b = s.battle();
    ASSERT_TRUE(b.enemy);
    EXPECT_FALSE(s.canvas().winBanner->activeSelf());
    b.enemy->battleStats.SetCurrentHp(0);
    b.CheckBattleState();
    EXPECT_TRUE(s.canvas().winBanner->activeSelf());
    EXPECT_TRUE(s.canvas().turnAnnouncerText->text.empty()) << "the banner takes its place";
    s.h.StepSeconds(1.0);
    EXPECT_TRUE(s.canvas().winBanner->activeSelf()) << "still up before the loot";
    s.h.StepSeconds(0.6);
    EXPECT_EQ(s.canvas().battleCanvasAnimator->lastTrigger(), "disappear");
    EXPECT_FALSE(s.canvas().winBanner->activeSelf());
}

TEST(BattleCameraFrame, NarrowScreensWidenTheViewAndWideOnesKeepIt) {
    struct Case {
        float aspect, expected;
    };
    // 44 degrees across: 540x960 needs 71.4 upright, a 1170x2532 phone 82.3; a square screen
    // keeps the authored 60.
    for (const Case& c : {Case{540.0f / 960, 71.4f}, Case{1170.0f / 2532, 82.3f}, Case{1, 60}})
        EXPECT_NEAR(BattleCameraFrame::FieldOfViewFor(60, 44, c.aspect), c.expected, 0.1f)
            << c.aspect;
    EXPECT_EQ(BattleCameraFrame::FieldOfViewFor(60, 44, 0), 60) << "no screen yet";
}

TEST(BattleCameraFrame, FightersWidenTheViewUntilEachCornerIsInItsBand) {
    // Slopes are right and up over depth; tan(30) = 0.577 is the half-height a 60 degree view
    // shows.
    const BattleCameraFrame::Band band{0.9f, -0.2f, 0.8f};
    struct Case {
        const char* what;
        std::vector<Vec2> slopes;
        float expected;
    };
    const Case cases[] = {
        {"nothing to show keeps the view", {}, 60},
        {"a fighter well inside keeps it", {{0.1f, 0.1f}, {-0.1f, -0.05f}}, 60},
        // 0.4 across at an aspect of 0.5 and a side of 0.9: tan = 0.889.
        {"a tail past the right edge", {{0.4f, 0}}, 83.3f},
        {"and past the left", {{-0.4f, 0}}, 83.3f},
        // 0.2 down over a bottom of -0.2: tan = 1.
        {"feet under End Turn", {{0, -0.2f}}, 90},
        // 0.6 up over a top of 0.8: tan = 0.75.
        {"a head under the bar", {{0, 0.6f}}, 73.7f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BattleCameraFrame::FieldOfViewShowing(c.slopes, band, 0.5f, 60), c.expected,
                    0.1f)
            << c.what;
    // A band that holds no side of the centre is not met by widening: only the rest counts.
    EXPECT_NEAR(BattleCameraFrame::FieldOfViewShowing({{0, -0.2f}}, {0.9f, 0.1f, 0.8f}, 0.5f, 60),
                60, 0.1f);
    EXPECT_EQ(BattleCameraFrame::FieldOfViewShowing({{0.4f, 0}}, band, 0, 60), 60) << "no screen";
}

// Every part of both fighters stands inside the screen's edges at both phone shapes.
TEST(BattleCameraFrame, BothFightersOfTheFirstBattleAreOnScreen) {
    for (const Vec2 screen : {Vec2(540, 960), Vec2(1170, 2532)}) {
        SCOPED_TRACE(screen.x);
        BattleScene s(BattleScene::Setup::Authored);
        s.e().screenSize = screen;
        s.h.Step();
        Camera* camera = Camera::main(s.e());
        ASSERT_NE(camera, nullptr);
        for (Creature* c : {&s.player(), &s.enemy()})
            for (const auto& part : c->bodyParts) {
                const Vec3 p = camera->WorldToScreenPoint(part->transform().position());
                EXPECT_GT(p.x, 0.05f * screen.x) << part->gameObject().name;
                EXPECT_LT(p.x, 0.95f * screen.x) << part->gameObject().name;
            }
    }
}

} // namespace
