#pragma once
// The battle display: HP bars and numbers, block badges, pile counts, End Turn, the turn
// announcement and the player's hand of card widgets, with the lists of the piles, a held
// card's details and the win banner. It decides nothing about the battle; the states and the
// skills call it to show what happened.
#include "engine/Audio.h"
#include "engine/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class Registry;
class Slider;
class Text;
class UiRect;
} // namespace engine
class BaseSkill;
class BattleEffectsManager;
class BattleManager;
class Creature;
class DeckManager;
class UISkillCard;

class BattleCanvas : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<BattleManager> battleManager;
    engine::Ref<BattleEffectsManager> battleEffectsManager;
    engine::Ref<engine::Text> turnAnnouncerText;
    engine::Ref<engine::Text> turnCountText;
    engine::Ref<engine::Slider> playerHpBar;
    engine::Ref<engine::Text> playerHpText;
    engine::Ref<engine::GameObject> playerBlock;
    engine::Ref<engine::Text> playerBlockAmountText;
    engine::Ref<engine::Slider> enemyHpBar;
    engine::Ref<engine::Text> enemyHpText;
    engine::Ref<engine::GameObject> enemyBlock;
    engine::Ref<engine::Text> enemyBlockAmountText;
    engine::Ref<engine::Text> drawPileCountText;
    engine::Ref<engine::Text> discardPileCountText;
    engine::Ref<engine::Button> endTurnButton;
    engine::Ref<engine::Animator> battleCanvasAnimator;
    engine::Ref<engine::UiRect> discardPile;
    std::vector<engine::Ref<engine::UiRect>> cardSlots;
    std::vector<engine::Ref<engine::GameObject>> spawnEffects;
    std::vector<engine::Ref<UISkillCard>> cardPool;
    engine::AssetRef<engine::AudioClip> cardDrawSFX;
    engine::AssetRef<engine::AudioClip> discardHandSFX;
    engine::Ref<engine::GameObject> pileList; // the cards of a pile, shown on a tap on it
    engine::Ref<engine::Text> pileListTitle;
    engine::Ref<engine::Text> pileListText;
    engine::Ref<engine::GameObject> cardDetails; // a held card's full text and source
    engine::Ref<engine::Text> cardDetailsTitle;
    engine::Ref<engine::Text> cardDetailsText;
    engine::Ref<engine::GameObject> winBanner;
    std::vector<engine::Ref<UISkillCard>> playerHand; // the shown hand, in hand order
    std::deque<engine::Ref<UISkillCard>> cardQue;     // free widgets

    void OnCreate() override;

    void UpdateHpBars();
    void UpdateBlocks();
    void UpdateCardCounts();
    void ToggleEndTurnButton();
    // Shows the drawn hand card by card, 0.25 s apart.
    engine::Routine CardDrawSequence();
    void DrawCardsVisually();
    // The hand stops taking taps and flies to the discard pile; 1 s later its widgets are
    // back in the pool.
    void DiscardHandVisually();
    void DiscardACard(UISkillCard& _skillCard);
    void DisableDeck();
    // The battle is won: every running tween stops and the hand goes down, unusable.
    void LowerDeck();
    void Disappear();
    void AnnouncePlayerTurn();
    void AnnounceEnemyTurn();
    // "st", "nd", "rd" for 1, 2, 3; "th" for every other count.
    static std::string GetAppropriateEnding(int number);
    // The battle is won: the banner shows until the display leaves.
    void AnnounceWin();

    // Shows or hides the draw and discard piles (a room without a battle has none).
    void ShowPiles(bool shown);
    // The list of the player's draw or discard pile, kept up to date while it shows.
    void ShowDrawPile();
    void ShowDiscardPile();
    void ClosePileList();
    // One line a kind of card, by name and level: "Strike  Lv 2  x3"; "No cards" for none.
    static std::string ListCards(const std::vector<std::shared_ptr<BaseSkill>>& cards,
                                 const DeckManager* origins);

    void ShowCardDetails(UISkillCard& card);
    // Closes the details when they are this card's.
    void HideCardDetails(UISkillCard& card);

  private:
    enum class Pile { None, Draw, Discard };
    DeckManager* PlayerDeck() const;
    void ShowPile(Pile pile);
    void CloseCardDetails();
    engine::Routine COR_DiscardSequence(std::vector<engine::Ref<UISkillCard>> leaving);
    void Lower(UISkillCard& card);
    void PlaySfx(const engine::AssetRef<engine::AudioClip>& clip);

    const engine::Wait _waitFor025{0.25f};
    const engine::Wait _waitFor1{1.0f};
    int _drawPileCount = 0;
    int _discardPileCount = 0;
    unsigned _handsDiscarded = 0; // a draw sequence stops once its hand was discarded
    Pile _listed = Pile::None;
    engine::Ref<UISkillCard> _detailsOf;
};
