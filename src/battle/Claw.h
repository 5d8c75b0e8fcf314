#pragma once
// A claw mark over a creature, shown when an attack is about to strike it. It hides itself
// when its animation ends; the animations are the renderer's, so the mark times its own end.
#include "engine/Component.h"

namespace engine {
class Registry;
}

class Claw : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    static constexpr float kAnimationSeconds = 0.5f;

    // Shows the mark and plays its animation.
    void Play();
    // The end of the animation: hides the mark.
    void OnClawEnded();

  private:
    engine::Routine COR_Animate(unsigned play);
    const engine::Wait _animationWait{kAnimationSeconds};
    unsigned _plays = 0; // a mark shown again runs its animation from the start
};
