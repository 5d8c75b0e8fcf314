/*
 * Shows the state of a battle and moves the card widgets of the player's hand. The widgets
 * circulate: OnCreate queues the pool in cardQue, CardDrawSequence takes them from the front into
 * playerHand, and COR_DiscardSequence queues them again after their flight. Both sequences are
 * coroutines that wait while the battle goes on, so _handsDiscarded tells a running draw that its
 * hand is gone. Bars, blocks and counts are read from the battle and its decks at each update
 * call. The pile list and the details panel are tracked by _listed and _detailsOf.
 */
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
#include <map>

namespace {

// Bar and text are independent, and either may be null. The maximum is set before the value, so
// SetValue works with the range the value belongs to.
void ShowHp(Creature& c, engine::Slider* bar, engine::Text* text) {
    const BattleStats& s = c.battleStats;
    if (bar) {
        bar->maxValue = static_cast<float>(s.MaxHp());
        bar->SetValue(static_cast<float>(s.CurrentHp()));
    }
    // A defeated side reads 0, not the overkill below it.
    if (text)
        text->text = std::to_string(std::max(0, s.CurrentHp())) + "/" + std::to_string(s.MaxHp());
}

const char* TypeLabel(SkillType type) {
    switch (type) {
    case SkillType::Attack:
        return "Attack";
    case SkillType::Block:
        return "Block";
    case SkillType::Skill:
        return "Skill";
    case SkillType::Buff:
        return "Buff";
    }
    // Reached only by a value that matches none of the cases; the card's details then begin with a
    // bare colon.
    return "";
}

// What the cards left in hand say once two were played.
const char* const kTurnLimit = "2 cards a turn";

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o)
        o->SetActive(shown);
}

// The badge is switched only when its state differs, so repeated updates leave it alone.
// BreakBlockfieldIfExists, though, is called on each update while the side has no block, not just
// when the block runs out.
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

// The pool's order is the order in which the widgets are first dealt.
void BattleCanvas::OnCreate() {
    for (const auto& card : cardPool)
        cardQue.push_back(card);
}

// Looked up at each use rather than kept. It is null without a battle, a player or a deck, so
// callers have to test it.
DeckManager* BattleCanvas::PlayerDeck() const {
    BattleManager* m = battleManager.get();
    return m && m->player ? m->player->deckManager.get() : nullptr;
}

// Without an audio manager the clip is skipped and the battle goes on silently.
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

// Without a deck both piles count as 0.
void BattleCanvas::UpdateCardCounts() {
    DeckManager* deck = PlayerDeck();
    _drawPileCount = deck ? static_cast<int>(deck->drawPile.size()) : 0;
    _discardPileCount = deck ? static_cast<int>(deck->discardPile.size()) : 0;
    if (drawPileCountText)
        drawPileCountText->text = std::to_string(_drawPileCount);
    if (discardPileCountText)
        discardPileCountText->text = std::to_string(_discardPileCount);
    // An open list is built anew as well, so it follows its pile while cards move.
    if (_listed != Pile::None)
        ShowPile(_listed);
}

std::string BattleCanvas::ListCards(const std::vector<std::shared_ptr<BaseSkill>>& cards,
                                    const DeckManager* origins) {
    // By name, then level: the list tells what a pile holds, never the order of the draw.
    std::map<std::pair<std::string, int>, int> kinds;
    for (const auto& card : cards) {
        if (!card)
            continue;
        const DeckManager::CardOrigin* origin = origins ? origins->OriginOf(card.get()) : nullptr;
        // A card of unknown origin counts as level -1: it forms a kind of its own, sorts ahead of
        // the levelled ones of that name and is listed without a level. Two cards of one name at
        // level 2 and one of unknown origin give two lines, the second ending in "Lv 2  x2".
        ++kinds[{card->skillName, origin ? origin->level : -1}];
    }
    if (kinds.empty())
        return "No cards";
    std::string list;
    for (const auto& [kind, count] : kinds) {
        if (!list.empty())
            list += "\n";
        list += kind.first;
        if (kind.second >= 0)
            list += "  Lv " + std::to_string(kind.second);
        if (count > 1)
            list += "  x" + std::to_string(count);
    }
    return list;
}

