#include "battle/BattleCanvas.h"

#include "battle/BattleEffectsManager.h"
#include "battle/BattleManager.h"
#include "battle/DeckManager.h"
#include "battle/UISkillCard.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "creature/Creature.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "items/BaseSkill.h"

#include <algorithm>

namespace {

void ShowHp(Creature& c, engine::Slider* bar, engine::Text* text) {
    const BattleStats& s = c.battleStats;
    if (bar) {
        bar->maxValue = static_cast<float>(s.MaxHp());
        bar->SetValue(static_cast<float>(s.CurrentHp()));
    }
    if (text)
        text->text = std::to_string(s.CurrentHp()) + "/" + std::to_string(s.MaxHp());
}

void ShowBlock(Creature& c, engine::GameObject* badge, engine::Text* amount,
               BattleEffectsManager* effects, Turn side) {
    const int block = c.battleStats.Block();
    if (block <= 0) {
        if (badge && badge->activeSelf())
            badge->SetActive(false);
        if (effects)
            effects->BreakBlockfieldIfExists(side);
        return;
    }
    if (badge && !badge->activeSelf())
        badge->SetActive(true);
    if (amount)
        amount->text = std::to_string(block);
}

} // namespace

void BattleCanvas::OnCreate() {
    for (const auto& card : cardPool)
        cardQue.push_back(card);
}

DeckManager* BattleCanvas::PlayerDeck() const {
    BattleManager* m = battleManager.get();
    return m && m->player ? m->player->deckManager.get() : nullptr;
}

void BattleCanvas::PlaySfx(const engine::AssetRef<engine::AudioClip>& clip) {
    if (AudioManager* audio = GameManager::Service(&GameManager::AudioManager))
        audio->PlaySfx(clip);
}

void BattleCanvas::UpdateHpBars() {
    BattleManager* m = battleManager.get();
    if (!m)
        return;
    if (m->player)
        ShowHp(*m->player, playerHpBar.get(), playerHpText.get());
    if (m->enemy)
        ShowHp(*m->enemy, enemyHpBar.get(), enemyHpText.get());
}

void BattleCanvas::UpdateBlocks() {
    BattleManager* m = battleManager.get();
    if (!m)
        return;
    if (m->player)
        ShowBlock(*m->player, playerBlock.get(), playerBlockAmountText.get(),
                  battleEffectsManager.get(), Turn::Player);
    if (m->enemy)
        ShowBlock(*m->enemy, enemyBlock.get(), enemyBlockAmountText.get(),
                  battleEffectsManager.get(), Turn::Enemy);
}

void BattleCanvas::UpdateCardCounts() {
    DeckManager* deck = PlayerDeck();
    _drawPileCount = deck ? static_cast<int>(deck->drawPile.size()) : 0;
    _discardPileCount = deck ? static_cast<int>(deck->discardPile.size()) : 0;
    if (drawPileCountText)
        drawPileCountText->text = std::to_string(_drawPileCount);
    if (discardPileCountText)
        discardPileCountText->text = std::to_string(_discardPileCount);
}

void BattleCanvas::ToggleEndTurnButton() {
    if (endTurnButton)
        endTurnButton->interactable = !endTurnButton->interactable;
}

void BattleCanvas::DrawCardsVisually() {
    StartRoutine(CardDrawSequence());
}

engine::Routine BattleCanvas::CardDrawSequence() {
    const unsigned hand = _handsDiscarded;
    for (std::size_t i = 0;; ++i) {
        DeckManager* deck = PlayerDeck();
        if (!deck || i >= deck->handPile.size())
            break;
        if (i >= cardSlots.size() || !cardSlots[i] || i >= spawnEffects.size()) {
            engine().log().Log("BattleCanvas: no card slot or draw effect for card " +
                               std::to_string(i + 1) + " of the hand");
            break;
        }
        const engine::Transform& slot = cardSlots[i]->transform();
        PlaySfx(cardDrawSFX);
        engine::Ref<engine::GameObject> effect = spawnEffects[i];
        if (effect) {
            effect->transform().SetPosition(slot.position() + engine::Vec3(0, 100, 0));
            effect->SetActive(true);
        }
        co_await _waitFor025;
        if (effect)
            effect->SetActive(false);
        // The turn may have ended during the wait: that hand is gone.
        deck = PlayerDeck();
        if (hand != _handsDiscarded || !deck || i >= deck->handPile.size() || !cardSlots[i])
            break;
        UISkillCard* card = nullptr;
        while (!card && !cardQue.empty()) {
            card = cardQue.front().get();
            cardQue.pop_front();
        }
        if (!card) {
            engine().log().Log("BattleCanvas: no free card widget for card " +
                               std::to_string(i + 1) + " of the hand");
            break;
        }
        engine::GameObject& o = card->gameObject();
        o.transform().SetPosition(cardSlots[i]->transform().position());
        o.transform().SetRotation(cardSlots[i]->transform().rotation());
        o.transform().localScale = engine::Vec3(0.66f);
        o.SetActive(true);
        card->SetUsable(true);
        const std::shared_ptr<BaseSkill>& skill = deck->handPile[i];
        card->SetTitle(skill->skillName);
        card->SetCardType(skill->skillType);
        card->SetDescription(skill->skillDescription);
        if (battleManager)
            card->SetOnSkillHandler(*battleManager);
        card->SetSkill(skill);
        playerHand.emplace_back(card);
        card->Track(engine().tweens().Scale(&o, engine::Vec3(1), 0.5f));
        UpdateCardCounts();
    }
}

