#pragma once
// The creature builder: the editor in which the player places and removes body parts. It
// fills the hub's Builder slot when its scene creates it.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class BodyPart;
class Creature;

class Builder : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<Creature> creature; // the creature being edited

    void OnCreate() override;
    // Removes a part that hung on a removed Body: out of the creature's list, its scene
    // object destroyed. The point it hung on is left as it is (its owner goes too).
    virtual void ReturnConnectedPart(BodyPart& _part);
};
