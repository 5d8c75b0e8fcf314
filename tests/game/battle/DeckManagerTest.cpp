// Decks: the body parts' cards and the default deck, the three piles and the reshuffle.
#include "game/battle/BattleScene.h"

#include "campaign/CampaignManager.h"
#include "items/HealSkill.h"

#include <set>

using namespace engine;

namespace {

// A creature with a deck manager and no parts on a booted root.
struct DeckScene : BootScene {
    DeckScene() { Boot(); }
    // The component is added first and gets its owner and default cards afterwards, so a test must
    // call InitPlayDecks or CalculateCreatureDeck itself once its own setup is done.
    DeckManager& Deck(DeckOwnerType owner, const Cards& defaults) {
        auto* o = h.engine().CreateObject("Creature");
        o->AddComponent<Creature>();
        auto* deck = o->AddComponent<DeckManager>();
        deck->deckOwnerType = owner;
        auto list = std::make_shared<DefaultDeck>();
        list->cards = defaults;
        deck->defaultDeck = list;
        return *deck;
    }
};

// Six attack cards whose amounts 1..6 name them.
Cards Numbered(int n) {
    Cards cards;
    for (int i = 1; i <= n; ++i)
        cards.push_back(Card<AttackSkill>(i));
    return cards;
}
// Amounts stand in for identity: with Numbered() cards each value names one card, so piles can be
// compared by value and in order.
std::vector<int> Amounts(const std::vector<DeckManager::Card>& pile) {
    std::vector<int> out;
    for (const auto& c : pile)
        out.push_back(c->SkillDamageAmount());
    return out;
}

TEST(DeckManager, TheDrawPileRunningOutReshufflesTheDiscardsInMidDraw) {
    DeckScene s;
    DeckManager& deck = s.Deck(DeckOwnerType::Player, Numbered(6));
    deck.InitPlayDecks();
    ASSERT_EQ(deck.drawPile.size(), 6u);
    // One card left to draw, five played.
    deck.discardPile.assign(deck.drawPile.begin() + 1, deck.drawPile.end());
    // The discards are copied from the draw pile before it is cut to one card; cut first, nothing
    // would be left to copy.
    deck.drawPile.resize(1);
    const int top = deck.drawPile[0]->SkillDamageAmount();
    deck.DrawCards(4);
    ASSERT_EQ(deck.handPile.size(), 4u);
    EXPECT_EQ(deck.handPile[0]->SkillDamageAmount(), top) << "the last card first";
    // The single card is drawn, the five discards come back as the new draw pile, and three of
    // them fill the hand to four: 5 - 3 = 2 remain.
    EXPECT_EQ(deck.drawPile.size(), 2u);
    EXPECT_TRUE(deck.discardPile.empty());
    std::vector<int> all = Amounts(deck.handPile);
    for (int a : Amounts(deck.drawPile))
        all.push_back(a);
    // Four amounts from the hand and two from the draw pile give six entries. Six distinct values
    // among them mean that no card was lost or doubled by the reshuffle.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 6u) << "every copy in one pile";
}

TEST(DeckManager, ADeckSmallerThanTheDrawGivesAShortHand) {
    DeckScene s;
    DeckManager& deck = s.Deck(DeckOwnerType::Player, Numbered(3));
    deck.InitPlayDecks();
    deck.DrawCards(4);
    EXPECT_EQ(deck.handPile.size(), 3u);
    // Copied now because DiscardHand empties the hand that the discard pile is compared with.
    const std::vector<int> hand = Amounts(deck.handPile);
    deck.DiscardHand();
    EXPECT_TRUE(deck.handPile.empty());
    EXPECT_EQ(Amounts(deck.discardPile), hand) << "the discard pile ends with the hand in order";
    deck.DrawCards(4);
    EXPECT_EQ(deck.handPile.size(), 3u) << "reshuffled back, still three";
}

TEST(DeckManager, PlayerDefaultCardsTakeTheProgressionsUpgrades) {
    DeckScene s;
    auto& attributes = *s.data().liveSaveData->playerAttributes;
    attributes._attackUpgrades = 2;
    attributes._blockUpgrades = 1;
    auto attack = Card<AttackSkill>(5);
    auto block = Card<BlockSkill>(4);
    auto skill = Card<AttackSkill>(7, 0, SkillType::Skill);
    auto buff = Card<AttackSkill>(7, 0, SkillType::Buff);
    // The Skill card gets the same scaling as the attack and the block, so its amount of 0 below
    // comes from its type and not from a lack of scaling.
    attack->_upgradeScaling = block->_upgradeScaling = skill->_upgradeScaling = 3;
    DeckManager& deck = s.Deck(DeckOwnerType::Player, {attack, block, skill, buff});
    deck.InitPlayDecks();
    // Each of the four cards has its own type, so the map finds them whatever order the draw pile
    // is in. The raw pointers stay valid while the draw pile holds the copies.
    std::map<SkillType, const BaseSkill*> byType;
    for (const auto& c : deck.drawPile)
        byType[c->skillType] = c.get();
    // Base plus upgrades times scaling: 5 + 2 * 3 = 11 for the attack, and 4 + 1 * 3 = 7 for the
    // block.
    EXPECT_EQ(byType[SkillType::Attack]->SkillDamageAmount(), 11);
    EXPECT_EQ(byType[SkillType::Block]->SkillDamageAmount(), 7);
    EXPECT_EQ(byType[SkillType::Block]->skillDescription, "Block 7 damage");
    for (SkillType unbuilt : {SkillType::Skill, SkillType::Buff}) {
        EXPECT_EQ(byType[unbuilt]->SkillDamageAmount(), 0);
        EXPECT_EQ(byType[unbuilt]->skillDescription, "");
    }
    EXPECT_EQ(attack->SkillDamageAmount(), 0) << "the authored card is never built";
}

TEST(DeckManager, EnemyDefaultCardsTakeARandomUpgradeFromTheCampaignsRange) {
    struct Case {
        int min, max;
        std::set<int> counts;
    };
    // A range of 2 to 2 gives exactly 2, while 1 to 3 gives 1 or 2 and not 3: the maximum is left
    // out unless it equals the minimum.
    for (const Case& c : {Case{2, 2, {2}}, Case{1, 3, {1, 2}}}) {
        SCOPED_TRACE(c.min);
        DeckScene s;
        auto campaign = std::make_shared<Campaign>();
        campaign->_campaignEnemyDefaultDeckUpgradeRangeMin = c.min;
        campaign->_campaignEnemyDefaultDeckUpgradeRangeMax = c.max;
        s.root().CampaignManager->activeCampaign = campaign;
        // With a base of 0 and a scaling of 1, a built card's amount is its upgrade count.
        auto card = Card<AttackSkill>(0);
        card->_upgradeScaling = 1;
        // Forty cards make it practically certain that both counts of the wider range turn up;
        // with a few cards the comparison of sets could fail by chance.
        DeckManager& deck = s.Deck(DeckOwnerType::Enemy, Times(40, card));
        deck.InitPlayDecks();
        const std::vector<int> amounts = Amounts(deck.drawPile);
        EXPECT_EQ(std::set<int>(amounts.begin(), amounts.end()), c.counts);
    }
}

TEST(DeckManager, BodyPartsBringTheirItemsSkillsAtTheItemsLevel) {
    DeckScene s;
    DeckManager& deck = s.Deck(DeckOwnerType::Player, {});
    auto claw = Card<ClawSkill>(2, 3);
    // At item level 3 the claw's amount is 2 + 3 * 1 = 5, while its three strikes stay as they
    // are.
    claw->_upgradeScaling = 1;
    auto blueprint = std::make_shared<ItemBlueprint>();
    blueprint->_skills = {claw, Card<BlockSkill>(5)};
    auto* part = s.h.engine().CreateObject("Part", &deck.gameObject())->AddComponent<BodyPart>();
    auto item = std::make_shared<Item>(blueprint);
    item->SetUpgradeCount(3);
    part->SetItem(item);
    deck.creature->AddBodyPart(part);
    deck.CalculateCreatureDeck();
    ASSERT_EQ(deck.creatureDeck.size(), 2u);
    EXPECT_EQ(deck.creatureDeck[0]->skillDescription, "Deal 5 damage 3 times");
    deck.InitPlayDecks();
    // Compares pointers, not amounts, so a pile filled with equal but separate copies would fail.
    for (const auto& c : deck.creatureDeck)
        EXPECT_NE(std::find(deck.drawPile.begin(), deck.drawPile.end(), c), deck.drawPile.end())
            << "the piles hold the same copies";
}

TEST(DeckManager, AHealCardInADeckSourceIsLeftOutWithOneLine) {
    DeckScene s;
    auto heal = std::make_shared<HealSkill>();
    heal->skillName = "Mend";
    // Of the three entries only the attack may reach the draw pile; the heal card and the null are
    // each dropped, and neither stops the rest of the deck from being built.
    DeckManager& deck = s.Deck(DeckOwnerType::Player, {Card<AttackSkill>(1), heal, nullptr});
    deck.InitPlayDecks();
    EXPECT_EQ(deck.drawPile.size(), 1u);
    int lines = 0;
    // Each matching log line adds one, so a message repeated for the same card would fail the test
    // as surely as a missing one.
    for (const auto& l : s.h.log())
        lines += l.find("'Mend'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(s.h.engine().log().Contains("an empty skill"));
}

} // namespace
