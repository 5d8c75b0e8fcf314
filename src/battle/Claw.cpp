/*
 * Shows a claw mark, triggers its animation, and hides it after a timed wait unless a newer play
 * has taken over.
 */
#include "battle/Claw.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Animator.h"

void Claw::Play() {
    gameObject().SetActive(true);
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetTrigger("claw");
    StartRoutine(COR_Animate(++_plays));
}

engine::Routine Claw::COR_Animate(unsigned play) {
    co_await _animationWait;
    // An older routine finds _plays moved on and leaves the hiding to the newest one.
    if (play == _plays)
        OnClawEnded();
}

void Claw::OnClawEnded() {
    gameObject().SetActive(false);
}

void Claw::Register(engine::Registry& r) {
    r.Component<Claw>("Claw").Method("OnClawEnded", &Claw::OnClawEnded);
}