void BattleCanvas::ShowPile(Pile pile) {
    // Marks the list as open, so that UpdateCardCounts refreshes it.
    _listed = pile;
    const DeckManager* deck = PlayerDeck();
    // Gives the reference below something to bind to when there is no deck.
    static const std::vector<std::shared_ptr<BaseSkill>> none;
    const auto& cards = !deck ? none : pile == Pile::Draw ? deck->drawPile : deck->discardPile;
    const std::string count =
        std::to_string(cards.size()) + (cards.size() == 1 ? " card" : " cards");
    SetText(pileListTitle, pile == Pile::Draw ? "Draw pile: " + count + ", drawn in random order"
                                              : "Discard pile: " + count +
                                                    ", shuffled back when the draw pile is empty");
    SetText(pileListText, ListCards(cards, deck));
    Show(pileList, true);
}

void BattleCanvas::ShowDrawPile() {
    ShowPile(Pile::Draw);
}

void BattleCanvas::ShowDiscardPile() {
    ShowPile(Pile::Discard);
}

void BattleCanvas::ClosePileList() {
    // Must be cleared along with hiding the list: UpdateCardCounts calls ShowPile for a pile still
    // set here, which would open the list again.
    _listed = Pile::None;
    Show(pileList, false);
}

void BattleCanvas::ShowCardDetails(UISkillCard& card) {
    const BaseSkill* skill = card.skillThisCardRepresents.get();
    if (!skill)
        return;
    const DeckManager* deck = PlayerDeck();
    // Origins are found by the skill object itself, not by its name. Without one, the level and
    // the "From" line are left out.
    const DeckManager::CardOrigin* origin = deck ? deck->OriginOf(skill) : nullptr;
    std::string title = skill->skillName;
    if (origin)
        title += "  Lv " + std::to_string(origin->level);
    std::string text = std::string(TypeLabel(skill->skillType)) + ": " + skill->skillDescription;
    if (origin)
        text += "\nFrom " + origin->source;
    text += "\nLet go to keep it; tap it to play it.";
    SetText(cardDetailsTitle, title);
    SetText(cardDetailsText, text);
    Show(cardDetails, true);
    _detailsOf = &card;
}

// If another card has opened its details since, letting go of this one leaves them up.
void BattleCanvas::HideCardDetails(UISkillCard& card) {
    if (_detailsOf.get() == &card)
        CloseCardDetails();
}

void BattleCanvas::CloseCardDetails() {
    _detailsOf = nullptr;
    Show(cardDetails, false);
}

// Flips the state instead of setting it. The player's and the enemy's EndTurn each call it once,
// and the pair must stay even or the button ends up reversed.
void BattleCanvas::ToggleEndTurnButton() {
    if (endTurnButton)
        endTurnButton->interactable = !endTurnButton->interactable;
}

void BattleCanvas::DrawCardsVisually() {
    StartRoutine(CardDrawSequence());
}

