/*
 * Tests the nrbf reader and writer against streams assembled byte by byte. Records, Primitives and
 * Arrays are valid streams that serve three uses: their decoded values are checked, they go
 * through a write and read round trip, and they are cut and altered at each byte. Damages lists
 * broken streams with the offset and message each must produce. The expected offsets are counted
 * from the layouts that Root and OneMember build, so a change to either helper shifts them.
 */
#include "Bytes.h"
#include "GraphText.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace nrbf;

namespace {

const ClassObject* AsClass(const Value& v) {
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.object->kind, ObjectKind::Class);
    return static_cast<const ClassObject*>(v.object);
}

const ArrayObject* AsArray(const Value& v) {
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.object->kind, ObjectKind::Array);
    return static_cast<const ArrayObject*>(v.object);
}

std::string AsString(const Value& v) {
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.object->kind, ObjectKind::String);
    return static_cast<const StringObject*>(v.object)->value;
}

// A class with every kind of member: inline and shared strings, a forward reference, class
// metadata reused by ClassWithId, a reference to itself, a boxed primitive, and the three
// single-array records with every kind of null.
Bytes Records() {
    Bytes b;
    b.header(1).library(2, "Lib");
    b.u8(5).i32(1).str("Root").i32(10);
    for (auto m : {"s", "s2", "later", "child", "child2", "self", "boxed", "arr", "strs", "ints"})
        b.str(m);
    // One kind of type per member, in member order. The next line then gives extra information
    // only for the kinds that need it: a class name for later, a name and library id for child and
    // child2, and the primitive type for ints.
    for (std::uint8_t t : {1, 1, 3, 4, 4, 2, 2, 5, 6, 7})
        b.u8(t);
    b.str("Sys.Later").str("Child").i32(2).str("Child").i32(2).u8(8);
    // The library id of Root itself, which follows the type information of its members.
    b.i32(2);
    b.u8(6).i32(10).str("h\xc3\xa9llo");                // s
    b.u8(9).i32(10);                                    // s2: the same string
    // Object 20 is written only after Root is complete, so the reader has to fill this member in
    // later.
    b.u8(9).i32(20);                                    // later: defined further on
    b.u8(5).i32(11).str("Child").i32(1).str("v");       // child
    b.u8(0).u8(8).i32(2).i32(7);                        //   v: Int32 7
    // New object 12 takes its member names and types from object 11, so only the value follows.
    b.u8(1).i32(12).i32(11).i32(-8);                    // child2: metadata of child
    b.u8(9).i32(1);                                     // self
    b.u8(8).u8(11).f32(2.5f);                           // boxed Single
    // Length 8 is filled as 1 object, 1 null, 2 nulls, the string and 3 nulls, which puts "x" at
    // index 4.
    b.u8(16).i32(13).i32(8);                            // arr
    b.u8(9).i32(12).u8(10).u8(13).u8(2);                //   child2, null, 2 nulls
    b.u8(6).i32(14).str("x").u8(14).i32(3);             //   "x", 3 trailing nulls
    b.u8(17).i32(15).i32(3);                            // strs
    b.u8(6).i32(16).str("a").u8(9).i32(10).u8(10);      //   "a", s, null
    // Elements of a primitive array follow one another with no record tag.
    b.u8(15).i32(17).i32(3).u8(8).i32(1).i32(2).i32(3); // ints
    b.u8(4).i32(20).str("Sys.Later").i32(1).str("t").u8(0).u8(12).i64(-5);
    return b.end();
}

