#pragma once
// A filter control of the inventory panel: its button shows the items of one filter number
// (0 all, 1 Bodies, 2 Heads, 3 Limbs, 4 Tails).
#include "engine/Component.h"

namespace engine {
class Registry;
}

class UIInventory;

class UIInventoryFilter : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<UIInventory> uiInventory;
    int filterNumber = 0;

    void OnFilterButton();
};
