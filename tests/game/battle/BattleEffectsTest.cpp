// What a hit shows and sounds like, the block field, the enemy's intention sign and the
// card widgets' labels.
#include "game/battle/BattleScene.h"

#include "core/GameCamera.h"
#include "engine/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"

using namespace engine;

namespace {

// The texts of the labels now showing, in list order. Null entries and switched-off labels are
// passed over, so an empty result means that no number is out.
std::vector<std::string> ShownNumbers(const std::vector<Ref<Text>>& labels) {
    std::vector<std::string> out;
    for (const auto& t : labels)
        if (t && t->gameObject().activeSelf())
            out.push_back(t->text);
    return out;
}

struct SoundCase {
    int damage, block;
    bool blockSound;
    int hpLost;
};

TEST(BattleEffects, AHitSoundsShakesAndShowsTheCardsFullAmount) {
    // 5 damage against 5 block is fully absorbed and costs no HP; 6 against 5 lets 1 through and
    // leaves 39. The label must still read the card's full amount, 5 or 6, not what was left after
    // the block.
    for (const SoundCase& c : {SoundCase{5, 5, true, 0}, SoundCase{6, 5, false, 1}}) {
        SCOPED_TRACE(c.damage);
        BattleScene s;
        s.Fight(Times(5, Card<AttackSkill>(c.damage)), 50, Times(5, Card<BlockSkill>(1)), 40);
        s.enemy().battleStats.SetBlock(c.block);
        const Vec3 enemyAt = s.enemy().transform().position();
        s.h.engine().audio().Clear();
        s.TapCard(0);
        EXPECT_TRUE(s.effects().enemyClaw->activeSelf())
            << "the mark shows when the card is played";
        bool moved = false;
        // Both hits use up the block, so a changed block marks the frame of impact. Stopping there
        // lets the checks below see the number and the camera shake while they are still running.
        s.Until(
            [&] {
                moved |= glm::distance(s.enemy().transform().position(), enemyAt) > 1e-4f;
                return s.enemy().battleStats.Block() != c.block;
            },
            1);
        EXPECT_EQ(ShownNumbers(s.effects().enemyFlotingTexts),
                  std::vector<std::string>{std::to_string(c.damage)});
        EXPECT_EQ(s.effects().enemySkillIconImage->sprite, "icons/test");
        EXPECT_GT(s.root().Hub->GameCamera->duration(), 0) << "the camera shakes";
        const auto& played = s.h.engine().audio().played();
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back().clip, c.blockSound ? s.effects().blockSFX->name : "skill-sound");
        EXPECT_EQ(s.enemy().battleStats.CurrentHp(), 40 - c.hpLost);
        s.h.StepSeconds(1.1);
        EXPECT_FALSE(moved) << "a target with block does not recoil";
        EXPECT_TRUE(ShownNumbers(s.effects().enemyFlotingTexts).empty()) << "back 1 s later";
        EXPECT_FALSE(s.effects().enemyClaw->activeSelf());
    }
}

// Two claws of six strikes overlap in time, so more than six numbers must be out at once. Twelve
// strikes of 1 take the enemy from 100 to 88, which ends the wait.
TEST(BattleEffects, WithEveryNumberOutOneMoreLabelIsMade) {
    BattleScene s;
    s.Fight(Times(6, Card<ClawSkill>(1, 6)), 50, Times(5, Card<BlockSkill>(1)), 100);
    s.TapCard(0);
    s.TapCard(1);
    std::size_t most = 0;
    bool apart = true;
    s.Until(
        [&] {
            most = std::max(most, ShownNumbers(s.effects().enemyFlotingTexts).size());
            std::vector<Rect> shown;
            for (const auto& t : s.effects().enemyFlotingTexts)
                if (t->gameObject().activeSelf())
                    shown.push_back(t->gameObject().GetComponent<UiRect>()->ScreenRect());
            // Compares each pair of visible labels once, by the distance between their centres.
            // One pair at 20 or closer in a single frame leaves apart false for good.
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    apart &= glm::distance(shown[i].center(), shown[j].center()) > 20;
            return s.enemy().battleStats.CurrentHp() == 88;
        },
        3);
    EXPECT_EQ(s.enemy().battleStats.CurrentHp(), 88);
    EXPECT_GT(most, 6u) << "more numbers out at once than the scene's six";
    EXPECT_TRUE(apart) << "numbers out at once stand apart";
    s.h.StepSeconds(1.1);
    EXPECT_TRUE(ShownNumbers(s.effects().enemyFlotingTexts).empty());
    // With all numbers gone, the pool must hold as many labels as the list, so the extra ones made
    // under load return to it as well.
    EXPECT_EQ(s.effects().enemyFlotingTextPool.size(), s.effects().enemyFlotingTexts.size());
}

