#pragma once
// Where the player is: the campaign's name and the number of the room in this run, such as
// "Sneaky Plains · Room 3", written when the room's scene starts.
#include "engine/Component.h"

#include <string>

namespace engine {
class Registry;
class Text;
} // namespace engine

class UIRoomCounter : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Text> label;

    void OnStart() override;
    static std::string Line(const std::string& campaign, int room);
};
