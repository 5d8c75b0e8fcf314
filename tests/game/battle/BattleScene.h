#pragma once
// The prologue scene of the content with the boot scene's root, its catalogue and creature
// template taken from the content, driven by taps on the screen. Authored: the scene sets up
// its own battle against the prologue's enemy, as the first room of the prologue campaign,
// with the ready-made creature of a first start.
// InCode: the scene's room set-up is switched off, the outcome goes to a counter, and a test
// makes both creatures with the decks it needs (one part each, for the HP), so every hand is
// known.
#include "game/support/BootScene.h"

#include "battle/BSLost.h"
#include "battle/BSWon.h"
#include "battle/BattleCanvas.h"
#include "battle/BattleEffectsManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleOutcomeHandler.h"
#include "battle/BattleTutorial.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "battle/IntentionSign.h"
#include "battle/UISkillCard.h"
#include "campaign/Campaign.h"
#include "campaign/RoomSetupController.h"
#include "core/InitialSaveData.h"
#include "creature/BodyPart.h"
#include "creature/Creature.h"
#include "engine/Audio.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "items/AttackSkill.h"
#include "items/BiteSkill.h"
#include "items/BlockSkill.h"
#include "items/ClawSkill.h"
#include "items/ItemDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The content's documents, loaded once per test program.
struct BattleContent {
    engine::Registry registry;
    std::unique_ptr<engine::Content> content;
    engine::SceneBuilder prologue;
    engine::TemplateRef creature;
    engine::AssetRef<ItemDatabase> database;
    engine::AssetRef<Campaign> prologueCampaign;
    engine::AssetRef<InitialSaveData> firstStart;

    BattleContent() {
        engine::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        content = std::make_unique<engine::Content>(registry, CHIMERA_CONTENT_DIR);
        prologue = content->LoadScene("scenes/prologue.json");
        creature = content->LoadTemplate("templates/creature.json");
        database = content->LoadAsset<ItemDatabase>("items/database.json");
        prologueCampaign = content->LoadAsset<Campaign>("campaigns/prologue.json");
        firstStart = content->LoadAsset<InitialSaveData>("save/initial.json");
    }
    static BattleContent& Get() {
        static BattleContent c;
        return c;
    }
};

// A card of a kind, built with 0 upgrades: its amount is `amount`.
template <class T>
std::shared_ptr<T> Card(int amount, int strikes = 0, SkillType type = SkillType::Attack) {
    auto s = std::make_shared<T>();
    s->skillType = std::is_same_v<T, BlockSkill> ? SkillType::Block : type;
    s->skillName = std::is_same_v<T, BlockSkill> ? "Guard" : "Hit";
    s->baseDamage = amount;
    s->_repeatXTimes = strikes;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "skill-sound";
    if constexpr (std::is_same_v<T, BlockSkill>)
        s->skillSFX = clip;
    else {
        s->skillSFX = clip;
        s->skillIcon = "icons/test";
    }
    return s;
}
using Cards = std::vector<engine::AssetRef<BaseSkill>>;
inline Cards Times(int n, const engine::AssetRef<BaseSkill>& card) {
    return Cards(static_cast<std::size_t>(n), card);
}

// Counts and logs the outcomes of a battle on their way to the scene's post-battle controller.
class OutcomeCounter : public BattleOutcomeHandler {
  public:
    engine::Ref<BattleOutcomeHandler> next;
    int outcomes = 0;
    std::string last;
    void OnBattleWon() override {
        Report("won");
        next->OnBattleWon();
    }
    void OnBattleLost() override {
        Report("lost");
        next->OnBattleLost();
    }

  private:
    void Report(const char* outcome) {
        ++outcomes;
        last = outcome;
        engine().log().Log(std::string("Battle ") + outcome);
    }
};

struct BattleScene : BootScene {
    enum class Setup { Authored, InCode };
    static constexpr int kScene = 2;

