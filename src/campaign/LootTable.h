#pragma once
// The candidate items of one loot occasion: an enemy's own part items, or what a chest or a
// boss's loot bag puts in.
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Registry;
}

class Creature;
class Item;

class LootTable : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<Creature> _creature; // on the same object; none for a chest's table
    std::vector<std::shared_ptr<Item>> creatureLoot;

    void OnCreate() override;
    // A new list holding the items of the creature's parts, in part order.
    void OnStart() override;
};
