/*
 * Checks the conversion between GameData and the bytes of a save, working from one sample object.
 * The round trip compares the JSON dumps of both ends, while the refusal tests turn the sample
 * into a graph, edit its records through Cls and Member, write it to bytes and decode those.
 * Decode has three outcomes here: a GameData, an empty optional when the root is something else,
 * and an exception for damaged bytes or ill-shaped records. The last test cuts and alters the
 * encoded bytes directly, without a graph.
 */
#include "save/SaveGraph.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <functional>

using namespace nrbf;

namespace {

// A creature of two linked parts, an inventory whose items share blueprint ids, bosses.
GameData Sample() {
    // The malformed cases below depend on these counts: three inventory items sit in an array of
    // four slots, and both the transforms and the items have an element at index 1.
    GameData d;
    d.TotalTimePlayed = TimeSpan(123450000);
    d.finishedPrologue = true;
    d.serializedCreature = std::make_shared<SerializedCreature>();
    auto& c = *d.serializedCreature;
    c.heartAttachmentPoint->isOccupied = true;
    for (int i = 0; i < 2; ++i) {
        auto t = std::make_shared<Mavret::SerializedTransform>();
        t->position->y = 1.5f * static_cast<float>(i);
        t->rotation->w = 1;
        c.transforms->push_back(t);
        auto b = std::make_shared<SerializedBodyPart>();
        b->item = std::make_shared<SerializedItem>(SerializedItem{"part" + std::to_string(i), i});
        c.bodyParts->push_back(b);
        auto a = std::make_shared<SerializedAttachmentController>();
        // Part 0 gets {-1, 0} and part 1 gets {0, 0}, so part 1 hangs on point 0 of part 0. The
        // point added next agrees: on part 0 it is occupied by part 1, on part 1 it is free.
        a->attachedToIndex = std::make_shared<SerializedAttachmentPointIndex>(
            SerializedAttachmentPointIndex{i - 1, 0});
        a->attachmentPoints->push_back(
            std::make_shared<SerializedAttachmentPoint>(SerializedAttachmentPoint{i == 0, 1}));
        c.attachmentControllers->push_back(a);
    }
    d.serializedInventory = std::make_shared<SerializedInventory>();
    for (int i = 0; i < 3; ++i)
        d.serializedInventory->_serializedItems->push_back(
            std::make_shared<SerializedItem>(SerializedItem{"claw", i}));
    d.playerAttributes = std::make_shared<PlayerAttributes>();
    d.playerAttributes->_bossesSlain->push_back("boss_a");
    d.playerAttributes->_maxHp = 425;
    return d;
}

// The cast is unchecked, so the value must refer to a class record, not to a string or an array.
ClassObject* Cls(const Value& v) {
    return static_cast<ClassObject*>(v.object);
}
// Returns a reference into the record, so assigning to the result edits the graph. The index is
// used unchecked, so the name must be a member of the record's class.
Value& Member(ClassObject* o, const char* name) {
    return o->members[static_cast<std::size_t>(o->info->IndexOf(name))];
}

TEST(SaveGraph, RoundTripsThroughBytes) {
    GameData d = Sample();
    std::optional<GameData> back = SaveGraph::Decode(SaveGraph::Encode(d));
    ASSERT_TRUE(back);
    // Equal dumps prove equal values, but the text cannot show whether two places share one
    // object; the next test checks that.
    EXPECT_EQ(SaveJson::Dump(*back), SaveJson::Dump(d));
}

TEST(SaveGraph, KeepsSharedRecordsShared) {
    GameData d = Sample();
    auto& items = *d.serializedInventory->_serializedItems;
    items[2] = items[0]; // one item object in two places
    std::optional<GameData> back = SaveGraph::Decode(SaveGraph::Encode(d));
    ASSERT_TRUE(back);
    const auto& got = *back->serializedInventory->_serializedItems;
    // These compare pointers, not contents: entries 0 and 2 must be one object again after
    // decoding, and entry 1 must not be merged into it.
    EXPECT_EQ(got[0], got[2]);
    EXPECT_NE(got[0], got[1]);
}

// A well-formed file with another root gives an empty optional, not an exception. The second graph
// is a bare string whose text is GameData, so it is the class of the root that decides.
TEST(SaveGraph, ARootOfAnotherClassIsNoGameData) {
    Graph g;
    ClassInfo* other = g.NewClassInfo({"Settings", "Assembly-CSharp", true, {}});
    g.root = g.NewClass(other);
    EXPECT_FALSE(SaveGraph::Decode(Write(g)));
    Graph s;
    s.root = s.NewString("GameData");
    EXPECT_FALSE(SaveGraph::Decode(Write(s)));
}

TEST(SaveGraph, ReadsThePlayTimeAsATimeSpanStructure) {
    Graph g = SaveGraph::ToGraph(Sample());
    ClassInfo* ts = g.NewClassInfo(
        {"System.TimeSpan", "", true, {{"_ticks", TypeInfo::Of(PrimitiveType::Int64)}}});
    ClassObject* span = g.NewClass(ts);
    span->members[0] = Value::Int64(-77);
    // The member typed as the system structure, as a class record of its own.
    auto* info = const_cast<ClassInfo*>(static_cast<ClassObject*>(g.root)->info);
    // Index 0 is TotalTimePlayed. The declared type lives in the class info and the value in the
    // record, so both are changed to keep them in agreement.
    info->members[0].type = TypeInfo::System("System.TimeSpan");
    Member(static_cast<ClassObject*>(g.root), "TotalTimePlayed") = Value::Ref(span);
    std::optional<GameData> d = SaveGraph::Decode(Write(g));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TotalTimePlayed.count(), -77);
}

