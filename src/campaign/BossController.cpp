/*
 * Registers the component and its boss id with the engine.
 */
#include "campaign/BossController.h"

#include "engine/Registry.h"

void BossController::Register(engine::Registry& r) {
    r.Component<BossController>("BossController").Field("_bossId", &BossController::_bossId);
}