// Deals the hand card by card: sound and effect at the slot, a wait, then a widget filled from the
// hand pile. Deck, slot and battle are looked up again after the wait, as they may have changed
// meanwhile. Each break ends the whole deal, not just the card at hand.
engine::Routine BattleCanvas::CardDrawSequence() {
    // Identifies this hand. DiscardHandVisually raises the counter, so a difference after the wait
    // means the hand was discarded, even if the next one already fills the hand pile.
    const unsigned hand = _handsDiscarded;
    for (std::size_t i = 0;; ++i) {
        DeckManager* deck = PlayerDeck();
        if (!deck || i >= deck->handPile.size())
            break;
        if (i >= cardSlots.size() || !cardSlots[i] || i >= spawnEffects.size()) {
            engine().log().Warning("BattleCanvas: no card slot or draw effect for card " +
                                   std::to_string(i + 1) + " of the hand");
            break;
        }
        const engine::Transform& slot = cardSlots[i]->transform();
        PlaySfx(cardDrawSFX);
        // A null entry is allowed and shows nothing; only a list that is too short ends the deal,
        // above.
        engine::Ref<engine::GameObject> effect = spawnEffects[i];
        if (effect) {
            effect->transform().SetPosition(slot.position() + engine::Vec3(0, 100, 0));
            effect->SetActive(true);
        }
        co_await _waitFor025;
        // Hidden before the checks that may break off, so that a cancelled deal does not leave its
        // effect showing.
        if (effect)
            effect->SetActive(false);
        // The turn may have ended during the wait (that hand is gone), or the battle.
        deck = PlayerDeck();
        if (hand != _handsDiscarded || !deck || i >= deck->handPile.size() || !cardSlots[i] ||
            !battleManager || battleManager->IsOver())
            break;
        UISkillCard* card = nullptr;
        // Null entries are dropped from the queue for good; the first live widget is taken.
        while (!card && !cardQue.empty()) {
            card = cardQue.front().get();
            cardQue.pop_front();
        }
        if (!card) {
            engine().log().Warning("BattleCanvas: no free card widget for card " +
                                   std::to_string(i + 1) + " of the hand");
            break;
        }
        engine::GameObject& o = card->gameObject();
        o.transform().SetPosition(cardSlots[i]->transform().position());
        o.transform().SetRotation(cardSlots[i]->transform().rotation());
        // Starts small; the Scale tween below brings it to full size.
        o.transform().localScale = engine::Vec3(0.66f);
        o.SetActive(true);
        // A widget that comes back from an earlier hand was made unusable by DiscardHandVisually
        // and may still bear a spent mark, so both are reset.
        card->SetUsable(true);
        card->MarkSpent("");
        const std::shared_ptr<BaseSkill>& skill = deck->handPile[i];
        card->SetTitle(skill->skillName);
        card->SetCardType(skill->skillType);
        card->SetDescription(skill->skillDescription);
        if (const DeckManager::CardOrigin* origin = deck->OriginOf(skill.get()))
            card->SetLevel(origin->level);
        card->SetOnSkillHandler(*battleManager);
        card->SetSkill(skill);
        // From here on the widget counts as part of the hand, and DiscardHandVisually is what
        // sends it back to the queue.
        playerHand.emplace_back(card);
        card->Track(engine().tweens().Scale(&o, engine::Vec3(1), 0.5f));
        // Two cards tapped before the hand was all shown: the rest arrives as DisableDeck
        // leaves a hand, so the limit holds however fast the taps come.
        if (battleManager->movesCount >= 2) {
            DiscardACard(*card);
            // After DiscardACard, which marks the card "Played"; this card was not played, so the
            // limit replaces that mark.
            card->MarkSpent(kTurnLimit);
        }
        UpdateCardCounts();
    }
}

void BattleCanvas::DiscardHandVisually() {
    // Locked first, so that a card on its way out cannot be played.
    for (const auto& card : playerHand)
        if (card)
            card->SetUsable(false);
    PlaySfx(discardHandSFX);
    CloseCardDetails();
    ++_handsDiscarded;
    // The leaving widgets are this hand's alone, whatever is drawn before they are back.
    StartRoutine(COR_DiscardSequence(std::move(playerHand)));
    // The widgets now belong to the routine started above; the next deal begins with an empty
    // hand.
    playerHand.clear();
}

// Takes the list by value, so the routine owns it across its wait. Through a reference to
// playerHand it would find the hand emptied, or the next one in it.
engine::Routine BattleCanvas::COR_DiscardSequence(std::vector<engine::Ref<UISkillCard>> leaving) {
    // Without a discard pile the cards fly to the origin.
    const engine::Vec3 target = discardPile ? discardPile->transform().position() : engine::Vec3(0);
    for (std::size_t i = 0; i < leaving.size(); ++i) {
        UISkillCard* card = leaving[i].get();
        if (!card)
            continue;
        // Later cards fly longer: the first two take 1.3, the third 1.6, the fourth 1.9, and from
        // the fifth on 2.0.
        const float flight = std::clamp(0.3f * static_cast<float>(i), 0.3f, 1.0f) + 1.0f;
        card->Track(engine().tweens().Move(&card->gameObject(), target, flight));
        card->Track(engine().tweens().Scale(&card->gameObject(), engine::Vec3(0), 1.0f));
    }
    co_await _waitFor1;
    for (const auto& ref : leaving)
        if (UISkillCard* card = ref.get()) {
            // The flight may still be running. It has to stop before the widget is queued, or it
            // would go on pulling it after a new deal has placed it.
            card->StopMotion();
            card->gameObject().SetActive(false);
            cardQue.push_back(ref);
        }
    // Counted after the wait, so the numbers are brought up to date once the cards have gone.
    UpdateCardCounts();
}

