/*
 * Builds a battle deck from copied skills and moves the cards between piles as shared pointers.
 * CalculateCreatureDeck must come before InitPlayDecks, which copies the creature deck into the
 * draw pile, adds the default cards and shuffles both together. From there DrawCards feeds the
 * hand, PlayedCard and DiscardHand feed the discard pile, and an empty draw pile takes the
 * discards back. The _origins map, keyed by card address, remembers level and source for the cards
 * added to the deck.
 */
#include "battle/DeckManager.h"

#include "battle/EnemyDeckUpgradeRange.h"
#include "core/GameManager.h"
#include "core/PersistentData.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Mavret/Other.h"
#include "engine/Registry.h"
#include "items/NotImplementedError.h"

#include <algorithm>

namespace {

const char* const kBasicCards = "the basic cards every creature has";

const char* KindName(BodyPartType type) {
    switch (type) {
    case BodyPartType::Body:
        return "body";
    case BodyPartType::Limb:
        return "limb";
    case BodyPartType::Head:
        return "head";
    case BodyPartType::Tail:
        return "tail";
    }
    // Reached for a stored value outside the enumerators, so the label still has a word.
    return "part";
}

// "Wolf Jaw (head)", or the kind alone for an item without a name.
std::string PartLabel(const BodyPart& part) {
    const std::string& name = part.Item()->ItemName();
    const std::string kind = KindName(part.bodyPartType);
    return name.empty() ? "a " + kind : name + " (" + kind + ")";
}

} // namespace

void DeckManager::OnCreate() {
    creature = gameObject().GetComponent<Creature>();
    // The enemy's move chooser reaches the deck through this link.
    if (creature)
        creature->deckManager = this;
}

DeckManager::Card DeckManager::CopyOf(const engine::AssetRef<BaseSkill>& skill,
                                      const char* source) {
    if (!skill) {
        engine().log().Warning(std::string("DeckManager: an empty skill in ") + source + " of '" +
                               gameObject().name + "' is left out");
        return nullptr;
    }
    // A skill kind without a copy throws; catching it here costs the deck one card instead of
    // stopping the build.
    try {
        return skill->Clone();
    } catch (const NotImplementedError& e) {
        engine().log().Warning("DeckManager: '" + skill->skillName + "' of " + source +
                               " is left out of the deck: " + e.what());
        return nullptr;
    }
}

void DeckManager::CalculateCreatureDeck() {
    if (!creature)
        return;
    for (const auto& ref : creature->bodyParts) {
        BodyPart* part = ref.get();
        // A slot with no part or no item adds no cards and is not logged.
        if (!part || !part->Item())
            continue;
        for (const auto& skill : part->Item()->Skills())
            if (Card card = CopyOf(skill, "a body part")) {
                Build(*card, part->Item()->UpgradeCount(), PartLabel(*part));
                creatureDeck.push_back(std::move(card));
            }
    }
}

void DeckManager::InitPlayDecks() {
    // Replaces the pile, but shares the card objects with creatureDeck, so their _origins entries
    // stay valid.
    drawPile = creatureDeck;
    AddDefaultDeck();
    Mavret::Other::FisherYatesShuffle(drawPile, engine().random());
}

void DeckManager::AddDefaultDeck() {
    if (!defaultDeck)
        return;
    const EnemyDeckUpgradeRange* range = nullptr;
    std::shared_ptr<PlayerAttributes> attributes;
    if (deckOwnerType == DeckOwnerType::Enemy) {
        // Fetched once, while the level is rolled anew for each enemy card: a range of 1 to 4
        // gives levels 1, 2 or 3.
        range = EnemyDeckUpgradeRange::Current();
        if (!range)
            engine().log().Warning("DeckManager: no campaign sets the enemy upgrade range; '" +
                                   gameObject().name + "' builds its default cards with 0");
    } else if (PersistentData* data = GameManager::Service(&GameManager::PersistentData)) {
        attributes = data->liveSaveData->playerAttributes;
    }
    for (const auto& asset : defaultDeck->cards) {
        Card card = CopyOf(asset, "the default deck");
        if (!card)
            continue;
        if (deckOwnerType == DeckOwnerType::Enemy) {
            Build(*card,
                  range ? engine().random().Range(range->EnemyDeckUpgradeMin(),
                                                  range->EnemyDeckUpgradeMax())
                        : 0,
                  kBasicCards);
        } else if (card->skillType == SkillType::Attack) {
            // Without persistent data the player's cards are built at level 0.
            Build(*card, attributes ? attributes->_attackUpgrades : 0, kBasicCards);
        } else if (card->skillType == SkillType::Block) {
            Build(*card, attributes ? attributes->_blockUpgrades : 0, kBasicCards);
        } else {
            _origins[card.get()] = {0, kBasicCards}; // left unbuilt, as its kind asks
        }
        // Default cards go to the draw pile and not to creatureDeck, so another InitPlayDecks does
        // not double them.
        drawPile.push_back(std::move(card));
    }
}

void DeckManager::Build(BaseSkill& card, int level, std::string source) {
    card.Build(level);
    _origins[&card] = {level, std::move(source)};
}

const DeckManager::CardOrigin* DeckManager::OriginOf(const BaseSkill* card) const {
    auto it = _origins.find(card);
    return it == _origins.end() ? nullptr : &it->second;
}

void DeckManager::DrawCards(int _count) {
    for (int i = 0; i < _count; ++i) {
        if (drawPile.empty()) {
            // Cards in hand are not reshuffled. Drawing 4 with 1 card left and 5 discarded takes
            // that one, shuffles the 5 in and takes 3, leaving 2.
            drawPile.insert(drawPile.end(), discardPile.begin(), discardPile.end());
            discardPile.clear();
            Mavret::Other::FisherYatesShuffle(drawPile, engine().random());
        }
        if (drawPile.empty())
            return; // a deck smaller than the draw: the hand stays short
        handPile.push_back(drawPile.front());
        drawPile.erase(drawPile.begin());
    }
}

void DeckManager::DiscardHand() {
    discardPile.insert(discardPile.end(), handPile.begin(), handPile.end());
    handPile.clear();
}

void DeckManager::PlayedCard(const Card& _cardPlayed) {
    // Compares pointers, so a second copy of the same skill in the hand is not mistaken for this
    // card.
    auto it = std::find(handPile.begin(), handPile.end(), _cardPlayed);
    if (it == handPile.end())
        return;
    // Added before the erase, because _cardPlayed may refer to the very hand element that the
    // erase removes.
    discardPile.push_back(_cardPlayed);
    handPile.erase(it);
}

void DeckManager::Register(engine::Registry& r) {
    r.Enum<DeckOwnerType>("DeckOwnerType",
                          {{"Player", DeckOwnerType::Player}, {"Enemy", DeckOwnerType::Enemy}});
    r.Component<DeckManager>("DeckManager")
        .Field("deckOwnerType", &DeckManager::deckOwnerType)
        .Field("defaultDeck", &DeckManager::defaultDeck);
}
