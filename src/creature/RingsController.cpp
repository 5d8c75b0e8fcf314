/*
 * Switches its own object on or off by whether the creature open in the editor has parts.
 */
#include "creature/RingsController.h"

#include "creature/Creature.h"
#include "creature/CreatureEditor.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void RingsController::ToggleRings() {
    CreatureEditor* builder = CreatureEditor::Current();
    // No editor and an editor without a creature both give null, which leaves the object's state
    // as it was.
    Creature* creature = builder ? builder->EditedCreature() : nullptr;
    if (!creature) {
        engine().log().Warning(
            "RingsController: no builder creature in this scene; rings unchanged");
        return;
    }
    gameObject().SetActive(!creature->HasBodyParts());
}

void RingsController::Register(engine::Registry& r) {
    r.Component<RingsController>("RingsController");
}
