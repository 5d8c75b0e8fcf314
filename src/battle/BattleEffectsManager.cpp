/*
 * Plays the feedback for a hit, and shows or hides the block field of a side. OnImpact shakes the
 * camera, picks a sound and turns the attacker into the struck side; ImpactOn then shows the
 * effect, the picture and a number there. SideOf hands out references to one side's fields, so the
 * same code serves both sides. Numbers circulate: taken from the side's pool, staggered, shown for
 * a second, then put back by a routine. OnStart fills the pools and records the home positions
 * that staggering builds on.
 */
#include "battle/BattleEffectsManager.h"

#include "battle/BattleMotion.h"
#include "battle/Claw.h"
#include "core/AudioManager.h"
#include "core/GameCamera.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <set>

namespace {
// The position of the first text that is set and has a rect; texts without one are passed over,
// and a side with none gets (0, 0).
engine::Vec2 HomeOf(const std::vector<engine::Ref<engine::Text>>& numbers) {
    for (const auto& t : numbers)
        if (t)
            if (auto* rect = t->gameObject().GetComponent<engine::UiRect>())
                return rect->anchoredPosition();
    return {0, 0};
}
} // namespace

void BattleEffectsManager::OnStart() {
    for (const auto& t : enemyFlotingTexts)
        enemyFlotingTextPool.push_back(t);
    for (const auto& t : playerFlotingTexts)
        playerFlotingTextPool.push_back(t);
    // Read before hits move the numbers: Stagger writes new positions to these same rects, so a
    // later reading could take a staggered place for home.
    _enemyNumberHome = HomeOf(enemyFlotingTexts);
    _playerNumberHome = HomeOf(playerFlotingTexts);
}

BattleEffectsManager::Side BattleEffectsManager::SideOf(Turn struck) {
    // Everything but Enemy gets the player's side, so callers that may receive another turn value
    // must test it first. The members are references: changing a Side's pool or block field
    // changes the manager's own.
    if (struck == Turn::Enemy)
        return {enemyClaw,       enemySkillIconImage, enemyFlotingTexts, enemyFlotingTextPool,
                enemyBlockField, _enemyNumberHome};
    return {playerClaw,       playerSkillIconImage, playerFlotingTexts, playerFlotingTextPool,
            playerBlockField, _playerNumberHome};
}

void BattleEffectsManager::ActivateMark(Turn turn) {
    // The attacker's turn picks the opposite claw: on the player's turn the enemy is marked.
    engine::GameObject* mark = (turn == Turn::Player ? enemyClaw : playerClaw).get();
    if (!mark)
        return;
    if (Claw* claw = mark->GetComponent<Claw>())
        claw->Play();
    else
        mark->SetActive(true);
}

void BattleEffectsManager::OnImpact(int damage, int targetBlock, Turn turn,
                                    const std::string& skillIcon,
                                    const engine::AssetRef<engine::AudioClip>& skillSFX) {
    if (GameCamera* camera = Hub::Slot(&Hub::GameCamera))
        camera->Shake(0.15f, 0.1f, 1.0f);
    // A tie counts as fully blocked: 6 damage against 6 block plays blockSFX, against 5 block the
    // skill's own sound.
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlaySfx(targetBlock >= damage ? blockSFX : skillSFX);
    ImpactOn(turn == Turn::Enemy ? Turn::Player : Turn::Enemy, damage, skillIcon);
}

void BattleEffectsManager::ImpactOn(Turn struck, int damage, const std::string& skillIcon) {
    Side side = SideOf(struck);
    if (auto* motion = gameObject().GetComponent<BattleMotion>())
        motion->Struck(struck);
    // The claw supplies the impact's position, so a side without one gets no effect but still
    // shows its picture and number.
    if (impactEffectTemplate && side.claw) {
        engine::GameObject* effect = impactEffectTemplate->Instantiate(
            engine(), side.claw->transform().position(), impactEffectTemplate->rotation);
        if (battleCanvas)
            effect->transform().SetParent(&battleCanvas->gameObject(), true);
        effect->SetActive(true);
        // Each hit makes a new effect object; the timed destroy keeps them from piling up on the
        // canvas.
        engine().Destroy(effect, 3.0f);
    }
    if (engine::Image* icon = side.icon.get()) {
        icon->sprite = skillIcon;
        icon->gameObject().SetActive(true);
    }
    // The number is placed and filled while still hidden, so it doesn't flash up with the last
    // hit's amount or position. The routine is given the turn and looks the side up again after
    // its wait.
    if (engine::Text* number = TakeNumber(side)) {
        Stagger(side, *number);
        number->text = std::to_string(damage);
        number->gameObject().SetActive(true);
        StartRoutine(COR_DelayedReturn(number, struck));
    }
}