// The target is measured from where the card is now, so lowering one that already went down sends
// it lower still.
void BattleCanvas::Lower(UISkillCard& card) {
    engine::GameObject& o = card.gameObject();
    card.Track(engine().tweens().MoveY(&o, o.transform().position().y - 100, 0.5f));
}

// Changes the widget only: the card stays in playerHand and leaves with the others in
// DiscardHandVisually.
void BattleCanvas::DiscardACard(UISkillCard& _skillCard) {
    Lower(_skillCard);
    _skillCard.SetUsable(false);
    _skillCard.MarkSpent("Played");
}

void BattleCanvas::DisableDeck() {
    for (const auto& ref : playerHand)
        if (UISkillCard* card = ref.get()) {
            card->SetUsable(false);
            Lower(*card);
            // Cards already played keep their "Played" mark; only the rest of the hand tells of
            // the limit.
            if (!card->Spent())
                card->MarkSpent(kTurnLimit);
        }
}

void BattleCanvas::LowerDeck() {
    // Every running tween stops where it is (hits, strikes and recoils included) and never
    // goes on; killed rather than held, so the sequence of the winning hit takes no further
    // step in this frame and none lingers until the scene ends.
    engine().tweens().KillAll();
    CloseCardDetails();
    ClosePileList();
    for (const auto& ref : playerHand)
        if (UISkillCard* card = ref.get()) {
            // Started after KillAll, which would otherwise have stopped these moves too.
            Lower(*card);
            card->SetUsable(false);
        }
}

void BattleCanvas::ShowPiles(bool shown) {
    if (discardPile)
        discardPile->gameObject().SetActive(shown);
    // The draw pile is the object that holds its count.
    if (drawPileCountText)
        if (engine::GameObject* pile = drawPileCountText->transform().parent())
            pile->SetActive(shown);
}

void BattleCanvas::Disappear() {
    if (battleCanvasAnimator)
        battleCanvasAnimator->SetTrigger("disappear");
    Show(winBanner, false);
}

void BattleCanvas::AnnounceWin() {
    // The banner takes the announcer's place; the next screen is the loot.
    if (turnAnnouncerText)
        turnAnnouncerText->text.clear();
    if (turnCountText)
        turnCountText->gameObject().SetActive(false);
    Show(winBanner, true);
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
    // Without a battle the turn reads as 0.
    const int turn = battleManager ? battleManager->turnCount : 0;
    if (turnAnnouncerText)
        turnAnnouncerText->text = "Player Turn";
    if (turnCountText) {
        turnCountText->text = "-" + std::to_string(turn) + GetAppropriateEnding(turn) + " turn-";
        // Switched on again because AnnounceEnemyTurn hides it.
        turnCountText->gameObject().SetActive(true);
    }
    // Triggered after the texts are set, so the animation begins with the new words.
    if (battleCanvasAnimator)
        battleCanvasAnimator->SetTrigger("announceTurn");
}

// Shares its trigger with AnnouncePlayerTurn; only the words differ, and the turn count is hidden.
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
    // The names are plain strings: renaming a member in C++ does not change the name it is
    // registered under.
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
        .Field("pileList", &C::pileList)
        .Field("pileListTitle", &C::pileListTitle)
        .Field("pileListText", &C::pileListText)
        .Field("cardDetails", &C::cardDetails)
        .Field("cardDetailsTitle", &C::cardDetailsTitle)
        .Field("cardDetailsText", &C::cardDetailsText)
        .Field("winBanner", &C::winBanner)
        .Method("Disappear", &C::Disappear)
        .Method("AnnounceEnemyTurn", &C::AnnounceEnemyTurn)
        .Method("ShowDrawPile", &C::ShowDrawPile)
        .Method("ShowDiscardPile", &C::ShowDiscardPile)
        .Method("ClosePileList", &C::ClosePileList);
}
