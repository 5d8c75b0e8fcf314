/*
 * Registers the asset's card list under the field name cards.
 */
#include "battle/DefaultDeck.h"

#include "engine/Registry.h"

void DefaultDeck::Register(engine::Registry& r) {
    r.Asset<DefaultDeck>("DefaultDeck").Field("cards", &DefaultDeck::cards);
}
