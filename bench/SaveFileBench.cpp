// The save file in both directions on a large graph: 10,000 inventory items, a creature of
// 200 parts, 1,000 bosses slain. bench/nrbf_vs_peer.sh sets these figures beside the
// runtime's own serializer on the same graph.
#include "save/SaveGraph.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the graph from loop indices alone, so the write and read benchmarks work on equal data.
GameData LargeSave() {
    GameData d;
    d.TotalTimePlayed = TimeSpan(987654321012);
    d.finishedPrologue = d.battleTutorialCompleted = true;
    d.mapTutorialCompleted = d.builderTutorialCompleted = true;
    // Items of one blueprint share its id string, as in the game.
    std::vector<std::string> blueprints, parts;
    for (int i = 0; i < 50; ++i)
        blueprints.push_back("item_" + std::to_string(i));
    for (int i = 0; i < 20; ++i)
        parts.push_back("part_" + std::to_string(i));
    d.serializedCreature = std::make_shared<SerializedCreature>();
    // The code below writes straight through the creature's nested pointers, so it relies on a new
    // SerializedCreature already holding its lists and heart point.
    auto& c = *d.serializedCreature;
    c.heartAttachmentPoint->isOccupied = true;
    const int n = 200;
    // Each pass adds one entry to each of the three lists, so a part has the same index in all of
    // them.
    for (int i = 0; i < n; ++i) {
        auto t = std::make_shared<Mavret::SerializedTransform>();
        *t->position = {i * 0.5f, 1.25f, -static_cast<float>(i)};
        *t->rotation = {0, 0.70710677f, 0, 0.70710677f};
        *t->localScale = {1, 1, 1};
        c.transforms->push_back(t);
        auto b = std::make_shared<SerializedBodyPart>();
        b->item = std::make_shared<SerializedItem>(SerializedItem{parts[i % 20], i % 5});
        c.bodyParts->push_back(b);
        auto a = std::make_shared<SerializedAttachmentController>();
        // The parts form a chain: each names the one before it, and part 0 gets -1.
        a->attachedToIndex = std::make_shared<SerializedAttachmentPointIndex>(
            SerializedAttachmentPointIndex{i - 1, i % 3});
        for (int k = 0; k < 3; ++k) {
            // Only the first of the three points is occupied, and it names the next part. Part 199
            // has no successor, so all its points stay free with index 0; the flag tells that 0
            // from a real index.
            bool occupied = k == 0 && i + 1 < n;
            a->attachmentPoints->push_back(std::make_shared<SerializedAttachmentPoint>(
                SerializedAttachmentPoint{occupied, occupied ? i + 1 : 0}));
        }
        c.attachmentControllers->push_back(a);
    }
    d.serializedInventory = std::make_shared<SerializedInventory>();
    // 50 and 7 share no factor, so the pairs repeat only after 350 items: item 350 equals item 0.
    // Each is still a separate object.
    for (int i = 0; i < 10000; ++i)
        d.serializedInventory->_serializedItems->push_back(
            std::make_shared<SerializedItem>(SerializedItem{blueprints[i % 50], i % 7}));
    d.playerAttributes = std::make_shared<PlayerAttributes>();
    for (int i = 0; i < 1000; ++i)
        d.playerAttributes->_bossesSlain->push_back("boss_" + std::to_string(i));
    d.playerAttributes->_attackUpgrades = 12;
    d.playerAttributes->_blockUpgrades = 7;
    d.playerAttributes->_maxHp = 999;
    return d;
}

// The graph is built once, outside the timing; freeing each encoded buffer falls inside it.
void BM_SaveWrite(benchmark::State& state) {
    GameData d = LargeSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = SaveGraph::Encode(d);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // Appears in the console output only, as Main.cpp's summary lists do not name it.
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);

// The input is encoded once before the loop, and the decoded result is destroyed within each timed
// pass.
void BM_SaveRead(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveGraph::Encode(LargeSave());
    for (auto _ : state) {
        auto d = SaveGraph::Decode(bytes);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMillisecond);

} // namespace
