/*
 * Builds item types and databases directly in memory, with no documents or loader involved;
 * blueprints from the first helper can go into an Item or into the second helper's database.
 */
#pragma once
// Item types made in code for the item and inventory tests.
#include "items/AttackSkill.h"
#include "items/ItemDatabase.h"

#include <memory>
#include <string>

inline std::shared_ptr<ItemBlueprint> MakeBlueprint(const std::string& id, int baseHealth) {
    auto b = std::make_shared<ItemBlueprint>();
    b->name = id;
    b->_itemBlueprintId = id;
    b->_itemName = id + " part";
    b->_baseStats._baseHealth = baseHealth;
    auto strike = std::make_shared<AttackSkill>();
    strike->skillName = id + " strike";
    b->_skills = {strike};
    return b;
}

inline std::shared_ptr<ItemDatabase>
MakeDatabase(std::initializer_list<std::shared_ptr<ItemBlueprint>> items) {
    auto d = std::make_shared<ItemDatabase>();
    // The order is kept and repeated ids are accepted, which the repeated-id test needs.
    d->_items.assign(items.begin(), items.end());
    return d;
}
