#pragma once
// The dead-end dialog: back to the last crossroads.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Registry;
}

class UIDeadend : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> proceedButton; // a next-room button; authored hidden

    void Show();
    void ReturnToLastPost();
};
