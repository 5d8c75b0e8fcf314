#pragma once
// The cards every creature of a kind has besides those of its body parts.
#include "engine/Asset.h"
#include "items/BaseSkill.h"

#include <vector>

namespace engine {
class Registry;
}

struct DefaultDeck : engine::Asset {
    static void Register(engine::Registry& r);

    std::vector<engine::AssetRef<BaseSkill>> cards;
};
