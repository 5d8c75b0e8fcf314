#pragma once
// The line that tells a player which room object to tap in a room without a battle. Room
// set-up shows it with the room's text; the first touch on a room object hides it.
#include "engine/Component.h"

#include <string>

namespace engine {
class Registry;
}

class UIRoomHint : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    static constexpr const char* kBonfire = "Tap the bonfire to rest";
    static constexpr const char* kCrossroads = "Tap the signpost to choose your way";
    static constexpr const char* kDeadend = "A dead end: tap the wall to turn back";
    static constexpr const char* kChest = "Tap the chest to open it";
    static constexpr const char* kBossLootbag = "Tap the loot bag to take the boss's loot";

    // Shows `text` on this object's label.
    void Show(const std::string& text);
    void Hide();
};