TEST(BattleEffects, ABlockCardRaisesOneFieldThatBreaksWithTheBlock) {
    BattleScene s;
    s.Fight(Times(5, Card<BlockSkill>(3)), 50, Times(5, Card<AttackSkill>(3)), 40);
    s.h.engine().audio().Clear();
    s.TapCard(0);
    EXPECT_EQ(s.h.engine().audio().played().at(0).clip, "skill-sound");
    s.h.StepSeconds(0.6);
    // The address is kept so that the second block card can be shown to reuse this object.
    GameObject* field = s.effects().playerBlockField.get();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->activeSelf());
    EXPECT_NEAR(field->transform().localScale.x, 3.0f, 1e-4f) << "a creature reaching 0.5 or less";
    s.TapCard(1);
    EXPECT_EQ(s.player().battleStats.Block(), 6);
    EXPECT_EQ(s.effects().playerBlockField.get(), field) << "no second field";
    s.player().battleStats.SetBlock(3); // one enemy hit of 3 takes the rest
    s.TapEndTurn();
    // The enemy moves 2 s after End Turn and its attack lands 0.3 s later, so 2.4 s ends just
    // after the hit.
    s.h.StepSeconds(2.4);
    EXPECT_EQ(s.player().battleStats.Block(), 0);
    EXPECT_FALSE(field->activeSelf());
    EXPECT_EQ(field->transform().localScale, Vec3(0));
    EXPECT_FALSE(s.canvas().playerBlock->activeSelf());
}

TEST(IntentionSign, ShowsTheNextMoveByCategory) {
    BattleScene s;
    IntentionSign& sign = s.sign();
    auto TapSign = [&] { s.h.Tap(BattleScene::At(sign.gameObject())); };
    // Works on a clone, so the card passed in is not the one that gets built. With 0 upgrades the
    // amount equals the base damage.
    auto build = [](std::shared_ptr<BaseSkill> card) {
        auto copy = card->Clone();
        copy->Build(0);
        return copy;
    };
    struct Case {
        std::shared_ptr<BaseSkill> card;
        const char* shown; // attack, block, buff or none
        const char* text;
        const char* words; // what a tap on the sign says; empty: the tap shows nothing
    };
    // The skill type decides the sign, not the class: an AttackSkill marked Buff shows the buff
    // icon. A claw of a single strike reads "4" and not "4x1". A null text means that the damage
    // label is not compared.
    const Case cases[] = {
        {build(Card<ClawSkill>(4, 3)), "attack", "4x3", "Attacks 3 times for 4 on its turn"},
        {build(Card<AttackSkill>(4)), "attack", "4", "Attacks for 4 on its turn"},
        {build(Card<ClawSkill>(4, 1)), "attack", "4", "Attacks for 4 on its turn"},
        {build(Card<BlockSkill>(4)), "block", nullptr, "Raises its block by 4 on its turn"},
        {build(Card<AttackSkill>(4, 0, SkillType::Buff)), "buff", nullptr,
         "Grows stronger on its turn"},
        {build(Card<AttackSkill>(4, 0, SkillType::Skill)), "none", nullptr, ""},
    };
    for (const Case& c : cases) {
        sign.Visualize(c.card);
        const std::string shown = sign.attack->activeSelf()  ? "attack"
                                  : sign.block->activeSelf() ? "block"
                                  : sign.buff->activeSelf()  ? "buff"
                                                             : "none";
        EXPECT_EQ(shown, c.shown) << c.card->skillName;
        // The chain above stops at the first active icon and would miss a second one, so the three
        // flags are also added up.
        EXPECT_LE(sign.attack->activeSelf() + sign.block->activeSelf() + sign.buff->activeSelf(),
                  1);
        if (c.text) {
            EXPECT_EQ(sign.damageText->text, c.text);
        }
        // A tap on the sign says the move; a second tap, or the next move, hides the words.
        ASSERT_FALSE(sign.explanation->activeSelf());
        TapSign();
        EXPECT_EQ(sign.explanation->activeSelf(), *c.words != 0) << c.words;
        if (*c.words) {
            EXPECT_EQ(sign.explanationText->text, c.words);
            TapSign();
            EXPECT_FALSE(sign.explanation->activeSelf());
            // Opens the words once more, so that the next pass can assert that Visualize has
            // hidden them.
            TapSign();
        }
    }
}

