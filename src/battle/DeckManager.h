#pragma once
// A fighting creature's cards: the built copies of its body parts' skills, and the draw,
// hand and discard piles of the battle. Sits on the creature's root next to Creature.
#include "battle/DeckOwnerType.h"
#include "battle/DefaultDeck.h"
#include "engine/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Registry;
}
class BaseSkill;
class Creature;

class DeckManager : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    using Card = std::shared_ptr<BaseSkill>;
    // Where a built card came from, for the display: its upgrade level and what grants it.
    struct CardOrigin {
        int level = 0;
        std::string source; // the body part's item and kind, or the basic cards
    };

    engine::Ref<Creature> creature; // on the same object; found on creation
    DeckOwnerType deckOwnerType = DeckOwnerType::Player;
    engine::AssetRef<DefaultDeck> defaultDeck;
    std::vector<Card> creatureDeck; // body-part cards only
    std::vector<Card> drawPile;     // index 0 is the top
    std::vector<Card> handPile;
    std::vector<Card> discardPile;

    void OnCreate() override;

    // Appends a built copy of every skill of every part's item, in part and skill order.
    void CalculateCreatureDeck();
    // The draw pile: the creature deck and the built default deck, shuffled.
    void InitPlayDecks();
    // Moves cards from the top of the draw pile into the hand, reshuffling the discard pile
    // in when the draw pile runs out; stops early when both are empty.
    void DrawCards(int _count);
    void DiscardHand();
    // Moves one card from the hand to the discard pile.
    void PlayedCard(const Card& _cardPlayed);
    // The level and source of a card this deck built; null for any other card.
    const CardOrigin* OriginOf(const BaseSkill* card) const;

  private:
    void AddDefaultDeck();
    // A copy of `skill`, or null (with a log line) when the kind has no copy or it is unset.
    Card CopyOf(const engine::AssetRef<BaseSkill>& skill, const char* source);
    // Builds the copy and notes where it came from.
    void Build(BaseSkill& card, int level, std::string source);

    std::map<const BaseSkill*, CardOrigin> _origins; // the built cards stay in the piles
};
