#pragma once
// The edited creature at a glance: its maximum HP as a battle would start it, and the cards
// its parts add to the deck, by name with a count for repeats, in the order of its parts.
#include "engine/Component.h"

#include <string>

namespace engine {
class Registry;
class Text;
} // namespace engine

class Builder;
class Creature;

class UICreatureSummary : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<Builder> builder;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> cardsText;

    void OnUpdate() override;

    static std::string HpLine(Creature& creature);
    static std::string CardsLine(const Creature& creature);
};
