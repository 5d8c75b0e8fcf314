// The direct writer and reader against the graph ones: the same bytes out, the same records
// in, and every file the direct reader does not take is left to the graph reader.
#include "save/SaveReader.h"
#include "SaveFiles.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"
#include "save/SaveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::shared_ptr<SerializedItem> NewItem(NullableString id, int level) {
    return std::make_shared<SerializedItem>(SerializedItem{std::move(id), level});
}

// Shared records, null records, strings and lists, strings met again out of turn, and
// lists long enough for every kind of null run.
GameData Varied() {
    GameData d;
    d.TotalTimePlayed = TimeSpan(-5);
    d.mapTutorialCompleted = true;
    d.serializedCreature = std::make_shared<SerializedCreature>();
    auto& c = *d.serializedCreature;
    auto shared = NewItem("claw", 2);
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_shared<Mavret::SerializedTransform>();
        t->rotation = i == 1 ? nullptr : t->rotation;
        t->position->x = -0.0f;
        c.transforms->push_back(i == 2 ? nullptr : t);
        auto b = std::make_shared<SerializedBodyPart>();
        b->item = i == 0 ? nullptr : shared;
        c.bodyParts->push_back(b);
    }
    c.attachmentControllers = std::nullopt;
    d.serializedInventory = std::make_shared<SerializedInventory>();
    auto& items = *d.serializedInventory->_serializedItems;
    for (int i = 0; i < 700; ++i)
        items.push_back(i % 97 == 5 ? nullptr : NewItem(i % 3 ? "fin" : "claw", i % 4));
    items.push_back(shared);
    items.insert(items.begin() + 10, 300, nullptr); // a run of 300 nulls inside
    items.push_back(NewItem(std::nullopt, 0));
    d.playerAttributes = std::make_shared<PlayerAttributes>();
    d.playerAttributes->_bossesSlain = std::vector<NullableString>{"fin", std::nullopt, "b", "b"};
    return d;
}

std::string DumpOrNone(const std::optional<GameData>& d) {
    return d ? SaveJson::Dump(*d) : "none";
}

TEST(SaveWriter, WritesTheGraphWritersBytes) {
    GameData empty;
    GameData cleared = Varied();
    cleared.serializedInventory->_serializedItems->clear();
    for (const GameData* d : {&empty, &cleared}) {
        EXPECT_EQ(SaveWriter::Write(*d), nrbf::Write(SaveGraph::ToGraph(*d)));
    }
    GameData v = Varied();
    EXPECT_EQ(SaveWriter::Write(v), nrbf::Write(SaveGraph::ToGraph(v)));
}

TEST(SaveReader, ReadsWhatTheGraphReaderReads) {
    const std::vector<std::uint8_t> full = SaveWriter::Write(Varied());
    std::optional<GameData> direct = SaveReader::TryRead(full);
    ASSERT_TRUE(direct);
    EXPECT_EQ(SaveJson::Dump(*direct), SaveJson::Dump(Varied()));
    const auto& items = *direct->serializedInventory->_serializedItems;
    EXPECT_EQ(items[items.size() - 2], (*direct->serializedCreature->bodyParts)[1]->item);
    // The seeds include a file of the runtime's with every string its own object.
    const std::filesystem::path seeds =
        std::filesystem::path(CHIMERA_SOURCE_DIR) / "fuzz/seeds/nrbf_reader";
    for (const auto& seed : std::filesystem::directory_iterator(seeds)) {
        std::vector<std::uint8_t> bytes = ReadBytes(seed.path());
        std::optional<GameData> d = SaveReader::TryRead(bytes);
        ASSERT_TRUE(d) << seed.path();
        EXPECT_EQ(SaveJson::Dump(*d), DumpOrNone(SaveGraph::FromGraph(nrbf::Read(bytes))));
    }
}

// Cut or changed anywhere, a file is either read as the graph reader reads it or left to it.
TEST(SaveReader, AgreesWithTheGraphReaderOnDamagedFiles) {
    GameData small = Varied();
    small.serializedInventory->_serializedItems->resize(12);
    const std::vector<std::uint8_t> full = SaveWriter::Write(small);
    int direct = 0, left = 0;
    auto check = [&](const std::vector<std::uint8_t>& bytes, const std::string& what) {
        std::optional<GameData> d = SaveReader::TryRead(bytes);
        if (!d) {
            ++left;
            return;
        }
        ++direct;
        std::string graph;
        try {
            graph = DumpOrNone(SaveGraph::FromGraph(nrbf::Read(bytes)));
        } catch (const std::exception& e) {
            graph = e.what();
        }
        EXPECT_EQ(SaveJson::Dump(*d), graph) << what;
    };
    for (std::size_t n = 0; n < full.size(); ++n)
        check({full.begin(), full.begin() + static_cast<long>(n)}, "cut at " + std::to_string(n));
    for (std::size_t i = 0; i < full.size(); ++i)
        for (std::uint8_t x : {0x00, 0x01, 0x02, 0x06, 0x09, 0x0a, 0x0d, 0x7f, 0xff}) {
            std::vector<std::uint8_t> changed = full;
            changed[i] = x;
            check(changed, "byte " + std::to_string(i) + " set to " + std::to_string(x));
        }
    EXPECT_GT(direct, 0);
    EXPECT_GT(left, 0);
}

TEST(SaveReader, LeavesOtherLayoutsToTheGraphReader) {
    // The play time as the system's TimeSpan structure: a class of its own.
    nrbf::Graph g = SaveGraph::ToGraph(Varied());
    nrbf::ClassInfo* ts =
        g.NewClassInfo({"System.TimeSpan",
                        "",
                        true,
                        {{"_ticks", nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int64)}}});
    nrbf::ClassObject* span = g.NewClass(ts);
    span->members[0] = nrbf::Value::Int64(-77);
    auto* root = static_cast<nrbf::ClassObject*>(g.root);
    const_cast<nrbf::ClassInfo*>(root->info)->members[0].type =
        nrbf::TypeInfo::System("System.TimeSpan");
    root->members[0] = nrbf::Value::Ref(span);
    const std::vector<std::uint8_t> bytes = nrbf::Write(g);
    EXPECT_FALSE(SaveReader::TryRead(bytes));
    std::optional<GameData> d = SaveGraph::Decode(bytes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TotalTimePlayed.count(), -77);
    // A root of another class is no save file's, and the graph reader says so.
    nrbf::Graph other;
    other.root = other.NewClass(other.NewClassInfo({"Settings", "Assembly-CSharp", true, {}}));
    EXPECT_FALSE(SaveReader::TryRead(nrbf::Write(other)));
    EXPECT_FALSE(SaveGraph::Decode(nrbf::Write(other)));
}

} // namespace