// Every primitive type as a typed member, then as boxed values in an untyped class.
Bytes Primitives() {
    Bytes b;
    b.header(1).library(2, "Lib");
    b.u8(5).i32(1).str("P").i32(16);
    for (int i = 0; i < 16; ++i)
        b.str("m" + std::to_string(i));
    for (int i = 0; i < 15; ++i)
        b.u8(0);
    b.u8(3); // m15: a system class
    // Primitive type codes for m0 to m14. Code 4 is skipped because the reader refuses it, as the
    // damaged streams show. The values below must come in this same order.
    for (std::uint8_t t : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        b.u8(t);
    // Q is the class name for m15; the 2 after it is the library id of P.
    b.str("Q").i32(2);
    b.u8(1).u8(0xFE).raw("\xc3\xa9", 2).str("-12.5").f64(1e300);
    // Bytes has no calls for these widths, so the values go in through raw and need a variable to
    // point at.
    std::int16_t i16 = -2;
    std::uint16_t u16 = 0xFFFF;
    std::uint32_t u32 = 0xFFFFFFFF;
    std::uint64_t u64 = ~0ull, date = 0x4000000000000001ull;
    b.raw(&i16, 2).i32(-3).i64(-4000000000000000ll).u8(0x80).f32(-0.0f).i64(123);
    b.raw(&date, 8).raw(&u16, 2).raw(&u32, 4).raw(&u64, 8);
    // This record lists member names but no types, so each value has to bring its own type as a
    // boxed primitive.
    b.u8(2).i32(3).str("Q").i32(2).str("a").str("b"); // untyped: values are records
    b.u8(8).u8(9).i64(-9).u8(8).u8(13).raw(&date, 8);
    return b.end();
}

// The general array record with a lower bound and class elements, a primitive one, and
// an untyped class of a library.
Bytes Arrays() {
    Bytes b;
    b.header(1).library(2, "Lib");
    b.u8(16).i32(1).i32(3);
    // The 2 is the length and the 5 the lower bound of the single dimension; the element class and
    // its library follow.
    b.u8(7).i32(2).u8(3).i32(1).i32(2).i32(5).u8(4).str("C").i32(2);
    // The first null is member n of the C object, the second is the array's other element.
    b.u8(3).i32(3).str("C").i32(1).str("n").i32(2).u8(10).u8(10);
    b.u8(7).i32(4).u8(0).i32(1).i32(2).u8(0).u8(6).f64(0.5).f64(-1);
    // The library record comes between two elements and takes up no slot: the D object after it is
    // the third element of the root array.
    b.u8(12).i32(5).str("Other").u8(3).i32(6).str("D").i32(1).str("n").i32(5).u8(9).i32(4);
    return b.end();
}

Graph ReadBytes(const Bytes& b) {
    return Read(b.data);
}

TEST(Reader, ResolvesSharedForwardAndSelfReferences) {
    Graph g = ReadBytes(Records());
    auto* root = static_cast<const ClassObject*>(g.root);
    ASSERT_EQ(root->info->name, "Root");
    EXPECT_EQ(root->info->library, "Lib");
    EXPECT_EQ(AsString(*root->Find("s")), "h\xc3\xa9llo");
    // Pointers are compared, not text: a reader that made a second equal string would lose the
    // sharing.
    EXPECT_EQ(root->Find("s")->object, root->Find("s2")->object);
    const ClassObject* later = AsClass(*root->Find("later"));
    EXPECT_EQ(later->info->name, "Sys.Later");
    // Sys.Later was written with a record that carries no library id.
    EXPECT_TRUE(later->info->library.empty());
    EXPECT_TRUE(later->Find("t")->IsPrimitive(PrimitiveType::TimeSpan));
    EXPECT_EQ(later->Find("t")->i, -5);
    const ClassObject* child = AsClass(*root->Find("child"));
    const ClassObject* child2 = AsClass(*root->Find("child2"));
    // An object made from another's metadata shares the same ClassInfo, not a copy of it.
    EXPECT_EQ(child->info, child2->info);
    EXPECT_EQ(child->Find("v")->i, 7);
    EXPECT_EQ(child2->Find("v")->i, -8);
    EXPECT_EQ(root->Find("self")->object, root);
    EXPECT_TRUE(root->Find("boxed")->IsPrimitive(PrimitiveType::Single));
    EXPECT_EQ(root->Find("boxed")->f, 2.5f);

    const ArrayObject* arr = AsArray(*root->Find("arr"));
    ASSERT_EQ(arr->length, 8);
    EXPECT_EQ(arr->At(0).object, child2);
    for (int i : {1, 2, 3, 5, 6, 7})
        EXPECT_TRUE(arr->At(i).IsNull()) << i;
    EXPECT_EQ(AsString(arr->At(4)), "x");
    // Only indexes 0 to 4 need storage; At() still has to answer null for 5 to 7, as checked
    // above.
    EXPECT_LE(arr->elements.size(), 5u) << "trailing nulls are not materialized";

    const ArrayObject* strs = AsArray(*root->Find("strs"));
    EXPECT_EQ(AsString(strs->At(0)), "a");
    EXPECT_EQ(strs->At(1).object, root->Find("s")->object);
    EXPECT_TRUE(strs->At(2).IsNull());
    const ArrayObject* ints = AsArray(*root->Find("ints"));
    EXPECT_EQ(ints->element.primitive, PrimitiveType::Int32);
    EXPECT_EQ(ints->At(2).i, 3);
}

TEST(Reader, ReadsEveryPrimitiveType) {
    Graph g = ReadBytes(Primitives());
    auto* p = static_cast<const ClassObject*>(g.root);
    const auto& m = p->members;
    EXPECT_TRUE(m[0].b);
    EXPECT_EQ(m[1].u, 0xFEu);
    // The two UTF-8 bytes c3 a9 decode to one code point.
    EXPECT_EQ(m[2].c, U'\u00e9');
    EXPECT_EQ(m[3].text->value, "-12.5");
    EXPECT_EQ(m[4].d, 1e300);
    EXPECT_EQ(m[5].i, -2);
    EXPECT_EQ(m[6].i, -3);
    EXPECT_EQ(m[7].i, -4000000000000000ll);
    // The byte 0x80 has to be sign-extended, or it would read as 128.
    EXPECT_EQ(m[8].i, -128);
    // -0.0f compares equal to 0, so only the sign bit shows that it survived.
    EXPECT_TRUE(m[9].f == 0 && std::signbit(m[9].f));
    EXPECT_EQ(m[10].i, 123);
    // The value alone would look the same as an Int64, so the type is checked as well.
    EXPECT_EQ(m[10].type, PrimitiveType::TimeSpan);
    EXPECT_EQ(m[11].u, 0x4000000000000001ull);
    EXPECT_EQ(m[11].type, PrimitiveType::DateTime);
    EXPECT_EQ(m[12].u, 0xFFFFu);
    EXPECT_EQ(m[13].u, 0xFFFFFFFFu);
    EXPECT_EQ(m[14].u, ~0ull);
    const ClassObject* q = AsClass(m[15]);
    EXPECT_FALSE(q->info->typed);
    EXPECT_TRUE(q->Find("a")->IsPrimitive(PrimitiveType::Int64));
    EXPECT_EQ(q->Find("a")->i, -9);
    EXPECT_TRUE(q->Find("b")->IsPrimitive(PrimitiveType::DateTime));
}

TEST(Reader, ReadsGeneralArraysAndUntypedClasses) {
    Graph g = ReadBytes(Arrays());
    auto* top = static_cast<const ArrayObject*>(g.root);
    ASSERT_EQ(top->length, 3);
    const ArrayObject* offset = AsArray(top->At(0));
    // At() counts from 0 whatever the lower bound is: the element at stream index 5 is At(0).
    EXPECT_EQ(offset->lowerBound, 5);
    EXPECT_EQ(offset->element.className, "C");
    const ClassObject* c = AsClass(offset->At(0));
    EXPECT_EQ(c->info->library, "Lib");
    EXPECT_TRUE(c->Find("n")->IsNull());
    EXPECT_TRUE(offset->At(1).IsNull());
    const ArrayObject* doubles = AsArray(top->At(1));
    EXPECT_EQ(doubles->At(1).d, -1.0);
    const ClassObject* other = AsClass(top->At(2));
    EXPECT_EQ(other->info->library, "Other");
    // The member refers back to an array that was already read as an element of the root, and must
    // yield that same object.
    EXPECT_EQ(other->Find("n")->object, doubles);
}

TEST(Reader, KeepsDeepNestingOffTheCallStack) {
    // 200,000 objects, each held inline by the one before it.
    Bytes b;
    b.header(1).library(2, "Lib");
    // The one member has the general object type, so the next N can be written right in its place.
    b.u8(5).i32(1).str("N").i32(1).str("next").u8(2).i32(2);
    const int depth = 200000;
    // Each pass opens an object inside the one before it in 9 bytes. A reader that called itself
    // per level would need 200,000 frames.
    for (int i = 2; i <= depth; ++i)
        b.u8(1).i32(i).i32(1);
    // One null ends the innermost object, and with it the whole chain.
    b.u8(10).end();
    Graph g = ReadBytes(b);
    int n = 0;
    // Walks the chain with a loop for the same reason the reader must not recurse.
    for (const Object* o = g.root; o; ++n) {
        const Value& next = static_cast<const ClassObject*>(o)->members[0];
        o = next.IsNull() ? nullptr : next.object;
    }
    EXPECT_EQ(n, depth);
}

TEST(Writer, RoundTripsEveryRecordKind) {
    for (const Bytes& b : {Records(), Primitives(), Arrays()}) {
        Graph g = ReadBytes(b);
        std::vector<std::uint8_t> once = Write(g);
        Graph again = Read(once);
        // The text is compared because the writer numbers objects itself, so ids such as 20 in
        // Records need not come back.
        EXPECT_EQ(GraphText(again), GraphText(g));
        // Once the writer has chosen the ids, writing the reread graph must give identical bytes.
        EXPECT_EQ(Write(again), once);
    }
}

TEST(Writer, LaysOutLikeTheRuntime) {
    // Library before first use, metadata once then ClassWithId, one string object written
    // once and referenced after, trailing nulls as one run.
    Graph g;
    ClassInfo* item = g.NewClassInfo({"Item", "Lib", true, {{"id", TypeInfo::String()}}});
    // Length 4 with only two elements stored below, so the last two are nulls that the writer has
    // to supply.
    ArrayObject* items = g.NewArray(TypeInfo::Class("Item", "Lib"), 4);
    StringObject* id = g.NewString("claw");
    for (int i = 0; i < 2; ++i) {
        ClassObject* o = g.NewClass(item);
        o->members[0] = Value::Ref(id);
        items->elements.push_back(Value::Ref(o));
    }
    g.root = items;
    Bytes want;
    want.header(1).library(2, "Lib");
    // Ids are handed out in the order things are met: 1 for the array, 2 for the library, then 3
    // and 4 for the items.
    want.u8(7).i32(1).u8(0).i32(1).i32(4).u8(4).str("Item").i32(2);
    // The items are written as references here and their bodies follow the array; the two missing
    // elements become one run.
    want.u8(9).i32(3).u8(9).i32(4).u8(13).u8(2);
    // The string, unlike the items, is written in place where it is first met and gets id 5.
    want.u8(5).i32(3).str("Item").i32(1).str("id").u8(1).i32(2).u8(6).i32(5).str("claw");
    // The second item borrows the metadata of object 3 and refers to string 5.
    want.u8(1).i32(4).i32(3).u8(9).i32(5);
    EXPECT_EQ(Write(g), want.end().data);
}

TEST(Writer, RefusesGraphsItCannotWrite) {
    Graph g;
    // A graph without a root has nothing to start from.
    EXPECT_THROW(Write(g), WriteError);
    ClassInfo* c = g.NewClassInfo({"C", "", true, {{"n", TypeInfo::Of(PrimitiveType::Int32)}}});
    ClassObject* o = g.NewClass(c);
    // The class declares n as Int32, so a Single does not fit the declared type and the writer
    // must refuse it.
    o->members[0] = Value::Single(1);
    g.root = o;
    EXPECT_THROW(Write(g), WriteError);
}

// A broken stream, the byte offset the FormatError must report, and a fragment its message must
// contain. The entries are brace-initialized, so the order of the fields matters.
struct Damage {
    const char* name;
    Bytes bytes;
    std::size_t offset;
    const char* says;
};

// Header (17 bytes) and library record (9 bytes), so the first record a test adds starts at offset
// 26. The chained calls return a reference to the temporary; moving from it in the return takes
// the bytes before it dies.
Bytes Root() {
    return std::move(Bytes().header(1).library(2, "Lib"));
}
// A root class "R" with one member of the given binary type (and its extra type info).
Bytes OneMember(std::uint8_t binary, Bytes extra = {}) {
    // The extra type info starts at offset 40, and the library id after it takes 4 bytes. The
    // member's value is therefore at 44, or at 45 with one extra byte.
    Bytes b = Root();
    b.u8(5).i32(1).str("R").i32(1).str("m").u8(binary);
    b.raw(extra.data.data(), extra.data.size());
    return std::move(b.i32(2));
}

std::vector<Damage> Damages() {
    std::vector<Damage> d;
    d.push_back({"empty", Bytes(), 0, "unexpected end of input"});
    d.push_back({"no header", std::move(Bytes().u8(11)), 0, "stream header"});
    // The major version follows the tag and two 32-bit ids: 1 + 4 + 4 = 9.
    d.push_back(
        {"version 2.0", std::move(Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0)), 9, "version 1.0"});
    d.push_back({"unknown record", std::move(Root().u8(0x2a)), 26, "found an unknown record"});
    d.push_back({"method call", std::move(Root().u8(21)), 26, "method-call records"});
    d.push_back({"no MessageEnd", Root(), 26, "unexpected end of input"});
    d.push_back({"huge member count", std::move(Root().u8(5).i32(1).str("R").i32(0x7fffffff)), 33,
                 "member count"});
    // Three groups of seven set bits claim 2,097,151 bytes where none follow. The offset is that
    // of the length prefix, after the tag and id.
    d.push_back(
        {"huge string", std::move(Root().u8(6).i32(1).u8(0xff).u8(0xff).u8(0x7f)), 31, "exceeds"});
    d.push_back({"string over 2^31",
                 std::move(Root().u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x7f)), 31,
                 "over 2^31"});
    // 2^28 elements of 8 bytes would take 2 GiB, so the length has to be checked against the input
    // before memory is reserved.
    d.push_back({"huge primitive array", std::move(Root().u8(15).i32(1).i32(1 << 28).u8(9)), 26,
                 "exceeds"});
    d.push_back({"negative length", std::move(Root().u8(16).i32(1).i32(-1)), 31, "negative"});
    // A run of 3 in an array of 2: the offset points at the run, not at the array.
    d.push_back({"null run past the end", std::move(Root().u8(16).i32(1).i32(2).u8(14).i32(3)), 35,
                 "does not fit"});
    d.push_back({"null run among members", std::move(OneMember(2).u8(13).u8(1)), 44,
                 "only occur among array elements"});
    {
        // An interior run of two billion nulls from a few bytes.
        Bytes b = Root().u8(16).i32(1).i32(0x7fffffff).u8(14).i32(0x7ffffff0);
        // The run fits the length, leaving 15 slots, and the null after it means it is not a
        // trailing run. It must be refused for its size against the input instead.
        d.push_back({"null run beyond the input", std::move(b.u8(10)), 35, "runs of nulls exceed"});
    }
    // Forward references are legal, so this is known only at the end of the stream, yet the offset
    // must still be that of the reference.
    d.push_back({"unknown reference", std::move(OneMember(2).u8(9).i32(7).end()), 44,
                 "object id 7, which the stream never defines"});
    // Id 1 already belongs to the root object.
    d.push_back(
        {"duplicate id", std::move(OneMember(2).u8(6).i32(1).str("x").end()), 44, "defined twice"});
    d.push_back({"unknown metadata", std::move(Root().u8(1).i32(1).i32(9)), 31, "metadata id 9"});
    // With no library record the class starts at 17, and its library id sits 11 bytes further on,
    // at 28.
    d.push_back({"unknown library",
                 std::move(Bytes().header(1).u8(5).i32(1).str("R").i32(0).i32(2)), 28,
                 "library id"});
    d.push_back({"string holding a class",
                 std::move(OneMember(1).u8(5).i32(3).str("X").i32(0).i32(2).end()), 44,
                 "expected a String value, found a class object"});
    {
        Bytes b = OneMember(1).u8(9).i32(3);
        b.u8(5).i32(3).str("X").i32(0).i32(2);
        // The class is defined after the reference to it. The error must point at the reference,
        // whose member demands a string, not at the class.
        d.push_back({"reference of the wrong kind", std::move(b.end()), 44,
                     "expected a String value, found a class object"});
    }
    d.push_back({"boxed primitive in a string", std::move(OneMember(1).u8(8).u8(8).i32(1)), 44,
                 "boxed primitive"});
    d.push_back({"rank 2", std::move(Root().u8(7).i32(1).u8(2).i32(2)), 32, "rank 2"});
    {
        // The code that Primitives skips; it is the extra byte itself, at offset 40.
        Bytes x;
        x.u8(4);
        d.push_back({"primitive type 4", OneMember(0, x), 40, "primitive type"});
    }
    d.push_back({"binary type 9", std::move(Root().u8(5).i32(1).str("R").i32(1).str("m").u8(9)), 39,
                 "binary type"});
    d.push_back({"bad char", std::move(OneMember(0, std::move(Bytes().u8(3))).u8(0xff)), 45,
                 "invalid UTF-8"});
    // The stream is otherwise complete, so the error points back to the root id in the header, at
    // offset 1.
    d.push_back({"no root", std::move(Bytes().header(5).u8(6).i32(1).str("x").end()), 1,
                 "root object id 5"});
    return d;
}