TEST(EnemyAI, AnEmptyHandMakesNoMoveHidesTheSignAndStillEndsTheTurn) {
    BattleScene s;
    s.Fight(Times(5, Card<BlockSkill>(1)), 50, {}, 40);
    EXPECT_EQ(s.battle().enemyAI->intention, nullptr);
    EXPECT_FALSE(s.sign().attack->activeSelf() || s.sign().block->activeSelf() ||
                 s.sign().buff->activeSelf());
    EXPECT_TRUE(s.h.engine().log().Contains("has no card in hand"));
    s.TapEndTurn();
    // The next player turn begins 3.5 s after End Turn, even when the enemy had nothing to play.
    s.h.StepSeconds(3.6);
    EXPECT_EQ(s.battle().turnCount, 2);
    EXPECT_EQ(s.player().battleStats.CurrentHp(), 50);
}

TEST(EnemyAI, EachCardOfTheHandIsChosenAboutEqually) {
    BattleScene s;
    Cards four;
    // The amounts run from 1 to 4, so the amount of the chosen move tells which card it was.
    for (int i = 1; i <= 4; ++i)
        four.push_back(Card<AttackSkill>(i));
    s.Fight(Times(5, Card<BlockSkill>(1)), 50, four, 40);
    EnemyAI& ai = *s.battle().enemyAI;
    DeckManager& deck = *s.enemy().deckManager;
    std::map<int, int> chosen;
    for (int i = 0; i < 4000; ++i) {
        // Each round starts from an emptied hand and relies on DecideNextMove drawing a new one;
        // with no card the intention would be null, and the count below dereferences it.
        deck.DiscardHand();
        ai.DecideNextMove();
        ++chosen[ai.intention->SkillDamageAmount()];
    }
    // 4000 choices over four cards give 1000 each, with a standard deviation of about 27, so a
    // margin of 120 is more than four deviations.
    for (int amount = 1; amount <= 4; ++amount)
        EXPECT_NEAR(chosen[amount], 1000, 120) << amount;
}

TEST(UISkillCard, CategoriesGiveTheirLabelAndOutline) {
    BattleScene s;
    s.Fight({Card<AttackSkill>(1), Card<BlockSkill>(1), Card<AttackSkill>(1, 0, SkillType::Skill),
             Card<AttackSkill>(1, 0, SkillType::Buff)},
            50, Times(5, Card<BlockSkill>(1)), 40);
    std::map<std::string, Color> seen;
    for (const auto& card : s.canvas().playerHand)
        seen[card->cardType->text] = card->_uiOutline->effectColor;
    const Color red = Rgba8(255, 138, 138, 255), blue = Rgba8(71, 229, 255, 255);
    const std::map<std::string, Color> expected = {
        {"-Attack-", red}, {"-Block-", blue}, {"-Skill-", blue}, {"-Buff-", blue}};
    EXPECT_EQ(seen, expected);
    UISkillCard& card = *s.canvas().playerHand[0];
    // The first card may be of any of the four categories, so its outline is compared with the
    // colour recorded for the label it still carries.
    card.SetCardType(static_cast<SkillType>(7));
    EXPECT_EQ(card._uiOutline->effectColor, seen.at(card.cardType->text))
        << "an unknown category changes nothing";
    EXPECT_EQ(card.title->text, card.skillThisCardRepresents->skillName);
    EXPECT_EQ(card.description->text, card.skillThisCardRepresents->skillDescription);
}

} // namespace
