#pragma once
// A next-room button: the way on from a dialog into the next room.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Registry;
}

class UINextRoom : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::GameObject> outroCurtain;
    engine::AssetRef<engine::AudioClip> buttonSFX;

    void OnNextRoomButton();
};
