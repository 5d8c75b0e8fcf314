/*
 * Turns a played card into tweens and delayed callbacks. Strike and Claw share Begin, which queues
 * the move out, the pause, the impact callback and the recoil; they differ in direction, delay and
 * what the callback does. Land applies one hit, and Return brings the attacker home in a tween of
 * its own. A shared HitRecord carries the data past the return of the calling function. Block
 * works at once, without tweens.
 */
#include "battle/HitSequence.h"

#include "battle/BattleCanvas.h"
#include "battle/BattleEffectsManager.h"
#include "battle/BattleManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Tweens.h"
#include "items/BattleArena.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

// What one use keeps for the length of its sequence.
struct HitRecord {
    // Held by value, because the callbacks run after the caller has returned.
    CardHit hit;
    engine::Ref<Creature> origin;
    engine::Ref<Creature> target;
    engine::Ref<BattleManager> battleManager;
    Turn turn = Turn::Player;
    engine::Vec3 originStart{0};
};

BattleEffectsManager* EffectsOf(BattleManager& m) {
    return m.battleCanvas ? m.battleCanvas->battleEffectsManager.get() : nullptr;
}

// One hit landing: effects, damage, display, end check. False once a creature is gone.
bool Land(HitRecord& r) {
    Creature* target = r.target.get();
    BattleManager* m = r.battleManager.get();
    if (!target || !m)
        return false;
    // Effects come before ReceiveDamage so that they get the block as it stood when the hit
    // arrived.
    if (BattleEffectsManager* effects = EffectsOf(*m))
        effects->OnImpact(r.hit.amount, target->battleStats.Block(), r.turn, r.hit.icon, r.hit.sfx);
    target->ReceiveDamage(r.hit.amount);
    if (m->battleCanvas) {
        m->battleCanvas->UpdateHpBars();
        m->battleCanvas->UpdateBlocks();
    }
    m->CheckBattleState();
    return true;
}

// Builds the shared start of both sequences; the callback runs `delay` after the move out.
void Begin(BattleManager& m, const CardHit& hit, Creature& origin, Creature& target, Turn turn,
           float outZ, float delay, std::function<void(std::shared_ptr<HitRecord>)> impact) {
    auto r = std::make_shared<HitRecord>(
        HitRecord{hit, &origin, &target, &m, turn, origin.transform().position()});
    const engine::Vec3 P = r->originStart;
    const engine::Vec3 T = target.transform().position();
    // Turns the offset along z by the facing: from z 2 with forward -1, a wind-up of -0.5 goes to
    // 2.5, which is backwards.
    const float fo = origin.transform().forward().z;
    const float ft = target.transform().forward().z;
    engine::Tweens& tweens = m.engine().tweens();
    engine::Tween seq = tweens.Sequence();
    seq.Append(
        tweens.Move(&origin.gameObject(), engine::Vec3(P.x, P.y + 0.1f, P.z + outZ * fo), 0.1f));
    // Runs while the sequence is being built, so the mark is activated ahead of the pause rather
    // than at the impact.
    if (BattleEffectsManager* effects = EffectsOf(m))
        effects->ActivateMark(turn);
    seq.AppendInterval(delay);
    seq.AppendCallback([r, impact] { impact(r); });
    // Decided when the sequence is built, not at impact: block gained or lost later does not
    // change the recoil.
    if (target.battleStats.Block() == 0) {
        seq.Append(
            tweens.Move(&target.gameObject(), engine::Vec3(T.x, T.y, T.z + 0.2f * ft), 0.1f));
        seq.Append(tweens.Move(&target.gameObject(), T, 0.5f));
    }
}

void Return(const HitRecord& r, float seconds) {
    if (Creature* origin = r.origin.get())
        origin->engine().tweens().Move(&origin->gameObject(), r.originStart, seconds);
}

} // namespace

void HitSequence::Strike(BattleManager& m, const CardHit& hit, Creature& origin, Creature& target,
                         Turn turn) {
    Begin(m, hit, origin, target, turn, -0.5f, 0.2f, [](std::shared_ptr<HitRecord> r) {
        if (Land(*r))
            Return(*r, 0.5f);
    });
}

void HitSequence::Claw(BattleManager& m, const CardHit& hit, Creature& origin, Creature& target,
                       Turn turn) {
    Begin(m, hit, origin, target, turn, 0.5f, 0.4f, [](std::shared_ptr<HitRecord> r) {
        engine::Tweens& tweens = r->battleManager->engine().tweens();
        engine::Tween strikes = tweens.Sequence();
        // Three strikes land at 0.5, 0.7 and 0.9 s: 0.1 for the lunge, 0.4 of delay, then steps of
        // 0.2.
        for (int k = 0; k < r->hit.strikes; ++k) {
            strikes.AppendCallback([r] { Land(*r); });
            strikes.AppendInterval(0.2f);
        }
        // Starts together with the strikes, not after them, as it is a separate tween.
        Return(*r, 1.0f);
    });
}

void HitSequence::Block(BattleManager& m, int amount,
                        const engine::AssetRef<engine::AudioClip>& sfx, Creature& origin,
                        Turn turn) {
    BattleStats& stats = origin.battleStats;
    // Tested before the sum is stored, so a field is deployed on the first block and not again
    // while block remains.
    if (stats.Block() == 0)
        if (BattleEffectsManager* effects = EffectsOf(m))
            effects->DeployBlockfield(turn, origin.transform().position(), origin);
    // No upper bound until the next hit, but no overflow past the int range either.
    const long long sum = static_cast<long long>(stats.Block()) + amount;
    stats.SetBlock(static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max())));
    if (m.battleCanvas)
        m.battleCanvas->UpdateBlocks();
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlaySfx(sfx);
}