void BattleCanvas::DiscardHandVisually() {
    for (const auto& card : playerHand)
        if (card)
            card->SetUsable(false);
    PlaySfx(discardHandSFX);
    ++_handsDiscarded;
    // The leaving widgets are this hand's alone, whatever is drawn before they are back.
    StartRoutine(COR_DiscardSequence(std::move(playerHand)));
    playerHand.clear();
}

engine::Routine BattleCanvas::COR_DiscardSequence(std::vector<engine::Ref<UISkillCard>> leaving) {
    const engine::Vec3 target = discardPile ? discardPile->transform().position() : engine::Vec3(0);
    for (std::size_t i = 0; i < leaving.size(); ++i) {
        UISkillCard* card = leaving[i].get();
        if (!card)
            continue;
        const float flight = std::clamp(0.3f * static_cast<float>(i), 0.3f, 1.0f) + 1.0f;
        card->Track(engine().tweens().Move(&card->gameObject(), target, flight));
        card->Track(engine().tweens().Scale(&card->gameObject(), engine::Vec3(0), 1.0f));
    }
    co_await _waitFor1;
    for (const auto& ref : leaving)
        if (UISkillCard* card = ref.get()) {
            card->StopMotion();
            card->gameObject().SetActive(false);
            cardQue.push_back(ref);
        }
    UpdateCardCounts();
}

void BattleCanvas::Lower(UISkillCard& card) {
    engine::GameObject& o = card.gameObject();
    card.Track(engine().tweens().MoveY(&o, o.transform().position().y - 100, 0.5f));
}

void BattleCanvas::DiscardACard(UISkillCard& _skillCard) {
    Lower(_skillCard);
    _skillCard.SetUsable(false);
}

void BattleCanvas::DisableDeck() {
    for (const auto& ref : playerHand)
        if (UISkillCard* card = ref.get()) {
            card->SetUsable(false);
            Lower(*card);
        }
}

void BattleCanvas::LowerDeck() {
    // The engine's pause would hold every later tween too (the post-battle flow's), so the
    // running ones are stopped where they are instead: hits, strikes and recoils included.
    engine().tweens().KillAll();
    for (const auto& ref : playerHand)
        if (UISkillCard* card = ref.get()) {
            Lower(*card);
            card->SetUsable(false);
        }
}

void BattleCanvas::Disappear() {
    if (battleCanvasAnimator)
        battleCanvasAnimator->SetTrigger("disappear");
}

std::string BattleCanvas::GetAppropriateEnding(int number) {
    switch (number) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

void BattleCanvas::AnnouncePlayerTurn() {
    const int turn = battleManager ? battleManager->turnCount : 0;
    if (turnAnnouncerText)
        turnAnnouncerText->text = "Player Turn";
    if (turnCountText) {
        turnCountText->text = "-" + std::to_string(turn) + GetAppropriateEnding(turn) + " turn-";
        turnCountText->gameObject().SetActive(true);
    }
    if (battleCanvasAnimator)
        battleCanvasAnimator->SetTrigger("announceTurn");
}

void BattleCanvas::AnnounceEnemyTurn() {
    if (turnAnnouncerText)
        turnAnnouncerText->text = "Enemy Turn";
    if (turnCountText)
        turnCountText->gameObject().SetActive(false);
    if (battleCanvasAnimator)
        battleCanvasAnimator->SetTrigger("announceTurn");
}

void BattleCanvas::Register(engine::Registry& r) {
    using C = BattleCanvas;
    r.Component<C>("BattleCanvas")
        .Field("battleManager", &C::battleManager)
        .Field("battleEffectsManager", &C::battleEffectsManager)
        .Field("turnAnnouncerText", &C::turnAnnouncerText)
        .Field("turnCountText", &C::turnCountText)
        .Field("playerHpBar", &C::playerHpBar)
        .Field("playerHpText", &C::playerHpText)
        .Field("playerBlock", &C::playerBlock)
        .Field("playerBlockAmountText", &C::playerBlockAmountText)
        .Field("enemyHpBar", &C::enemyHpBar)
        .Field("enemyHpText", &C::enemyHpText)
        .Field("enemyBlock", &C::enemyBlock)
        .Field("enemyBlockAmountText", &C::enemyBlockAmountText)
        .Field("drawPileCountText", &C::drawPileCountText)
        .Field("discardPileCountText", &C::discardPileCountText)
        .Field("endTurnButton", &C::endTurnButton)
        .Field("battleCanvasAnimator", &C::battleCanvasAnimator)
        .Field("discardPile", &C::discardPile)
        .Field("cardSlots", &C::cardSlots)
        .Field("spawnEffects", &C::spawnEffects)
        .Field("cardPool", &C::cardPool)
        .Field("cardDrawSFX", &C::cardDrawSFX)
        .Field("discardHandSFX", &C::discardHandSFX)
        .Method("Disappear", &C::Disappear)
        .Method("AnnounceEnemyTurn", &C::AnnounceEnemyTurn);
}
