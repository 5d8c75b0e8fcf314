/*
 * Leaves the current scene for the boot scene when its registered method is called; run and save
 * state are not touched here.
 */
#include "campaign/UI_ReturnToMap.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

void UI_ReturnToMap::ReturnToMap() {
    engine().LoadScene(kBootScene);
}

void UI_ReturnToMap::Register(engine::Registry& r) {
    r.Component<UI_ReturnToMap>("UI_ReturnToMap")
        .Method("ReturnToMap", &UI_ReturnToMap::ReturnToMap);
}