// One way to spoil the sample graph: change edits it in place, and says is a piece of text that
// the exception's message must contain.
struct Malformed {
    const char* name;
    std::function<void(Graph&, ClassObject* root)> change;
    const char* says;
};

TEST(SaveGraph, RefusesIllShapedRecordsNamingTheMember) {
    auto creature = [](ClassObject* root) { return Cls(Member(root, "serializedCreature")); };
    auto itemsList = [](ClassObject* root) {
        return Cls(Member(Cls(Member(root, "serializedInventory")), "_serializedItems"));
    };
    // Some cases capture the two helpers above by reference, so they may only run while those are
    // in scope.
    std::vector<Malformed> cases = {
        {"wrong primitive type",
         [](Graph&, ClassObject* r) {
             // Index 1 is finishedPrologue. Type and value change together, so the file itself
             // stays well formed and only the type expected of this member is wrong.
             const_cast<ClassInfo*>(r->info)->members[1].type = TypeInfo::Of(PrimitiveType::Int32);
             Member(r, "finishedPrologue") = Value::Int32(1);
         },
         "GameData.finishedPrologue: expected a Boolean, found a Int32"},
        {"missing member",
         [](Graph& g, ClassObject* r) {
             auto* info = const_cast<ClassInfo*>(r->info);
             // Index 7 is playerAttributes. Only its name changes; the value stays where it was.
             info->members[7].name = "attributes";
             (void)g;
         },
         "GameData: missing member playerAttributes"},
        {"record of the wrong class",
         [&](Graph&, ClassObject* r) {
             Member(r, "serializedInventory") = Member(r, "playerAttributes");
         },
         "GameData.serializedInventory: expected an object of class SerializedInventory, found an "
         "object of class PlayerAttributes"},
        {"reference back to the root",
         [&](Graph&, ClassObject* r) { Member(r, "serializedCreature") = Value::Ref(r); },
         "found an object of class GameData"},
        {"list size beyond its array",
         [&](Graph&, ClassObject* r) { Member(itemsList(r), "_size") = Value::Int32(5); },
         "GameData.serializedInventory._serializedItems._size: 5 is outside the array of 4"},
        {"list size beyond any save, its elements trailing nulls",
         [&](Graph&, ClassObject* r) {
             auto* items = static_cast<ArrayObject*>(Member(itemsList(r), "_items").object);
             // Only the declared length grows, to 2^28; the elements themselves are not added.
             // Since _size is set to the same number, it lies within the array, and the separate
             // limit of 2^20 entries has to refuse it.
             items->length = 1 << 28;
             Member(itemsList(r), "_size") = Value::Int32(1 << 28);
         },
         "GameData.serializedInventory._serializedItems._size: 268435456 entries are more than a "
         "save holds (at most 1048576)"},
        {"negative list size",
         [&](Graph&, ClassObject* r) { Member(itemsList(r), "_size") = Value::Int32(-1); },
         "_size: -1 is outside"},
        {"list element of the wrong class",
         [&](Graph&, ClassObject* r) {
             auto* items = static_cast<ArrayObject*>(Member(itemsList(r), "_items").object);
             items->elements[1] = Member(r, "playerAttributes");
         },
         "GameData.serializedInventory._serializedItems[1]: expected an object of class "
         "SerializedItem"},
        {"string where a record belongs",
         [&](Graph& g, ClassObject* r) {
             Member(creature(r), "heartAttachmentPoint") = Value::Ref(g.NewString("x"));
         },
         "expected a Class value, found a string"}, // refused by the reader already
        {"float of the wrong type",
         [&](Graph&, ClassObject* r) {
             auto* list = Cls(Member(creature(r), "transforms"));
             auto* arr = static_cast<ArrayObject*>(Member(list, "_items").object);
             ClassObject* position = Cls(Member(Cls(arr->elements[1]), "position"));
             // Declared as any object, so each float is boxed and one may be a Double.
             for (auto& m : const_cast<ClassInfo*>(position->info)->members)
                 m.type = TypeInfo{};
             // x and z keep their Single values, so y is the one member to be refused.
             Member(position, "y") = Value::Double(1);
         },
         "GameData.serializedCreature.transforms[1].position.y: expected a Single, found a Double"},
        {"not a list",
         [&](Graph&, ClassObject* r) {
             Member(creature(r), "bodyParts") = Member(creature(r), "heartAttachmentPoint");
         },
         "GameData.serializedCreature.bodyParts: expected a list"},
    };
    for (const Malformed& c : cases) {
        // The edits are made in place, so each case needs a fresh graph.
        Graph g = SaveGraph::ToGraph(Sample());
        c.change(g, static_cast<ClassObject*>(g.root));
        // Through the bytes, so the reader's view of the graph is what gets checked.
        std::vector<std::uint8_t> bytes;
        try {
            bytes = Write(g);
        } catch (const WriteError& e) {
            // A graph the writer refuses never reaches the reader, so the case would prove nothing
            // and counts as a failure.
            ADD_FAILURE() << c.name << ": " << e.what();
            continue;
        }
        try {
            SaveGraph::Decode(bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::runtime_error& e) { // SaveGraphError, or FormatError
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(SaveGraph, DamagedSavesAreRefusedCleanly) {
    const std::vector<std::uint8_t> full = SaveGraph::Encode(Sample());
    // Every proper prefix, from the empty file to one byte short of the whole, must fail as a
    // FormatError; a SaveGraphError or a decoded result fails the test.
    for (std::size_t n = 0; n < full.size(); ++n) {
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + n);
        EXPECT_THROW(SaveGraph::Decode(cut), FormatError) << "cut at " << n;
    }
    int read = 0, refused = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        for (std::uint8_t x : {0x00, 0x01, 0x09, 0xff}) {
            std::vector<std::uint8_t> changed = full;
            // Writing the value already there would leave the save intact and count as a read
            // without testing anything.
            if (changed[i] == x)
                continue;
            changed[i] = x;
            try {
                // Dumping walks the decoded object, so damage that only shows when the values are
                // used is met too. An empty optional also counts as read. An exception of a type
                // not caught below fails the test.
                if (auto d = SaveGraph::Decode(changed))
                    (void)SaveJson::Dump(*d);
                ++read;
            } catch (const FormatError&) {
                ++refused;
            } catch (const SaveGraphError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0); // changes of values alone still read
}

} // namespace
