#include "builder/Builder.h"

#include "core/GameManager.h"
#include "core/Hub.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "items/PlayerInventory.h"

void Builder::OnCreate() {
    if (Hub* hub = GameManager::Service(&GameManager::Hub))
        hub->Builder = this;
}

void Builder::ReturnConnectedPart(BodyPart& _part) {
    if (creature)
        creature->RemoveBodyPart(&_part);
    if (_inventorySnapshot && _part.Item())
        _inventorySnapshot->AddItemToInventory(_part.Item());
    engine().Destroy(&_part.gameObject());
}

void Builder::Register(engine::Registry& r) {
    r.Component<Builder>("Builder").Field("creature", &Builder::creature);
}
