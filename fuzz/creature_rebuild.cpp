// Feeds a fuzzed save file to the game booted headless from the shipped content: the boot
// scene loads it, the builder scene rebuilds the creature on its platform and lists the
// inventory, the creature is rebuilt once more as a battle does, its maximum HP worked out and
// its cards built and drawn, and the builder saves as its Save button does. The game may log
// what it cannot rebuild; anything escaping, or any sanitizer finding, is a fault.
//
// An input is a save file, or a save as the canonical JSON of `chimera save pack`, which is
// mutated value by value so that it still reads and its indices, counts and ids get fuzzed;
// it is written as the save file. Bytes that do not decode are the nrbf_reader target's to
// fuzz, and are skipped.
#include "JsonMutator.h"
#include "battle/DeckManager.h"
#include "builder/Builder.h"
#include "core/GameManager.h"
#include "core/Hub.h"
#include "core/PersistentData.h"
#include "creature/Creature.h"
#include "creature/CreatureSerializer.h"
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/PersistentStore.h"
#include "engine/Registry.h"
#include "game/GameTypes.h"
#include "nrbf/FormatError.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kBuilderScene = 5;
constexpr int kFrames = 3;
constexpr int kHand = 5;

struct Setting {
    engine::Registry registry;
    std::unique_ptr<engine::Content> content;
    fs::path data;

    Setting() {
        engine::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        content = std::make_unique<engine::Content>(registry, CHIMERA_CONTENT_DIR);
        data = fs::temp_directory_path() / ("chimera-fuzz-saves-" + std::to_string(getpid()));
        engine::PersistentStore::SetFolder(data);
    }
};

Setting& TheSetting() {
    static Setting* s = [] {
        auto* made = new Setting;
        std::atexit([] { fs::remove_all(TheSetting().data); });
        return made;
    }();
    return *s;
}

// The save file the input stands for, or nothing.
std::optional<std::vector<std::uint8_t>> SaveFile(std::span<const std::uint8_t> input) {
    try {
        if (!input.empty() && input[0] == '{')
            return SaveGraph::Encode(SaveJson::Parse(
                std::string_view(reinterpret_cast<const char*>(input.data()), input.size())));
        if (SaveGraph::Decode(input))
            return std::vector<std::uint8_t>(input.begin(), input.end());
    } catch (const nrbf::FormatError&) {
    } catch (const SaveGraphError&) {
    } catch (const SaveJsonError&) {
    }
    return std::nullopt;
}

void Play(engine::Engine& e) {
    for (int i = 0; i < kFrames; ++i)
        e.Step(engine::Engine::kFixedFrame);
}

// As a battle room sets up the player: a fresh creature from the record, its HP and its hand.
void Fight(CreatureSerializer& serializer) {
    Creature* creature = serializer.GetCreature();
    if (!creature)
        return;
    creature->CalculateMaxHp();
    if (auto* deck = creature->gameObject().GetComponent<DeckManager>()) {
        deck->CalculateCreatureDeck();
        deck->InitPlayDecks();
        deck->DrawCards(kHand);
    }
}

} // namespace

// JSON saves are mutated value by value, save files byte by byte.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    if (size == 0 || data[0] != '{')
        return LLVMFuzzerMutate(data, size, maxSize);
    return JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setting& s = TheSetting();
    const std::optional<std::vector<std::uint8_t>> save = SaveFile({data, size});
    if (!save)
        return 0;
    fs::remove_all(s.data);
    fs::create_directories(s.data);
    std::ofstream(s.data / "chimera.sav", std::ios::binary)
        .write(reinterpret_cast<const char*>(save->data()),
               static_cast<std::streamsize>(save->size()));
    {
        engine::Engine e;
        s.content->RegisterScenes(e);
        e.LoadSceneNow(0);
        Play(e);
        e.LoadSceneNow(kBuilderScene);
        Play(e);
        if (auto* serializer = GameManager::Service(&GameManager::CreatureSerializer))
            Fight(*serializer);
        Play(e);
        // The player's Save, as the builder's button calls it.
        if (Builder* builder = Hub::Slot(&Hub::Builder)) {
            builder->SaveCreature();
            Play(e);
        }
    }
    GameManager::Instance = nullptr;
    return 0;
}
