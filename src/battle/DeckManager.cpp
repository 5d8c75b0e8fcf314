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

void DeckManager::OnCreate() {
    creature = gameObject().GetComponent<Creature>();
    if (creature)
        creature->deckManager = this;
}

DeckManager::Card DeckManager::CopyOf(const engine::AssetRef<BaseSkill>& skill,
                                      const char* source) {
    if (!skill) {
        engine().log().Log(std::string("DeckManager: an empty skill in ") + source + " of '" +
                           gameObject().name + "' is left out");
        return nullptr;
    }
    try {
        return skill->Clone();
    } catch (const NotImplementedError& e) {
        engine().log().Log("DeckManager: '" + skill->skillName + "' of " + source +
                           " is left out of the deck: " + e.what());
        return nullptr;
    }
}

void DeckManager::CalculateCreatureDeck() {
    if (!creature)
        return;
    for (const auto& ref : creature->bodyParts) {
        BodyPart* part = ref.get();
        if (!part || !part->Item())
            continue;
        for (const auto& skill : part->Item()->Skills())
            if (Card card = CopyOf(skill, "a body part")) {
                card->Build(part->Item()->UpgradeCount());
                creatureDeck.push_back(std::move(card));
            }
    }
}

void DeckManager::InitPlayDecks() {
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
        range = EnemyDeckUpgradeRange::Current();
        if (!range)
            engine().log().Log("DeckManager: no campaign sets the enemy upgrade range; '" +
                               gameObject().name + "' builds its default cards with 0");
    } else if (PersistentData* data = GameManager::Service(&GameManager::PersistentData)) {
        attributes = data->liveSaveData->playerAttributes;
    }
    for (const auto& asset : defaultDeck->cards) {
        Card card = CopyOf(asset, "the default deck");
        if (!card)
            continue;
        if (deckOwnerType == DeckOwnerType::Enemy) {
            card->Build(range ? engine().random().Range(range->EnemyDeckUpgradeMin(),
                                                        range->EnemyDeckUpgradeMax())
                              : 0);
        } else if (card->skillType == SkillType::Attack) {
            card->Build(attributes ? attributes->_attackUpgrades : 0);
        } else if (card->skillType == SkillType::Block) {
            card->Build(attributes ? attributes->_blockUpgrades : 0);
        }
        drawPile.push_back(std::move(card));
    }
}

void DeckManager::DrawCards(int _count) {
    for (int i = 0; i < _count; ++i) {
        if (drawPile.empty()) {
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
    auto it = std::find(handPile.begin(), handPile.end(), _cardPlayed);
    if (it == handPile.end())
        return;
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