TEST(Reader, RefusesDamagedStreamsWithTheOffset) {
    for (const Damage& c : Damages()) {
        try {
            Read(c.bytes.data);
            // Reading without an error is a failure too, not a case to skip.
            ADD_FAILURE() << c.name << ": read without error";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(Reader, RefusesEveryTruncationAndSurvivesEveryByteChange) {
    for (const Bytes& b : {Records(), Primitives(), Arrays()}) {
        const auto& full = b.data;
        // Runs up to one byte short of the full stream, so a stream that lacks only its end record
        // must be refused as well.
        for (std::size_t n = 0; n < full.size(); ++n) {
            std::vector<std::uint8_t> cut(full.begin(), full.begin() + n);
            EXPECT_THROW(Read(cut), FormatError) << "cut at " << n;
        }
        // A changed byte may still give a valid stream, so success and the two library errors are
        // all accepted. Another exception or a crash fails the test.
        for (std::size_t i = 0; i < full.size(); ++i) {
            for (std::uint8_t x : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
                std::vector<std::uint8_t> changed = full;
                changed[i] = x;
                try {
                    Graph g = Read(changed);
                    (void)Write(g); // whatever was read can be written again
                } catch (const FormatError&) {
                } catch (const WriteError&) {
                }
            }
        }
    }
}

} // namespace
