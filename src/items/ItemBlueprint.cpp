#include "items/ItemBlueprint.h"

#include "core/HitPoints.h"
#include "engine/Registry.h"
#include "items/BaseSkill.h"

namespace {

// An item type without an id cannot be saved or looked up, and one without a template is
// left off every creature built with it (the prologue's would stand without its legs).
std::optional<engine::AssetProblem> Complete(const ItemBlueprint& b) {
    if (b._itemBlueprintId.empty())
        return engine::AssetProblem{"_itemBlueprintId",
                                    "missing: an item type needs the id that saves name it by"};
    if (!b._itemTemplate)
        return engine::AssetProblem{"_itemTemplate",
                                    "missing: an item type needs the body-part template it places"};
    return std::nullopt;
}

} // namespace

void ItemBlueprint::Register(engine::Registry& r) {
    r.Record<::BaseStats>("BaseStats")
        .Field("_baseHealth", &BaseStats::_baseHealth, {0, HitPoints::kMost});
    using B = ItemBlueprint;
    r.Asset<B>("ItemBlueprint")
        .Field("_itemBlueprintId", &B::_itemBlueprintId)
        .Field("_itemName", &B::_itemName)
        .Field("_itemTemplate", &B::_itemTemplate)
        .PictureField("_itemImage", &B::_itemImage)
        .Field("_baseStats", &B::_baseStats)
        .Field("_skills", &B::_skills)
        .Check(&Complete);
}
