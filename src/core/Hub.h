#pragma once
// Registry of the current scene's controllers: each fills its slot when its scene creates it.
// Slots are never cleared, so a slot is only read in a scene that holds its controller.
#include "core/GameManager.h"
#include "engine/Component.h"

class Builder;
class InputManager;
class GameCamera;
class BattleTutorial;

class Hub : public engine::Component {
  public:
    engine::Ref<::Builder> Builder;
    engine::Ref<::InputManager> InputManager;
    engine::Ref<::GameCamera> GameCamera;
    engine::Ref<::BattleTutorial> BattleTutorial;

    // The controller in `slot` of the root's hub; nullptr without a root, hub or controller.
    template <class T> static T* Slot(engine::Ref<T> Hub::*slot) {
        ::Hub* hub = GameManager::Service(&GameManager::Hub);
        return hub ? (hub->*slot).get() : nullptr;
    }
};