engine::Text* BattleEffectsManager::TakeNumber(Side side) {
    // Side is passed by value, but its pool is a reference, so popping here shortens the real
    // pool. Entries whose text no longer exists are dropped on the way.
    while (!side.pool.empty()) {
        engine::Text* number = side.pool.front().get();
        side.pool.pop_front();
        if (number)
            return number;
    }
    // Every number is out: one more like the side's first, so no hit goes unnumbered.
    engine::Text* model = nullptr;
    for (const auto& t : side.texts)
        if ((model = t.get()))
            break;
    if (!model)
        return nullptr;
    engine::GameObject& from = model->gameObject();
    engine::GameObject* copy = engine().CreateObject(from.name, from.transform().parent());
    // Hidden until ImpactOn has given it a place and an amount.
    copy->SetActive(false);
    copy->transform().localPosition = from.transform().localPosition;
    copy->transform().localRotation = from.transform().localRotation;
    copy->transform().localScale = from.transform().localScale;
    if (const auto* rect = from.GetComponent<engine::UiRect>()) {
        auto* r = copy->AddComponent<engine::UiRect>();
        r->SetAnchors(rect->anchorMin(), rect->anchorMax());
        r->SetPivot(rect->pivot());
        r->SetSizeDelta(rect->sizeDelta());
    }
    auto* text = copy->AddComponent<engine::Text>();
    text->fontSize = model->fontSize;
    text->color = model->color;
    text->raycastTarget = model->raycastTarget;
    // Joining the side's texts lets Stagger count the copy among the shown numbers. It enters the
    // pool when its routine ends: with three texts and four hits within a second, the fourth hit
    // makes a copy and four numbers circulate from then on.
    side.texts.emplace_back(text);
    return text;
}

void BattleEffectsManager::Stagger(Side side, engine::Text& number) {
    auto* rect = number.gameObject().GetComponent<engine::UiRect>();
    if (!rect)
        return;
    // The lowest place that no number still out on the side holds.
    std::set<int> held;
    // Hidden numbers keep an old entry in the map but hold no place, hence the activeSelf test;
    // the entry is overwritten when the number is next used.
    for (const auto& t : side.texts)
        if (t && t.get() != &number && t->gameObject().activeSelf())
            if (auto it = _numberPlaces.find(t.get()); it != _numberPlaces.end())
                held.insert(it->second);
    int place = 0;
    // Gaps are filled first: with places 0 and 2 held, the new number gets 1.
    while (held.count(place))
        ++place;
    _numberPlaces[&number] = place;
    // The first stands at home; then right, left, right ... each a step higher.
    const float across = place == 0 ? 0 : (place % 2 == 1 ? 1.0f : -1.0f);
    // With a stagger of (60, 70), place 1 is home plus (60, 70), place 2 home plus (-60, 140) and
    // place 3 home plus (60, 210).
    rect->SetAnchoredPosition(
        side.numberHome + engine::Vec2(across * numberStagger.x, float(place) * numberStagger.y));
}

engine::Routine BattleEffectsManager::COR_DelayedReturn(engine::Ref<engine::Text> number,
                                                        Turn struck) {
    co_await _delayedReturnWait;
    // The text may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (!number)
        co_return;
    number->gameObject().SetActive(false);
    SideOf(struck).pool.push_back(number);
}

void BattleEffectsManager::DeployBlockfield(Turn turn, engine::Vec3 position, Creature& origin) {
    // Without this test SideOf would treat any other turn value as the player's.
    if (turn != Turn::Player && turn != Turn::Enemy)
        return;
    // A reference to the manager's field, so the object made below is kept and reused. `position`
    // matters just for that creation; a later call leaves the field where it stands.
    engine::Ref<engine::GameObject>& field = SideOf(turn).blockField;
    if (!field) {
        if (!blockFieldTemplate) {
            engine().log().Warning("BattleEffectsManager: no blockFieldTemplate is set");
            return;
        }
        field = blockFieldTemplate->Instantiate(engine(), position, blockFieldTemplate->rotation);
    }
    field->SetActive(true);
    if (auto* sparks = field->GetComponent<engine::ParticleEmitter>())
        sparks->Play();
    engine().tweens().Scale(field.get(), origin.GetBlockfieldScale(), 0.5f);
}

void BattleEffectsManager::BreakBlockfieldIfExists(Turn turn) {
    if (turn != Turn::Player && turn != Turn::Enemy)
        return;
    engine::GameObject* field = SideOf(turn).blockField.get();
    if (!field || !field->activeSelf())
        return;
    field->SetActive(false);
    // Deploying scales the field to the creature's size, so it is left at zero here to grow from
    // nothing the next time.
    field->transform().localScale = engine::Vec3(0);
}

void BattleEffectsManager::Register(engine::Registry& r) {
    using B = BattleEffectsManager;
    // The pools, number homes and block fields are not registered, since OnStart and
    // DeployBlockfield fill them while the game runs.
    r.Component<B>("BattleEffectsManager")
        .Field("battleCanvas", &B::battleCanvas)
        .Field("impactEffectTemplate", &B::impactEffectTemplate)
        .Field("blockFieldTemplate", &B::blockFieldTemplate)
        .Field("enemyClaw", &B::enemyClaw)
        .Field("enemySkillIconImage", &B::enemySkillIconImage)
        .Field("enemyFlotingTexts", &B::enemyFlotingTexts)
        .Field("playerClaw", &B::playerClaw)
        .Field("playerSkillIconImage", &B::playerSkillIconImage)
        .Field("playerFlotingTexts", &B::playerFlotingTexts)
        .Field("blockSFX", &B::blockSFX)
        .Field("numberStagger", &B::numberStagger);
}
