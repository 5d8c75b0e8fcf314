/*
 * Turns presses on one card widget into either a played card or a details view, and writes the
 * card's texts, colour and state into the widgets it holds. OnUpdate times each press and raises
 * _showingDetails once it has lasted long enough; the click listener added in OnCreate calls
 * UseCard only while that flag is down. UseCard hands the skill to the battle manager, discards
 * the card and then counts the move. Without _battleManager neither a tap nor a hold has any
 * effect.
 */
#include "battle/UISkillCard.h"

#include "battle/BattleCanvas.h"
#include "battle/BattleManager.h"
#include "battle/BattleTutorial.h"
#include "core/Hub.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "items/BaseSkill.h"

namespace {
// Null stands both for a scene without a tutorial and for one that is not running, so callers need
// a single test.
BattleTutorial* ActiveTutorial() {
    BattleTutorial* tutorial = Hub::Slot(&Hub::BattleTutorial);
    return tutorial && tutorial->isTutorialActive ? tutorial : nullptr;
}
} // namespace

void UISkillCard::OnCreate() {
    skillCard = gameObject().GetComponent<engine::Button>();
    if (skillCard) {
        // The listener tests this Ref before touching the widget; a captured raw pointer could not
        // tell that the widget is gone.
        engine::Ref<UISkillCard> self(this);
        skillCard->onClick.AddListener([self] {
            // The end of a hold only closes the details (in the widget's next update).
            if (self && !self->_showingDetails)
                self->UseCard();
        });
    }
}

void UISkillCard::OnUpdate() {
    BattleCanvas* canvas = _battleManager ? _battleManager->battleCanvas.get() : nullptr;
    // Usable() also proves that skillCard is set, so it must stay to the left of the dereference.
    // A card made unusable during a press counts as released.
    const bool pressed = Usable() && engine().ui().IsPressed(*skillCard);
    if (!pressed) {
        if (_showingDetails && canvas)
            canvas->HideCardDetails(*this);
        // The flag has to outlast the click that ends a hold: cleared before the listener runs, it
        // would let that click play the card.
        _showingDetails = false;
        _pressedFor = 0;
        return;
    }
    _pressedFor += engine().clock().deltaTime;
    // The flag makes this happen once per hold. With frames of 0.15 s the sums are 0.15, 0.30 and
    // 0.45, so the details open on the third. Without a canvas the flag stays down and a long
    // press still plays the card.
    if (!_showingDetails && _pressedFor >= kHoldSeconds && canvas) {
        _showingDetails = true;
        canvas->ShowCardDetails(*this);
    }
}

void UISkillCard::SetLevel(int upgradeLevel) {
    if (level)
        level->text = "Lv " + std::to_string(upgradeLevel);
}

void UISkillCard::SetTitle(const std::string& _txt) {
    if (title)
        title->text = _txt;
}

void UISkillCard::SetDescription(const std::string& _txt) {
    if (description)
        description->text = _txt;
}

void UISkillCard::SetCardType(SkillType _type) {
    const char* label = nullptr;
    switch (_type) {
    case SkillType::Attack:
        label = "-Attack-";
        break;
    case SkillType::Block:
        label = "-Block-";
        break;
    case SkillType::Skill:
        label = "-Skill-";
        break;
    case SkillType::Buff:
        label = "-Buff-";
        break;
    }
    // A value outside the four cases changes neither label nor outline, so the two keep matching.
    if (!label)
        return;
    if (cardType)
        cardType->text = label;
    SetCardColor(_type);
}

void UISkillCard::SetCardColor(SkillType skillType) {
    if (!_uiOutline)
        return;
    switch (skillType) {
    case SkillType::Attack:
        _uiOutline->effectColor = engine::Rgba8(255, 138, 138, 255);
        break;
    case SkillType::Block:
    case SkillType::Skill:
    case SkillType::Buff:
        _uiOutline->effectColor = engine::Rgba8(71, 229, 255, 255);
        break;
    }
}

void UISkillCard::SetOnSkillHandler(BattleManager& _b) {
    _battleManager = &_b;
}

void UISkillCard::SetSkill(std::shared_ptr<BaseSkill> _skillThisCardRepresents) {
    skillThisCardRepresents = std::move(_skillThisCardRepresents);
}

bool UISkillCard::Usable() const {
    return skillCard && skillCard->interactable;
}

void UISkillCard::SetUsable(bool usable) {
    if (skillCard)
        skillCard->interactable = usable;
    // A spent card no longer stands between the finger and the room: a won battle leaves
    // the lowered hand over the spot where a boss's loot bag comes to rest.
    for (engine::UiElement* e :
         {static_cast<engine::UiElement*>(skillCard.get()),
          static_cast<engine::UiElement*>(gameObject().GetComponent<engine::Image>())})
        if (e)
            e->raycastTarget = usable;
}

// Only the mark and its text change here; whether the card takes taps is set apart, by SetUsable.
// Spent() reads the mark back, so a widget without spentMark never counts as spent.
void UISkillCard::MarkSpent(const std::string& why) {
    if (spentText)
        spentText->text = why;
    if (spentMark)
        spentMark->SetActive(!why.empty());
}

bool UISkillCard::Spent() const {
    return spentMark && spentMark->activeSelf();
}

void UISkillCard::StopMotion() {
    // Killed before the list is cleared, since clearing drops the handles needed to stop the
    // tweens.
    for (engine::Tween& t : _motion)
        t.Kill();
    _motion.clear();
}

void UISkillCard::UseCard() {
    BattleManager* m = _battleManager.get();
    if (!m)
        return;
    m->OnSkillUse(skillThisCardRepresents);
    BattleCanvas* canvas = m->battleCanvas.get();
    if (canvas)
        canvas->DiscardACard(*this);
    // Reported for each card played, so on the second card this comes before stage three.
    if (BattleTutorial* tutorial = ActiveTutorial())
        tutorial->StageOneCompleted();
    m->movesCount += 1;
    // The count was raised just above, so going from 1 to 2 is the second card. The test is for
    // equality: a count of 3 would not disable the deck again.
    if (m->movesCount == 2) {
        if (canvas)
            canvas->DisableDeck();
        // Looked up again, so that a tutorial which ended in between gets no call.
        if (BattleTutorial* tutorial = ActiveTutorial())
            tutorial->StageThreeCompleted();
    }
}

void UISkillCard::Register(engine::Registry& r) {
    r.Component<UISkillCard>("UISkillCard")
        .Field("title", &UISkillCard::title)
        .Field("cardType", &UISkillCard::cardType)
        .Field("description", &UISkillCard::description)
        .Field("skillCard", &UISkillCard::skillCard)
        .Field("_uiOutline", &UISkillCard::_uiOutline)
        .Field("level", &UISkillCard::level)
        .Field("spentMark", &UISkillCard::spentMark)
        .Field("spentText", &UISkillCard::spentText)
        .Method("UseCard", &UISkillCard::UseCard);
}
