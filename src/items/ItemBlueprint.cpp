#include "items/ItemBlueprint.h"

#include "engine/Registry.h"
#include "items/BaseSkill.h"

void ItemBlueprint::Register(engine::Registry& r) {
    r.Record<::BaseStats>("BaseStats").Field("_baseHealth", &BaseStats::_baseHealth);
    using B = ItemBlueprint;
    r.Asset<B>("ItemBlueprint")
        .Field("_itemBlueprintId", &B::_itemBlueprintId)
        .Field("_itemName", &B::_itemName)
        .Field("_itemTemplate", &B::_itemTemplate)
        .Field("_itemImage", &B::_itemImage)
        .Field("_baseStats", &B::_baseStats)
        .Field("_skills", &B::_skills);
}
