// The shipped deck sources as a battle start reads them: every skill an item brings and every
// default deck's card can be copied and built (a heal skill in any of them would throw at
// the battle's start), and every skill has a sound and, when it strikes, a picture of its own.
#include "battle/DefaultDeck.h"
#include "engine/Audio.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include "items/AttackSkill.h"
#include "items/BiteSkill.h"
#include "items/BlockSkill.h"
#include "items/ClawSkill.h"
#include "items/ItemDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

struct GameRegistry : engine::Registry {
    GameRegistry() {
        engine::RegisterEngineTypes(*this);
        RegisterGameTypes(*this);
    }
};

TEST(ShippedDecks, EveryCardOfEveryDeckSourceIsBuiltWithASoundAndAPictureOfItsOwn) {
    GameRegistry registry;
    engine::Content content(registry, CHIMERA_CONTENT_DIR);
    std::map<std::string, engine::AssetRef<BaseSkill>> skills; // by document
    for (const auto& item : content.LoadAsset<ItemDatabase>("items/database.json")->Items())
        for (const auto& skill : item->Skills())
            skills[skill->path] = skill;
    for (const char* deck : {"decks/player.json", "decks/enemy.json"})
        for (const auto& card : content.LoadAsset<DefaultDeck>(deck)->cards)
            skills[card->path] = card;
    std::map<std::string, std::string> sounds, pictures; // to the skill that has it
    for (const auto& [path, skill] : skills) {
        SCOPED_TRACE(path);
        std::shared_ptr<BaseSkill> copy;
        ASSERT_NO_THROW(copy = skill->Clone());
        copy->Build(1);
        EXPECT_FALSE(copy->skillDescription.empty());
        std::string sound, picture;
        if (const auto* a = dynamic_cast<const AttackSkill*>(skill.get()))
            sound = a->skillSFX->path, picture = a->skillIcon;
        else if (const auto* b = dynamic_cast<const BiteSkill*>(skill.get()))
            sound = b->skillSFX->path, picture = b->skillIcon;
        else if (const auto* c = dynamic_cast<const ClawSkill*>(skill.get()))
            sound = c->skillSFX->path, picture = c->skillIcon;
        else if (const auto* k = dynamic_cast<const BlockSkill*>(skill.get()))
            sound = k->skillSFX->path;
        ASSERT_FALSE(sound.empty()) << "a kind of skill a battle plays";
        EXPECT_TRUE(sounds.emplace(sound, path).second) << sound << " also of " << sounds[sound];
        if (!picture.empty()) {
            EXPECT_TRUE(pictures.emplace(picture, path).second)
                << picture << " also of " << pictures[picture];
        }
    }
}

} // namespace
