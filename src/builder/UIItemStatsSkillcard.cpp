/*
 * Writes a skill's name into the slot's label, if one is set; showing and hiding the slot is left
 * to UIItemStats.
 */
#include "builder/UIItemStatsSkillcard.h"

#include "engine/Registry.h"
#include "engine/ui/Text.h"

void UIItemStatsSkillcard::SetSkillName(const std::string& text) {
    if (skillNameTxt)
        skillNameTxt->text = text;
}

void UIItemStatsSkillcard::Register(engine::Registry& r) {
    r.Component<UIItemStatsSkillcard>("UIItemStatsSkillcard")
        .Field("skillNameTxt", &UIItemStatsSkillcard::skillNameTxt);
}
