/*
 * Rebuilds two lines of text every frame from the creature the builder is editing, so placed and
 * removed parts show without any event or stored state. Without a builder or creature the texts
 * keep what they last showed.
 */
#include "builder/UICreatureSummary.h"

#include "builder/Builder.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"
#include "items/BaseSkill.h"
#include "items/Item.h"

#include <utility>
#include <vector>

std::string UICreatureSummary::HpLine(Creature& creature) {
    // Tested first, so the maximum HP is never calculated for a creature without parts.
    if (!creature.HasBodyParts())
        return "Creature HP: place a body first";
    return "Creature HP " + std::to_string(creature.CalculateMaxHp());
}

std::string UICreatureSummary::CardsLine(const Creature& creature) {
    std::vector<std::pair<std::string, int>> cards; // name, copies; in first-seen order
    for (const auto& ref : creature.bodyParts) {
        const BodyPart* part = ref.get();
        // Empty references and parts that hold no item add no cards.
        if (!part || !part->Item())
            continue;
        for (const auto& skill : part->Item()->Skills()) {
            if (!skill)
                continue;
            // Cards are matched by name, so equal names from different parts share one entry. The
            // linear search keeps first-seen order, which a sorted map would lose: Bite, Claw,
            // Bite becomes "Bite x2, Claw".
            auto same = cards.begin();
            while (same != cards.end() && same->first != skill->skillName)
                ++same;
            if (same == cards.end())
                cards.emplace_back(skill->skillName, 1);
            else
                ++same->second;
        }
    }
    if (cards.empty())
        return "Cards from parts: none yet";
    std::string line = "Cards from parts: ";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i)
            line += ", ";
        line += cards[i].first;
        if (cards[i].second > 1)
            line += " x" + std::to_string(cards[i].second);
    }
    return line;
}

void UICreatureSummary::OnUpdate() {
    Creature* creature = builder ? builder->creature.get() : nullptr;
    if (!creature)
        return;
    // Each text is optional and checked by itself; a missing one does not stop the other.
    if (engine::Text* t = hpText.get())
        t->text = HpLine(*creature);
    if (engine::Text* t = cardsText.get())
        t->text = CardsLine(*creature);
}

void UICreatureSummary::Register(engine::Registry& r) {
    r.Component<UICreatureSummary>("UICreatureSummary")
        .Field("builder", &UICreatureSummary::builder)
        .Field("hpText", &UICreatureSummary::hpText)
        .Field("cardsText", &UICreatureSummary::cardsText);
}
