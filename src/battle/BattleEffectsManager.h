#pragma once
// The battle's feedback beside the display: the claw mark on the side about to be struck,
// the impact with the skill's picture and a floating number when a hit lands, the hit or
// block sound, the camera shake, and the block field around a creature that has block.
#include "core/Turn.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Image;
class Registry;
class Text;
} // namespace engine
class Creature;

class BattleEffectsManager : public engine::Component {
  public:
    static void Register(engine::Registry& r);

    engine::Ref<engine::Canvas> battleCanvas; // impact effects are parented to it
    engine::TemplateRef impactEffectTemplate;
    engine::TemplateRef blockFieldTemplate;
    engine::Ref<engine::GameObject> enemyClaw; // also where impacts on the enemy appear
    engine::Ref<engine::Image> enemySkillIconImage;
    std::vector<engine::Ref<engine::Text>> enemyFlotingTexts;
    engine::Ref<engine::GameObject> enemyBlockField; // made on first use, then kept
    engine::Ref<engine::GameObject> playerClaw;
    engine::Ref<engine::Image> playerSkillIconImage;
    std::vector<engine::Ref<engine::Text>> playerFlotingTexts;
    engine::Ref<engine::GameObject> playerBlockField;
    std::deque<engine::Ref<engine::Text>> enemyFlotingTextPool;
    std::deque<engine::Ref<engine::Text>> playerFlotingTextPool;
    engine::AssetRef<engine::AudioClip> blockSFX;
    // Between numbers out on a side at once, in reference pixels: each next one stands this
    // much higher, and alternately this much left and right, so quick hits stay readable.
    engine::Vec2 numberStagger{60, 70};

    void OnStart() override;

    // `turn` is the attacker: the mark shows on the other side.
    void ActivateMark(Turn turn);
    // A hit landing: shake, sound (the block sound when the block takes it all), and the
    // impact, picture and number (the card's full amount) on the struck side.
    void OnImpact(int damage, int targetBlock, Turn turn, const std::string& skillIcon,
                  const engine::AssetRef<engine::AudioClip>& skillSFX);
    // Shows the side's block field (made at `position` the first time) and grows it to
    // enclose `origin`.
    void DeployBlockfield(Turn turn, engine::Vec3 position, Creature& origin);
    // Hides a shown field and shrinks it to nothing.
    void BreakBlockfieldIfExists(Turn turn);

  private:
    struct Side {
        engine::Ref<engine::GameObject>& claw;
        engine::Ref<engine::Image>& icon;
        std::vector<engine::Ref<engine::Text>>& texts;
        std::deque<engine::Ref<engine::Text>>& pool;
        engine::Ref<engine::GameObject>& blockField;
        engine::Vec2& numberHome;
    };
    // The struck side (for a block field: the side that has it).
    Side SideOf(Turn struck);
    void ImpactOn(Turn struck, int damage, const std::string& skillIcon);
    // The next free number of a side; with none free, one more like the side's first.
    engine::Text* TakeNumber(Side side);
    engine::Routine COR_DelayedReturn(engine::Ref<engine::Text> number, Turn struck);
    // Puts a number taken for a hit clear of those already out on its side.
    void Stagger(Side side, engine::Text& number);

    const engine::Wait _delayedReturnWait{1.0f};
    engine::Vec2 _enemyNumberHome{0, 0}; // where a side's first number is authored
    engine::Vec2 _playerNumberHome{0, 0};
    std::map<const engine::Text*, int> _numberPlaces; // a shown number's place in its stack
};
