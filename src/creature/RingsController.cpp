#include "creature/RingsController.h"

#include "builder/Builder.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void RingsController::ToggleRings() {
    Builder* builder = Hub::Slot(&Hub::Builder);
    Creature* creature = builder ? builder->creature.get() : nullptr;
    if (!creature) {
        engine().log().Warning(
            "RingsController: no builder creature in this scene; rings unchanged");
        return;
    }
    gameObject().SetActive(creature->bodyParts.empty());
}

void RingsController::Register(engine::Registry& r) {
    r.Component<RingsController>("RingsController");
}