    BattleScene(Setup setup = Setup::InCode, bool tutorialCompleted = true) {
        BattleContent& c = BattleContent::Get();
        creatureTemplate = c.creature;
        *items = *c.database;
        // an authored battle starts with the shipped first start's HP
        initial->maxHp = setup == Setup::Authored ? c.firstStart->maxHp : 100;
        initial->battleTutorialCompleted = tutorialCompleted;
        if (setup == Setup::Authored)
            initial->creature = c.firstStart->creature; // a first start's ready-made creature
        engine::SceneBuilder prologue = c.prologue;
        h.engine().RegisterScene(kScene, [prologue, setup](engine::Engine& e) {
            prologue(e);
            if (setup == Setup::InCode) {
                engine::GameObject* battle = e.Find("Battle");
                battle->GetComponent<RoomSetupController>()->enabled = false;
                auto* counter = battle->AddComponent<OutcomeCounter>();
                BattleManager* manager = battle->GetComponent<BattleManager>();
                counter->next = manager->roomPostBattleController;
                manager->roomPostBattleController = counter;
            }
        });
        Boot();
        CampaignManager& run = *GameManager::Instance->CampaignManager;
        run.activeCampaign = c.prologueCampaign;
        run.currentPathway = c.prologueCampaign->entryPath;
        run.roomIndex = 0;
        run.SetPlayerCampaignHp(initial->maxHp);
        h.engine().LoadSceneNow(kScene);
        h.Step();
    }

    engine::Engine& e() { return h.engine(); }
    BattleManager& battle() { return *e().Find("Battle")->GetComponent<BattleManager>(); }
    BattleCanvas& canvas() { return *battle().battleCanvas; }
    BattleEffectsManager& effects() { return *canvas().battleEffectsManager; }
    OutcomeCounter& end() { return *e().Find("Battle")->GetComponent<OutcomeCounter>(); }
    IntentionSign& sign() { return *e().Find("Intention Sign")->GetComponent<IntentionSign>(); }
    Creature& player() { return *battle().player; }
    Creature& enemy() { return *battle().enemy; }

    // A creature facing along +z (the player) or -z (the enemy) with one part of `health`.
    Creature& Make(const std::string& name, DeckOwnerType owner, const Cards& cards, int health,
                   engine::Vec3 at) {
        auto* o = e().CreateObject(name);
        o->transform().SetPosition(at);
        if (owner == DeckOwnerType::Enemy)
            o->transform().SetRotation(engine::Euler(0, -180, 0));
        auto* creature = o->AddComponent<Creature>();
        auto* deck = o->AddComponent<DeckManager>();
        deck->deckOwnerType = owner;
        auto list = std::make_shared<DefaultDeck>();
        list->cards = cards;
        deck->defaultDeck = list;
        auto blueprint = std::make_shared<ItemBlueprint>();
        blueprint->_baseStats._baseHealth = health;
        auto* part = e().CreateObject(name + " Part", o)->AddComponent<BodyPart>();
        part->SetItem(std::make_shared<Item>(blueprint));
        creature->AddBodyPart(part);
        if (owner == DeckOwnerType::Enemy)
            o->AddComponent<EnemyAI>()->intentionSign = &sign();
        return *creature;
    }

    // Both creatures, then the battle; the first hand shows within about a second.
    void Fight(const Cards& playerCards, int playerHp, const Cards& enemyCards, int enemyHp,
               bool waitForHand = true) {
        Creature& p = Make("Player", DeckOwnerType::Player, playerCards, 1, {0, 1.5f, -1.6f});
        p.battleStats.SetMaxHp(playerHp);
        p.battleStats.SetCurrentHp(playerHp);
        Creature& en = Make("Enemy", DeckOwnerType::Enemy, enemyCards, enemyHp, {0, 1.5f, 1.6f});
        BattleManager& b = battle();
        b.player = &p;
        b.enemy = &en;
        b.enemyAI = en.gameObject().GetComponent<EnemyAI>();
        b.StartBattle();
        if (waitForHand)
            ShowHand();
    }

    // Steps until the whole drawn hand is on screen.
    void ShowHand() {
        for (int i = 0;
             i < 120 && canvas().playerHand.size() < player().deckManager->handPile.size(); ++i)
            h.Step();
        h.Step();
    }

    static engine::Vec2 At(engine::GameObject& o) {
        const engine::Vec3 p = o.transform().position();
        return {p.x, p.y};
    }
    // A tap on the card shown in hand position i (where it stands now).
    void TapCard(std::size_t i) { h.Tap(At(canvas().playerHand.at(i)->gameObject())); }
    void TapEndTurn() { h.Tap(At(canvas().endTurnButton->gameObject())); }
    // Steps one frame at a time until `done`, at most `seconds`; the time it took.
    template <class F> double Until(F done, double seconds) {
        const double start = h.time();
        while (!done() && h.time() - start < seconds)
            h.Step();
        return h.time() - start;
    }
    int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : h.log())
            n += l.find(line) != std::string::npos;
        return n;
    }
};
