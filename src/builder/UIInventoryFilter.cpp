/*
 * Passes the button's filter number on to the linked inventory panel, which does the filtering
 * itself.
 */
#include "builder/UIInventoryFilter.h"

#include "builder/UIInventory.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

void UIInventoryFilter::OnFilterButton() {
    // The log names the game object, since several filter buttons may share this code and only one
    // may lack its panel.
    if (!uiInventory) {
        engine().log().Log("UIInventoryFilter '" + gameObject().name +
                           "': no uiInventory is set; nothing is filtered");
        return;
    }
    uiInventory->Filter(filterNumber);
}

void UIInventoryFilter::Register(engine::Registry& r) {
    r.Component<UIInventoryFilter>("UIInventoryFilter")
        .Field("uiInventory", &UIInventoryFilter::uiInventory)
        .Field("filterNumber", &UIInventoryFilter::filterNumber)
        .Method("OnFilterButton", &UIInventoryFilter::OnFilterButton);
}
