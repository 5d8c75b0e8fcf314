/*
 * Gives a new part its item in two steps. Creation copies the item authored on the template, then
 * the sync swaps that copy for one built from the catalogue's blueprint. The authored item itself
 * is only read.
 */
#include "creature/BodyPart.h"

#include "core/GameManager.h"
#include "creature/AttachmentController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "items/ItemQueryEngine.h"

void BodyPart::OnCreate() {
    attachmentController = gameObject().GetComponent<AttachmentController>();
    if (_authoredItem.ItemBlueprintId().empty())
        return;
    _item = std::make_shared<::Item>(_authoredItem);
    SyncItemInfoFromItemDb();
}

void BodyPart::SyncItemInfoFromItemDb() {
    if (!_item)
        return;
    ItemQueryEngine* catalogue = GameManager::Service(&GameManager::ItemQueryEngine);
    // Refers into the present item, so it must not be read once _item is replaced below.
    const std::string& id = _item->ItemBlueprintId();
    auto blueprint = catalogue ? catalogue->GetItemById(id) : nullptr;
    if (!blueprint) {
        engine().log().Warning("BodyPart '" + gameObject().name + "': item '" + id + "' is " +
                               (catalogue ? "not in the catalogue" : "unknown (no catalogue)") +
                               "; the part keeps it as it was");
        return;
    }
    // The level belongs to the part, not the blueprint, so it is carried over: a part at level 2
    // gets current data and stays at level 2. Whoever shares the old item keeps it unchanged.
    auto fresh = std::make_shared<::Item>(blueprint);
    fresh->SetUpgradeCount(_item->UpgradeCount());
    _item = std::move(fresh);
}

void BodyPart::Register(engine::Registry& r) {
    r.Enum<BodyPartType>("BodyPartType", {{"Body", BodyPartType::Body},
                                          {"Limb", BodyPartType::Limb},
                                          {"Head", BodyPartType::Head},
                                          {"Tail", BodyPartType::Tail}});
    r.Component<BodyPart>("BodyPart")
        .Field("bodyPartType", &BodyPart::bodyPartType)
        .Field("distanceToBody", &BodyPart::distanceToBody)
        .Field("mirrorModifier", &BodyPart::mirrorModifier)
        .Field("topModifier", &BodyPart::topModifier)
        .Field("_item", &BodyPart::_authoredItem);
}
